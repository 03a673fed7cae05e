/*
 * Puts Qt's own dialogs in Portuguese through two independent steps, one before the application
 * exists and one after; each answers false when it changed nothing.
 */
#include "app/traducao_qt.h"

#include <clocale>
#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

namespace zuvera::app {

bool InstalaTraducaoQt(QCoreApplication& app) {
    auto* traducao = new QTranslator(&app);
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), pasta) ||
        !QCoreApplication::installTranslator(traducao)) {
        QTextStream(stderr) << QStringLiteral("Tradução qtbase_pt_BR não encontrada em ") << pasta
                            << QStringLiteral(": os diálogos do Qt ficam em inglês.") << Qt::endl;
        // Otherwise the application, its parent, would keep the unused translator until exit.
        delete traducao;
        return false;
    }
    return true;
}

bool DefineDatasEmPortugues() {
    // LC_ALL overrides LC_TIME, so setting the latter would have no effect.
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        return false;
    // The application sets every category from the environment at its
    // start, and fails them all for one the machine lacks: ask first.
    const char* atual = std::setlocale(LC_TIME, nullptr);
    // Copied because the next setlocale call may overwrite the returned string.
    const QByteArray anterior = atual ? QByteArray(atual) : QByteArray("C");
    const bool existe = std::setlocale(LC_TIME, "pt_BR.UTF-8") != nullptr;
    // The call above was only a probe; the environment variable carries the choice.
    std::setlocale(LC_TIME, anterior.constData());
    if (!existe)
        return false;
    qputenv("LC_TIME", "pt_BR.UTF-8");
    return true;
}

} // namespace zuvera::app
