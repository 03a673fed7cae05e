#include "app/traducao_qt.h"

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
        delete traducao;
        return false;
    }
    return true;
}

} // namespace zuvera::app
