/*
 * Builds a table of broken installations for tests to loop over, each entry pairing a step that
 * spoils the settings with the text expected in the refusal. The texts are worked out from the
 * installation given when the table is built, and the steps act on the one given when they are
 * called, so both must be the same. The expected paths also assume an installation whose year is
 * 2022.
 */
#pragma once

#include "support/temp_installation.h"

#include <functional>
#include <QFile>
#include <QList>
#include <QString>

namespace zuvera::test {

// The four ways an installation points at no database, each with the line
// the refusal adds to the message.
struct CausaBancoAusente {
    const char* nome;
    std::function<void(const TempInstallation&)> prepara;
    QString linha;
};

inline QList<CausaBancoAusente> causasBancoAusente(const TempInstallation& inst) {
    const QString ini = inst.muvoIni();
    const QString bases = inst.basesFolder();
    // Drops the last character, so the folder name runs straight into the next part: "bases/"
    // turns into "basesARQ2022/MUVO2022.FDB".
    const QString semSeparador = bases.chopped(1);
    return {
        {"no MUVO.INI", [](const TempInstallation& i) { QFile::remove(i.muvoIni()); },
         QStringLiteral("Arquivo procurado: ARQ/MUVO.FDB; nenhum MUVO.INI foi encontrado na pasta de "
                        "instalação ") +
             inst.root() + QStringLiteral("/ ($ZUVERA_HOME).")},
        {"wrong Caminho_Base_Dados",
         [](const TempInstallation& i) {
             i.writeMuvoIni({{QStringLiteral("Caminho_Base_Dados"), i.root() + QStringLiteral("/outra/")}});
         },
         QStringLiteral("Arquivo procurado: ") + inst.root() +
             QStringLiteral("/outra/ARQ2022/MUVO2022.FDB, de Caminho_Base_Dados e Ano do ") + ini +
             QLatin1Char('.')},
        {"Ano not a year",
         [](const TempInstallation& i) {
             // The bad year is still pasted into the folder and file names, so the expected path
             // reads ARQ20X2/MUVO20X2.FDB.
             i.writeMuvoIni({{QStringLiteral("Ano"), QStringLiteral("20X2")}});
         },
         QStringLiteral("Arquivo procurado: ") + bases +
             QStringLiteral("ARQ20X2/MUVO20X2.FDB; o Ano \"20X2\" do ") + ini +
             QStringLiteral(" não é um ano.")},
        {"path without its final separator",
         [semSeparador](const TempInstallation& i) {
             // semSeparador is captured by value because this step is called after the function
             // that built it has returned.
             i.writeMuvoIni({{QStringLiteral("Caminho_Base_Dados"), semSeparador}});
         },
         QStringLiteral("Arquivo procurado: ") + semSeparador +
             QStringLiteral("ARQ2022/MUVO2022.FDB; o Caminho_Base_Dados \"") + semSeparador +
             QStringLiteral("\" do ") + ini + QStringLiteral(" não termina com o separador de pastas.")},
    };
}

inline const QString kBancoNaoEncontrado =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

} // namespace zuvera::test
