/*
 * Checks how the settings are resolved from zuvera.ini, the environment and built-in defaults. The
 * loading cases prepare a temporary installation and the two credential variables first, then call
 * load() and compare its getters, so the preparation must stay above that call. The last case asks
 * only for the path of the file and loads nothing.
 */
#include "data/zuvera_settings.h"
#include "env_guard.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using zuvera::ZuveraSettings;
using zuvera::test::TempInstallation;

TEST(ZuveraSettings, ReadsEveryNamedSetting) {
    TempInstallation inst;
    // Both credential variables are taken out because they outrank the file: one inherited from
    // the shell would replace KDW or segredo below.
    EnvGuard user("ZUVERA_DB_USER", {}, false);
    EnvGuard password("ZUVERA_DB_PASSWORD", {}, false);
    inst.writeZuveraIni(QString::fromUtf8(
        "[Programa]\r\nPalavraInicio=abre-te\r\nCnpjsAjustesSistema=11.222.333/0001-81; "
        "12.345.678/0001-95,\r\n"
        "[BancoDados]\r\nUsuario=KDW\r\nSenha=segredo\r\n"
        "[Manutencao]\r\nDominioMantenedor=TALV\r\n"
        "[Suporte]\r\nContato=Suporte Técnico (11) 5555-0000\r\n"
        "[Exportacao]\r\nAutor=Prefeitura de São Tomé\r\n"
        "[Telemetria]\r\nColetor=coletor.example\r\nPropriedade=P-1\r\nExclusoes=TFrmA;TFrmB\r\n"
        "[ContasAnuais]\r\nFORN_IDENT_ENERGIA=11222333000181\r\nFORN_IDENT_SANEAMENTO=44555666000172\r\n"));

    const ZuveraSettings settings = ZuveraSettings::load();
    EXPECT_EQ(settings.launchWord(), QStringLiteral("abre-te"));
    // The stored list separates its entries with "; " and ends in a comma, yet it must give two
    // trimmed entries and no empty third.
    EXPECT_EQ(settings.ajustesSistemaCnpjs(),
              (QStringList{QStringLiteral("11.222.333/0001-81"), QStringLiteral("12.345.678/0001-95")}));
    EXPECT_EQ(settings.databaseUser(), QStringLiteral("KDW"));
    EXPECT_EQ(settings.databasePassword(), QStringLiteral("segredo"));
    EXPECT_EQ(settings.maintainerDomain(), QStringLiteral("TALV"));
    // TempInstallation writes Windows-1252; a UTF-8 file reads the same.
    EXPECT_EQ(settings.supportContact(), QString::fromUtf8("Suporte Técnico (11) 5555-0000"));
    EXPECT_EQ(settings.exportAuthor(), QString::fromUtf8("Prefeitura de São Tomé"));
    EXPECT_EQ(settings.telemetryCollector(), QStringLiteral("coletor.example"));
    EXPECT_EQ(settings.telemetryProperty(), QStringLiteral("P-1"));
    EXPECT_EQ(settings.telemetryExclusions(),
              (QStringList{QStringLiteral("TFrmA"), QStringLiteral("TFrmB")}));
    EXPECT_EQ(settings.energySupplierId(), QStringLiteral("11222333000181"));
    EXPECT_EQ(settings.sanitationSupplierId(), QStringLiteral("44555666000172"));
}

TEST(ZuveraSettings, TheEnvironmentOverridesTheDatabaseCredentials) {
    TempInstallation inst;
    inst.writeZuveraIni(QStringLiteral("[BancoDados]\nUsuario=KDW\nSenha=segredo\n"));
    EnvGuard user("ZUVERA_DB_USER", "OUTRO");
    // Set but empty still counts as set: the password comes out empty instead of falling back to
    // the file's segredo.
    EnvGuard password("ZUVERA_DB_PASSWORD", "");
    const ZuveraSettings settings = ZuveraSettings::load();
    EXPECT_EQ(settings.databaseUser(), QStringLiteral("OUTRO"));
    EXPECT_EQ(settings.databasePassword(), QString());
}

TEST(ZuveraSettings, WithoutSettingsTheEmbeddedEngineUserHasNoPassword) {
    // No settings are written here, so the values below are what load() gives when neither file
    // nor environment names them.
    TempInstallation inst;
    EnvGuard user("ZUVERA_DB_USER", {}, false);
    EnvGuard password("ZUVERA_DB_PASSWORD", {}, false);
    const ZuveraSettings settings = ZuveraSettings::load();
    EXPECT_EQ(settings.databaseUser(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(settings.databasePassword(), QString());
    EXPECT_TRUE(settings.launchWord().isEmpty());
    EXPECT_TRUE(settings.ajustesSistemaCnpjs().isEmpty());
    EXPECT_TRUE(settings.telemetryCollector().isEmpty());
    EXPECT_TRUE(settings.energySupplierId().isEmpty());
    EXPECT_TRUE(settings.sanitationSupplierId().isEmpty());
}

TEST(ZuveraSettings, IsFoundInTheUsersConfigurationFolderWithoutZuveraConfig) {
    QTemporaryDir config;
    EnvGuard xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // ZUVERA_CONFIG wins over the configuration folder, so it has to be absent for the first path
    // to be derived from XDG_CONFIG_HOME.
    EnvGuard unset("ZUVERA_CONFIG", {}, false);
    EXPECT_EQ(ZuveraSettings::filePath(), config.path() + QStringLiteral("/Zuvera/zuvera.ini"));
    // Declared after the other guard of the same variable, this one is destroyed first, which
    // keeps the two nested. The second filePath() call must see the new value, so the path cannot
    // be remembered from the first.
    EnvGuard set("ZUVERA_CONFIG", "/etc/zuvera/zuvera.ini");
    EXPECT_EQ(ZuveraSettings::filePath(), QStringLiteral("/etc/zuvera/zuvera.ini"));
}
