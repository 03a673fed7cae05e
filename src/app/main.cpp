#include "zuvera_version.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zuvera"));
    QApplication::setApplicationVersion(QStringLiteral(ZUVERA_VERSION));
    if (app.arguments().contains(QStringLiteral("--version"))) {
        QTextStream(stdout) << QStringLiteral("Zuvera %1\n").arg(QStringLiteral(ZUVERA_VERSION));
        return 0;
    }
    return 0;
}
