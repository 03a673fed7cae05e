#include "app/principal.h"
#include "app/zuvera_application.h"
#include "data/app_exception.h"
#include "data/interposers.h"
#include "data/zuvera_settings.h"
#include "telemetry/google_analytics.h"
#include "zuvera_version.h"

#include <QScreen>
#include <QTextStream>

namespace {

void configuraTelemetria() {
    const zuvera::ZuveraSettings settings = zuvera::ZuveraSettings::load();
    zuvera::telemetry::TelemetryConfig config;
    config.collector = settings.telemetryCollector();
    config.propertyId = settings.telemetryProperty();
    config.excludedForms += settings.telemetryExclusions();
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        config.screenSize = tela->size();
        config.colorDepth = tela->depth();
    }
    zuvera::telemetry::ConfiguraGoogleAnalytics(config);
}

} // namespace

int main(int argc, char** argv) {
    // Answered before any window system is needed.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << QStringLiteral("Zuvera %1\n").arg(QStringLiteral(ZUVERA_VERSION));
            return 0;
        }
    }
    zuvera::app::ZuveraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zuvera"));
    QApplication::setApplicationVersion(QStringLiteral(ZUVERA_VERSION));
    zuvera::RegistraTratadorExcecao();
    app.setProperty("Title", QStringLiteral("OXBQJ8_2020"));
    zuvera::data::setDeveloperMode(zuvera::data::developerModeFromArguments(app.arguments()));
    configuraTelemetria();

    try {
        zuvera::app::TFrmPrincipalQJ_9 principal(app.arguments());
        // Without a window manager (a kiosk, a bare X server) the maximised
        // state is not applied, so the window takes the screen itself.
        principal.setGeometry(principal.screen()->availableGeometry());
        principal.showMaximized();
        if (principal.finalizado())
            return EXIT_FAILURE;
        return app.exec();
    } catch (const zuvera::OperacaoAbortada&) {
        return EXIT_FAILURE;
    } catch (const std::exception& e) {
        zuvera::AppException(e);
        return EXIT_FAILURE;
    }
}
