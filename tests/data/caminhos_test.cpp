/*
 * Checks how a short code is turned into a path, and from which folder the settings file is used,
 * by running both against a throwaway installation on disk. The tests adjust the settings and then
 * ask RetornaCaminho or PastaIni; lookups see the settings as they stand at the call, so a test
 * can rewrite them and ask again. The user's configuration folder is redirected to a temporary
 * one, so copied settings stay inside the test. Several lookups also create the folder they name,
 * which is why checks of the disk follow them. Folder failures arrive as ErroArquivo, failed year
 * arithmetic as ErroConversao.
 */
#include "data/caminhos.h"
#include "data/erros.h"
#include "env_guard.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zuvera;
using zuvera::test::TempInstallation;
using zuvera::test::writeWindows1252;

namespace {

class Caminhos : public ::testing::Test {
protected:
    // m_xdg takes the path of m_config, so m_config has to be declared, and thus built, before it.
    // On the way out the variable is restored before the temporary folder is removed.
    Caminhos()
        : m_xdg("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())) {}

    QString share() const { return inst.root() + QStringLiteral("/share/"); }

    // The four fixed keys are inserted last, so they replace entries of the same name in more. A
    // test can only add or change other keys through it, such as Ano or ServidorFOTOS.
    void serverIni(const QString& so, const QString& base, QMap<QString, QString> more = {}) const {
        more.insert(QStringLiteral("Servidor"), QStringLiteral("srv"));
        more.insert(QStringLiteral("SO_Servidor"), so);
        more.insert(QStringLiteral("Caminho_Base_Dados"), base);
        more.insert(QStringLiteral("Diretorio_Servidor"), share());
        inst.writeMuvoIni(more);
    }

    struct Case {
        const char* code;
        QString path;
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports each wrong code by name.
    void expectPaths(const std::vector<Case>& cases) const {
        for (const Case& c : cases)
            EXPECT_EQ(RetornaCaminho(QString::fromLatin1(c.code)), c.path) << c.code;
    }

    QTemporaryDir m_config;
    EnvGuard m_xdg;
    TempInstallation inst{2024};
};

} // namespace

TEST_F(Caminhos, ServerPathsTakeTheLinuxServersSeparatorAndWorkstationFoldersTheNativeOne) {
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"));
    const QString s = share();
    // Years count from Ano, 2024 here: BA3 gives 2024 - 3 = 2021 and BS2 gives 2026. Without a
    // number the step is one, so BA is 2023 and BP is 2025, while B2A carries its number in the
    // middle and gives 2022. BK names the same server folder as B without the srv: prefix, D goes
    // through the share, and an unknown code gives an empty string.
    expectPaths({
        {"B", u"srv:/dados/ARQ2024/"_qs},
        {"b", u"srv:/dados/ARQ2024/"_qs},
        {"BA", u"srv:/dados/ARQ2023/"_qs},
        {"ba3", u"srv:/dados/ARQ2021/"_qs},
        {"BS2", u"srv:/dados/ARQ2026/"_qs},
        {"BP", u"srv:/dados/ARQ2025/"_qs},
        {"B2A", u"srv:/dados/ARQ2022/"_qs},
        {"B5A", u"srv:/dados/ARQ2019/"_qs},
        {"TB", u"srv:/dados/TABDEF/"_qs},
        {"BK", u"/dados/ARQ2024/"_qs},
        {"BKA", u"/dados/ARQ2023/"_qs},
        {"BKT", u"/dados/ARQ2024/TEMP/"_qs},
        {"BKAB", u"/dados/ARQ2024/BCK/"_qs},
        {"TPB", u"/dados/ARQ2024/TEMP/"_qs},
        {"D", s + u"ARQ2024/"_qs},
        {"DA2", s + u"ARQ2022/"_qs},
        {"DS", s + u"ARQ2025/"_qs},
        {"DF", s + u"FOTOS/"_qs},
        {"AP", s},
        {"XYZ", QString()},
    });
}

TEST_F(Caminhos, AWindowsServerGetsBackslashesWhileThisWorkstationKeepsItsOwnSeparator) {
    serverIni(QStringLiteral("WINDOWS"), QStringLiteral("D:\\dados\\"));
    expectPaths({
        {"B", u"srv:D:\\dados\\ARQ2024\\"_qs},
        {"BA2", u"srv:D:\\dados\\ARQ2022\\"_qs},
        {"TB", u"srv:D:\\dados\\TABDEF\\"_qs},
        {"BKAB", u"D:\\dados\\ARQ2024\\BCK\\"_qs},
        {"D", share() + u"ARQ2024/"_qs},
    });
    // BKAB returned a path on the server's own drive, yet the folder is expected under the share,
    // which is how this workstation reaches it.
    EXPECT_TRUE(QFileInfo::exists(share() + QStringLiteral("ARQ2024/BCK")));
}

TEST_F(Caminhos, PhotoPathsNameTheDatabaseFileOrTheFolderDefault) {
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"),
              {{QStringLiteral("ServidorFOTOS"), QStringLiteral("srvf")},
               {QStringLiteral("Caminho_Base_Fotos"), QStringLiteral("/fotos/")}});
    // Caminho_Base_Fotos ends in a separator here, so the FOTOS folder and the default file name
    // are added to it.
    expectPaths({{"BF", u"srvf:/fotos/FOTOS/MUVOFOTOS.FDB"_qs}, {"BKF", u"/fotos/FOTOS/MUVOFOTOS.FDB"_qs}});
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"),
              {{QStringLiteral("ServidorFOTOS"), QStringLiteral("srvf")},
               {QStringLiteral("Caminho_Base_Fotos"), QStringLiteral("/fotos/Fotos.fdb")}});
    // A value that already names a .fdb file is taken as it stands, in its own letter case.
    expectPaths({{"BF", u"srvf:/fotos/Fotos.fdb"_qs}, {"BKF", u"/fotos/Fotos.fdb"_qs}});
}

TEST_F(Caminhos, WorkstationFoldersAreCreatedWhenMissing) {
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"));
    const QString data = share() + QStringLiteral("ARQ2024/");
    expectPaths({{"BKAD", data + u"BCK/"_qs},
                 {"TPD", data + u"TEMP/"_qs},
                 {"DE", data + u"EXPORTA/"_qs},
                 {"DI", data + u"IMPORTA/"_qs},
                 {"RTM", share() + u"RTM/"_qs}});
    // The lookups above do the creating, so this loop must stay after them.
    for (const char* folder : {"ARQ2024/BCK", "ARQ2024/TEMP", "ARQ2024/EXPORTA", "ARQ2024/IMPORTA", "RTM"})
        EXPECT_TRUE(QFileInfo(share() + QString::fromLatin1(folder)).isDir()) << folder;
}

TEST_F(Caminhos, TheTableDefinitionsFolderSitsBesideTheCutAtMuvo8AndIsCreated) {
    const QString cidade = inst.root() + QStringLiteral("/d/Muvo_8/cidade/");
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/Muvo_8/cidade/"),
              {{QStringLiteral("Diretorio_Servidor_TABDEF"), cidade}});
    // The path is kept up to and including the Muvo_8 part, cidade is dropped and TABDEF is added:
    // /d/Muvo_8/cidade/ becomes /d/Muvo_8/TABDEF/.
    const QString tabdef = inst.root() + QStringLiteral("/d/Muvo_8/TABDEF/");
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TD")), tabdef);
    EXPECT_TRUE(QFileInfo(tabdef).isDir());
    // Caminho_Base_Dados_TABDEF defaults to the cut of Caminho_Base_Dados.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TB")), QStringLiteral("srv:/dados/Muvo_8/TABDEF/"));
}

TEST_F(Caminhos, AFolderThatCannotBeCreatedRaisesItsMessage) {
    // A regular file stands where a parent folder is needed, so nothing can be created below it,
    // whatever rights the user has.
    writeWindows1252(inst.root() + QStringLiteral("/arquivo"), QStringLiteral("x"));
    serverIni(
        QStringLiteral("LINUX"), QStringLiteral("/dados/"),
        {{QStringLiteral("Diretorio_Servidor_TABDEF"), inst.root() + QStringLiteral("/arquivo/MUVO_8/")}});
    try {
        RetornaCaminho(QStringLiteral("TD"));
        FAIL() << "no error";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Não é possível criar o diretório: ") + inst.root() +
                                    QStringLiteral("/arquivo/MUVO_8/TABDEF/"));
    }
}

TEST_F(Caminhos, EmptyAndBlankKeysTakeTheirDefaultsByTheirOwnRules) {
    // ServidorTABDEF falls back only when empty; Diretorio_Servidor_TABDEF also when blank.
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"),
              {{QStringLiteral("ServidorTABDEF"), QStringLiteral("\" \"")},
               {QStringLiteral("Diretorio_Servidor_TABDEF"), QStringLiteral("\" \"")}});
    // The quotes in the settings keep the single blank as the value. As a server name it is used
    // as given, hence the space before the colon.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TB")), QStringLiteral(" :/dados/TABDEF/"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TD")), share() + QStringLiteral("TABDEF/"));
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"),
              {{QStringLiteral("ServidorTABDEF"), QString()}});
    EXPECT_EQ(RetornaCaminho(QStringLiteral("TB")), QStringLiteral("srv:/dados/TABDEF/"));
}

TEST_F(Caminhos, TheInstallationFolderIsTheCutOfTheSharedFolder) {
    inst.writeMuvoIni({{QStringLiteral("Servidor"), QStringLiteral("srv")},
                       {QStringLiteral("Diretorio_Servidor"), QStringLiteral("/mnt/x/muvo_8/Cidade")}});
    // The marker matches in lower case too, and the shared folder needs no trailing separator:
    // Cidade is cut and the separator after muvo_8 stays.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("EXE")), QStringLiteral("/mnt/x/muvo_8/"));
}

TEST_F(Caminhos, NumberedCodesNeedNumbers) {
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"));
    // What follows BA must be a number; x is refused instead of being read as zero or as the
    // default step.
    EXPECT_THROW(RetornaCaminho(QStringLiteral("BAx")), ErroConversao);
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DS 2a")), ErroConversao);
    serverIni(QStringLiteral("LINUX"), QStringLiteral("/dados/"), {{QStringLiteral("Ano"), QString()}});
    // With Ano empty, BA has no year to subtract from and raises, while B only joins the text and
    // ends in ARQ/.
    EXPECT_THROW(RetornaCaminho(QStringLiteral("BA")), ErroConversao);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("srv:/dados/ARQ/"));
}

TEST_F(Caminhos, ALocalInstallationFindsEverythingUnderItsDatabaseFolder) {
    const QString bases = inst.basesFolder();
    // Without a server, B, D and BK meet in the same folder. XYZ comes back as the table
    // definitions folder instead of an empty string, and so do DS2 and B5A, although B2A still
    // counts back to 2022.
    expectPaths({
        {"B", inst.dataFolder(2024)},
        {"D", inst.dataFolder(2024)},
        {"BK", inst.dataFolder(2024)},
        {"DA", inst.dataFolder(2023)},
        {"BA3", inst.dataFolder(2021)},
        {"B2A", inst.dataFolder(2022)},
        {"AP", bases},
        {"EXE", bases},
        {"TD", inst.tabdefFolder()},
        {"TB", inst.tabdefFolder()},
        {"DS2", inst.tabdefFolder()},
        {"B5A", inst.tabdefFolder()},
        {"XYZ", inst.tabdefFolder()},
        {"BKAD", inst.dataFolder(2024) + u"BCK/"_qs},
        {"RTM", bases + u"RTM/"_qs},
    });
    EXPECT_TRUE(QFileInfo(bases + QStringLiteral("RTM")).isDir());
    EXPECT_EQ(ArquivoParametrosModulo(), inst.dataFolder(2024) + QStringLiteral("OXBQJPARAM.INI"));
}

TEST_F(Caminhos, ALocalInstallationWithoutServerSystemUsesTheNativeSeparator) {
    inst.writeMuvoIni({{QStringLiteral("SO_Servidor"), QString()}});
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), inst.dataFolder(2024));
    inst.writeMuvoIni({{QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")}});
    // Only the separator added after the year follows the server system. The database folder in
    // front keeps its own, so the result mixes both.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), inst.basesFolder() + QStringLiteral("ARQ2024\\"));
}

TEST_F(Caminhos, AMissingSettingsFileReadsAsDefaults) {
    ASSERT_TRUE(QFile::remove(inst.muvoIni()));
    // Without the file there is neither a year nor a base folder: the subtraction raises, while B
    // shrinks to ARQ/.
    EXPECT_THROW(RetornaCaminho(QStringLiteral("BA")), ErroConversao);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("ARQ/"));
    EXPECT_FALSE(TerminalServices());
}

TEST_F(Caminhos, TerminalServicesCopiesTheSettingsOnceAndNeverOverwritesTheCopy) {
    // The quotes preserve the blanks around S, so this also checks that they are trimmed before
    // the comparison.
    inst.writeMuvoIni({{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("\" S \"")}});
    ASSERT_TRUE(TerminalServices());
    const QString userFolder = m_config.path() + QStringLiteral("/Talvenor/MUVO_8/");

    EXPECT_EQ(PastaIni(), userFolder);
    QFile copy(userFolder + QStringLiteral("MUVO.INI"));
    ASSERT_TRUE(copy.exists());

    // The copy gets values of its own, so overwriting it on a later call would show in the path
    // below.
    writeWindows1252(copy.fileName(), QStringLiteral("[MUVO]\r\nAno=2030\r\nCaminho_Base_Dados=/x/\r\n"
                                                     "SO_Servidor=LINUX\r\n"));
    inst.writeMuvoIni({{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S")}});
    EXPECT_EQ(PastaIni(), userFolder);
    // 2030 and /x/ can only come from the edited copy. It names no Servidor, so no server prefix
    // appears.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("/x/ARQ2030/"));
}

TEST_F(Caminhos, PerInstallationCopiesGoUnderTheInstallationsName) {
    // The installation's name is the folder above MUVO_8; its space turns into an underscore in
    // the path of the copy.
    const QString home = inst.root() + QStringLiteral("/Cidade Nova/MUVO_8/");
    ASSERT_TRUE(QDir().mkpath(home));
    writeWindows1252(home + QStringLiteral("MUVO.INI"),
                     QStringLiteral("[MUVO]\r\nTERMINAL_SERVICES=S\r\n"
                                    "TERMINAL_SERVICES_INSTALL_TALVENOR_CIDADE_MUVO_EXES=S\r\n"));
    EnvGuard zuveraHome("ZUVERA_HOME", QFile::encodeName(home));
    EXPECT_EQ(PastaIni(), m_config.path() + QStringLiteral("/Talvenor/Cidade_Nova/MUVO_8/"));
}

TEST_F(Caminhos, TheMaintainersDomainAlsoGetsAPerInstallationCopy) {
    const QString home = inst.root() + QStringLiteral("/Centro/MUVO_8/");
    ASSERT_TRUE(QDir().mkpath(home));
    writeWindows1252(home + QStringLiteral("MUVO.INI"), QStringLiteral("[MUVO]\r\nTERMINAL_SERVICES=S\r\n"));
    inst.writeZuveraIni(QStringLiteral("[Manutencao]\r\nDominioMantenedor=talv\r\n"));
    EnvGuard zuveraHome("ZUVERA_HOME", QFile::encodeName(home));
    // Blanks and capitals in the variable still match talv, so the comparison trims and ignores
    // case. The per-installation key is absent here, and the domain alone decides.
    EnvGuard domain("USERDOMAIN", " Talv ");
    EXPECT_EQ(PastaIni(), m_config.path() + QStringLiteral("/Talvenor/Centro/MUVO_8/"));
}

TEST_F(Caminhos, AFailedCopyFallsBackToTheInstallationFolder) {
    inst.writeMuvoIni({{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S")}});
    writeWindows1252(inst.root() + QStringLiteral("/arquivo"), QStringLiteral("x"));
    // This inner guard covers m_xdg and gives its value back at the end of the test. The
    // configuration folder is now a regular file, so no folder for the copy can be made below it.
    EnvGuard xdg("XDG_CONFIG_HOME", QFile::encodeName(inst.root() + QStringLiteral("/arquivo")));
    EXPECT_EQ(PastaIni(), inst.root() + u'/');
}

TEST_F(Caminhos, TheFirstPastaIniRunsTheRegisteredHookOnce) {
    int calls = 0;
    // Three lookups follow, one of them through RetornaCaminho, and the count must still be one.
    setPastaIniFirstUseHook([&calls] { ++calls; });
    PastaIni();
    RetornaCaminho(QStringLiteral("D"));
    PastaIni();
    // The lambda refers to a local variable, so the hook is cleared before the test returns.
    setPastaIniFirstUseHook({});
    EXPECT_EQ(calls, 1);
}

TEST(NomeExecutavel, IsTheProgramsNameInLowerCase) {
    // Tied to the name of the test program itself: renaming that target changes the expected
    // value.
    EXPECT_EQ(NomeExecutavel(), QStringLiteral("data_test"));
    EnvGuard set("ZUVERA_TEST_VARIABLE", "valor");
    EXPECT_EQ(LeVariavelAmbiente(QStringLiteral("ZUVERA_TEST_VARIABLE")), QStringLiteral("valor"));
    EXPECT_EQ(LeVariavelAmbiente(QStringLiteral("ZUVERA_UNSET_VARIABLE")), QString());
}
