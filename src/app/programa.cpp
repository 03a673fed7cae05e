#include "app/programa.h"

#include "app/encerramento_externo.h"
#include "app/principal.h"
#include "app/traducao_qt.h"
#include "app/zuvera_application.h"
#include "data/app_exception.h"
#include "data/cad_cli.h"
#include "data/global_data.h"
#include "data/interposers.h"
#include "data/zuvera_settings.h"
#include "forms/operacao_longa.h"
#include "platform/os/whole_file.h"
#include "platform/ui/dialog_service.h"
#include "resolucao/demonstrativos.h"
#include "resolucao/forms/preview_relatorios.h"
#include "submission/xml/annex14/gera_anexo14.h"
#include "submission/xml/budget/registro_creditos.h"
#include "submission/xml/contas_anuais/registro_contas_anuais.h"
#include "submission/xml/driver_xml.h"
#include "submission/xml/ldo/registro_ldo.h"
#include "submission/xml/ldo2023/registro_ldo2023.h"
#include "submission/xml/loa/registro_loa.h"
#include "submission/xml/ppa/registro_ppa.h"
#include "telemetry/google_analytics.h"
#include "zuvera_version.h"

#include <cstdio>
#include <cstdlib>
#include <QScreen>
#include <QTextStream>
#include <stdexcept>

namespace zuvera::app {

namespace {

void configuraTelemetria() {
    const ZuveraSettings settings = ZuveraSettings::load();
    telemetry::TelemetryConfig config;
    config.collector = settings.telemetryCollector();
    config.propertyId = settings.telemetryProperty();
    config.excludedForms += settings.telemetryExclusions();
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        config.screenSize = tela->size();
        config.colorDepth = tela->depth();
    }
    telemetry::ConfiguraGoogleAnalytics(config);
}

// The XML checklist's print of quadro 6: the statement's module on the
// current exercise's connection, shown in the statements' preview.
void registraImpressaoQuadro06() {
    xml::RegistraImpressaoQuadro06([] {
        const resolucao::FabricaModulo fabrica =
            resolucao::FabricaDoModulo(QStringLiteral("TDMQuadro06_073_2018"));
        if (!fabrica)
            throw std::logic_error("the quadro 6 module is not in the program");
        resolucao::ContextoModulo contexto;
        contexto._Conexao = &DM->Conexao;
        contexto._Exercicio = DM->CadCli ? DM->CadCli->Exercicio() : QString();
        contexto.relatorios = &resolucao::PreviewRelatorios();
        contexto.autor = resolucao::AutorRelatorios();
        fabrica(contexto)->Imprimir({});
    });
}

const QString kTextoDesligamento = QStringLiteral(
    "A conexão com a Base de Dados foi encerrada pelo servidor !!! O Sistema será finalizado.");

// Ends the program asked from outside as "Sair" does, without asking: the
// open transactions roll back, the window closes, the loop ends with 0.
void atendePedido(MotivoEncerramento motivo) {
    if (motivo == MotivoEncerramento::DesligamentoBanco) {
        QTextStream(stderr) << QStringLiteral("Erro na Base de Dados: ") << kTextoDesligamento << '\n';
        if (FrmPrincipalQJ_9 && FrmPrincipalQJ_9->isVisible()) {
            ui::DialogMessage mensagem;
            mensagem.type = ui::DialogType::Error;
            mensagem.caption = QStringLiteral("Erro na Base de Dados");
            mensagem.text = kTextoDesligamento;
            try {
                ui::dialogService().show(mensagem);
            } catch (...) {
                // Nobody to show it to (no display): standard error has it.
            }
        }
    }
    if (DM)
        DM->DesfazTransacoes();
    if (forms::OperacaoLongaEmAndamento()) {
        // The run's frames are below this one on the stack: returning to
        // them would go on writing. Its work is rolled back and the files it
        // had open are discarded, as a failed run's are; end here.
        os::discardOpenFiles();
        if (DM) {
            for (data::TFDConnection* conexao : {&DM->Conexao, &DM->ConexaoAnt, &DM->ConexaoPCASP}) {
                try {
                    conexao->close();
                } catch (...) {
                }
            }
        }
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
    if (FrmPrincipalQJ_9)
        FrmPrincipalQJ_9->Encerra();
    QCoreApplication::exit(EXIT_SUCCESS);
}

} // namespace

int ExecutaPrograma(int argc, char** argv) {
    // Answered before any window system is needed.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << QStringLiteral("Zuvera %1\n").arg(QStringLiteral(ZUVERA_VERSION));
            return EXIT_SUCCESS;
        }
    }
    DefineDatasEmPortugues();
    ZuveraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zuvera"));
    QApplication::setApplicationVersion(QStringLiteral(ZUVERA_VERSION));
    InstalaTraducaoQt(app);
    RegistraTratadorExcecao();
    xml::anexo14::RegistraEscritorAnexo14();
    xml::RegistraGeradoresCredito();
    xml::RegistraGeradoresPPA();
    xml::RegistraGeradorLOA();
    xml::RegistraGeradorLDO();
    xml::RegistraGeradoresLDO2023();
    xml::RegistraGeradorContasAnuais();
    registraImpressaoQuadro06();
    app.setProperty("Title", QStringLiteral("OXBQJ8_2020"));
    data::setDeveloperMode(data::developerModeFromArguments(app.arguments()));
    configuraTelemetria();

    try {
        EncerramentoExterno encerramento;
        bool encerrado = false;
        QObject::connect(&encerramento, &EncerramentoExterno::pedido, &app,
                         [&encerrado](MotivoEncerramento motivo) {
                             encerrado = true;
                             atendePedido(motivo);
                         });
        TFrmPrincipalQJ_9 principal(app.arguments());
        // The window's creation made the first attachment.
        EncerramentoExterno::instalaSinais();
        // Without a window manager (a kiosk, a bare X server) the maximised
        // state is not applied, so the window takes the screen itself.
        principal.setGeometry(principal.screen()->availableGeometry());
        principal.showMaximized();
        if (principal.finalizado())
            return EXIT_FAILURE;
        // Asked to end while starting: the loop would not see it.
        if (encerrado)
            return EXIT_SUCCESS;
        return app.exec();
    } catch (const OperacaoAbortada&) {
        return EXIT_FAILURE;
    } catch (const std::exception& e) {
        AppException(e);
        return EXIT_FAILURE;
    }
}

} // namespace zuvera::app
