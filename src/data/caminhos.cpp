/*
 * Turns short path codes into folders and database paths, using the keys of MUVO.INI.
 * RetornaCaminho asks PastaIni which folder holds that INI, loads the keys into a Muvo and hands
 * the code to serverPath when a server is named, else to localPath. PastaIni gives the program's
 * own folder or, under terminal services, a per-user folder with a copy of the requested file. Its
 * first call also runs the registered hook. Some codes create their folder on the way and raise
 * ErroArquivo when that fails.
 */
#include "data/caminhos.h"

#include "data/erros.h"
#include "data/zuvera_settings.h"
#include "platform/os/environment.h"
#include "platform/os/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zuvera {

namespace {

// Shared by the reads of MUVO.INI in PastaIni, TerminalServices, Muvo and RetornaCaminho.
const QString kSecao = QStringLiteral("MUVO");
const QString kMuvoIni = QStringLiteral("MUVO.INI");

std::function<void()> g_firstUseHook;
bool g_firstUseDone = false;

void runFirstUseHook() {
    // With no hook registered the flag stays false, so one registered later still runs at the next
    // PastaIni call.
    if (g_firstUseDone || !g_firstUseHook)
        return;
    // Set before the call, so a hook that itself uses PastaIni does not start again without end,
    // and one that raises is not repeated.
    g_firstUseDone = true;
    // For this executable the hook counts as done but is not run.
    if (NomeExecutavel() != QLatin1String("pvq_servidor"))
        g_firstUseHook();
}

// The installation's name: the folder above the installation folder, used
// when the maintainer's domain or the per-installation key asks for it.
QString installationName(const QString& exeFolder) {
    // The folder ends in "/", which leaves an empty last piece, so the folder above is third from
    // the end: "C:/Cidade X/MUVO_8/" splits into "C:", "Cidade_X", "MUVO_8" and "", and gives
    // "Cidade_X".
    const QStringList pieces = QString(exeFolder).replace(u' ', u'_').trimmed().split(u'/');
    if (pieces.size() <= 2)
        return {};
    return pieces[pieces.size() - 3].trimmed();
}

QString perUserFolder(const QString& exeFolder, bool perInstallation) {
    const QString config = os::userConfigFolder();
    // An empty result tells PastaIni that there is no per-user place and that it should stay with
    // the program's folder.
    if (config.trimmed().isEmpty())
        return {};
    QString folder = config + QStringLiteral("Talvenor/");
    const QString domain = ZuveraSettings::load().maintainerDomain().trimmed().toUpper();
    const QString userDomain = LeVariavelAmbiente(QStringLiteral("USERDOMAIN")).trimmed().toUpper();
    // The domain must be filled in to match; otherwise a machine without USERDOMAIN would equal an
    // empty setting. The extra level keeps apart the copies of several installations used by the
    // same user.
    if ((!domain.isEmpty() && userDomain == domain) || perInstallation) {
        const QString name = installationName(exeFolder);
        if (!name.isEmpty())
            folder += name + u'/';
    }
    return folder + QStringLiteral("MUVO_8/");
}

int toInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt returns 0 for bad text, which would silently build a path for a wrong year; an empty
    // Ano therefore raises as well.
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    return value;
}

bool endsWithSeparator(const QString& path, const QString& sep) {
    // When sep is "/", a closing backslash counts too, so "D:\MUVO_8\" does not get a second
    // separator.
    return path.endsWith(sep) || (sep == QLatin1String("/") && path.endsWith(u'\\'));
}

QString withSeparator(const QString& path, const QString& sep) {
    return endsWithSeparator(path, sep) ? path : path + sep;
}

// The path up to and including the first "MUVO_8" of any case. The folder
// keeps its spelling, which matters on a case-sensitive file system.
QString cutAtMuvo8(const QString& path) {
    // The 6 is the length of "MUVO_8". "D:\Muvo_8\Dados\" becomes "D:\Muvo_8", with no closing
    // separator, which is why callers wrap the result in withSeparator. A path without the name
    // comes back whole.
    const qsizetype at = path.indexOf(QLatin1String("MUVO_8"), 0, Qt::CaseInsensitive);
    return at < 0 ? path : path.left(at + 6);
}

QString created(const QString& folder) {
    // Missing parent folders are made too. The folder is returned so that a path can be created
    // and handed back in one expression.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw ErroArquivo(QStringLiteral("Não é possível criar o diretório: ") + folder);
    return folder;
}

// The keys of MUVO.INI that paths are built from, with their defaults.
struct Muvo {
    // The order of the reads matters: the TABDEF and FOTOS keys fall back on servidor, caminhoBase
    // and diretorio, which must already be filled.
    explicit Muvo(const os::IniFile& ini) {
        const auto key = [&ini](const char* name) { return ini.value(kSecao, QLatin1String(name)); };
        ano = key("Ano");
        servidor = key("Servidor");
        servidorFotos = key("ServidorFOTOS");
        servidorTabdef = key("ServidorTABDEF");
        if (servidorTabdef.isEmpty())
            servidorTabdef = servidor;
        caminhoBase = key("Caminho_Base_Dados");
        caminhoFotos = key("Caminho_Base_Fotos");
        diretorio = key("Diretorio_Servidor");
        caminhoBaseTabdef = key("Caminho_Base_Dados_TABDEF");
        if (caminhoBaseTabdef.isEmpty())
            caminhoBaseTabdef = cutAtMuvo8(caminhoBase);
        diretorioTabdef = key("Diretorio_Servidor_TABDEF");
        if (diretorioTabdef.trimmed().isEmpty())
            diretorioTabdef = diretorio;
        diretorioFotos = key("Diretorio_Servidor_FOTOS");
        if (diretorioFotos.trimmed().isEmpty())
            diretorioFotos = diretorio;
        // Only "LINUX", in any case, selects "/"; any other text, and an empty key, means a server
        // with backslashes.
        const QString so = key("SO_Servidor");
        sep = so.compare(QLatin1String("LINUX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("/")
                                                                           : QStringLiteral("\\");
        // A local installation without SO_Servidor is this machine's own.
        localSep = so.isEmpty() ? QString(QDir::separator()) : sep;
    }

    QString ano, servidor, servidorFotos, servidorTabdef, caminhoBase, caminhoFotos, diretorio,
        caminhoBaseTabdef, diretorioTabdef, diretorioFotos;
    QString sep;      // the server's separator
    QString localSep; // the separator of a local installation's paths
};

QString yearPlus(const Muvo& muvo, int delta) {
    // "2024" with -1 gives "2023". Only codes for another year come here; the others use Ano as
    // plain text.
    return QString::number(toInt(muvo.ano) + delta);
}

// The optional number after the first two characters of a code ("BA2"); 1 without one.
int codeNumber(const QString& code) {
    const QString rest = code.mid(2);
    return rest.isEmpty() ? 1 : toInt(rest);
}

int olderExercise(const QString& code) {
    // "B2A" to "B5A" give 2 to 5 years back, and 0 means that the code is not of this kind. Only
    // the first three characters are compared.
    for (int n = 2; n <= 5; ++n) {
        if (code.left(3) == QStringLiteral("B%1A").arg(n))
            return n;
    }
    return 0;
}

QString photosDatabase(const Muvo& muvo) {
    // The key may name the database file itself or just a folder. The folder must already end in a
    // separator: "D:\MUVO_8\" gives "D:\MUVO_8\FOTOS\MUVOFOTOS.FDB".
    if (muvo.caminhoFotos.trimmed().toUpper().endsWith(QLatin1String(".FDB")))
        return muvo.caminhoFotos;
    return muvo.caminhoFotos + QStringLiteral("FOTOS") + muvo.sep + QStringLiteral("MUVOFOTOS.FDB");
}

// One folder has two spellings here: diretorio with this machine's separator, for file access from
// here, and caminhoBase with the server's separator, for the database server. A "server:" prefix
// makes a connection path: SRV, "D:\MUVO_8\" and 2024 give "SRV:D:\MUVO_8\ARQ2024\" for "B". An
// unknown code gives empty text.
QString serverPath(const Muvo& m, const QString& c) {
    const QString local(QDir::separator());
    const QString arq = QStringLiteral("ARQ");
    const QString base = m.servidor + u':' + m.caminhoBase + arq;   // + year + sep
    const QString dataFolder = m.diretorio + arq + m.ano + local;   // the exercise's, as seen here
    const QString serverData = m.caminhoBase + arq + m.ano + m.sep; // the exercise's, as the server sees it

    if (c == u"D")
        return dataFolder;
    if (c == u"DF")
        return m.diretorioFotos + QStringLiteral("FOTOS") + local;
    if (c == u"B")
        return base + m.ano + m.sep;
    if (c == u"BF")
        return m.servidorFotos + u':' + photosDatabase(m);
    // The number in the code counts years back: with Ano 2024, "DA" is ARQ2023 and "DA2" is
    // ARQ2022. "DS" counts forward in the same way.
    if (c.startsWith(u"DA"))
        return m.diretorio + arq + yearPlus(m, -codeNumber(c)) + local;
    if (c.startsWith(u"DS"))
        return m.diretorio + arq + yearPlus(m, codeNumber(c)) + local;
    if (c.startsWith(u"BA"))
        return base + yearPlus(m, -codeNumber(c)) + m.sep;
    // BP and BS are the same: the year after, or as many years ahead as the number says.
    if (c.startsWith(u"BP") || c.startsWith(u"BS"))
        return base + yearPlus(m, codeNumber(c)) + m.sep;
    if (const int n = olderExercise(c))
        return base + yearPlus(m, -n) + m.sep;
    // TABDEF lies beside the exercises, directly under the MUVO_8 folder, so anything after that
    // name is cut before it is appended.
    if (c == u"TD")
        return created(withSeparator(cutAtMuvo8(m.diretorioTabdef), local) + QStringLiteral("TABDEF") +
                       local);
    if (c == u"TB")
        return m.servidorTabdef + u':' + withSeparator(m.caminhoBaseTabdef, m.sep) +
               QStringLiteral("TABDEF") + m.sep;
    if (c == u"BK")
        return serverData;
    if (c == u"BKF")
        return photosDatabase(m);
    if (c == u"BKA")
        return m.caminhoBase + arq + yearPlus(m, -1) + m.sep;
    // The same path that TPB returns, but without creating the folder.
    if (c == u"BKT")
        return serverData + QStringLiteral("TEMP") + m.sep;
    if (c == u"BKAD")
        return created(dataFolder + QStringLiteral("BCK") + local);
    if (c == u"BKAB") {
        // The folder is created through the path seen from here, and the server's spelling of it
        // is returned. This works only while Diretorio_Servidor and Caminho_Base_Dados lead to the
        // same place.
        created(dataFolder + QStringLiteral("BCK") + local);
        return serverData + QStringLiteral("BCK") + m.sep;
    }
    if (c == u"AP")
        return m.diretorio;
    if (c == u"TPD")
        return created(dataFolder + QStringLiteral("TEMP") + local);
    if (c == u"TPB") {
        created(dataFolder + QStringLiteral("TEMP") + local);
        return serverData + QStringLiteral("TEMP") + m.sep;
    }
    if (c == u"DE")
        return created(dataFolder + QStringLiteral("EXPORTA") + local);
    if (c == u"DI")
        return created(dataFolder + QStringLiteral("IMPORTA") + local);
    if (c == u"RTM")
        return created(m.diretorio + QStringLiteral("RTM") + local);
    if (c == u"EXE")
        return withSeparator(cutAtMuvo8(m.diretorio), local);
    return {};
}

// Without a server the data and database codes share one view, so B, D and BK give the same folder
// and no "server:" prefix is added.
QString localPath(const Muvo& m, const QString& c) {
    const QString& sep = m.localSep;
    const QString folder = m.caminhoBase + QStringLiteral("ARQ");
    const QString data = folder + m.ano + sep;

    if (c == u"B" || c == u"D" || c == u"BK")
        return data;
    if (c.startsWith(u"BA") || c.startsWith(u"DA"))
        return folder + yearPlus(m, -codeNumber(c)) + sep;
    // The test for 2 or more also rejects the 0 that olderExercise returns for other codes.
    if (const int n = olderExercise(c); n >= 2 && n <= 4)
        return folder + yearPlus(m, -n) + sep;
    if (c == u"AP")
        return m.caminhoBase;
    if (c == u"BKAD" || c == u"BKAB")
        return created(data + QStringLiteral("BCK") + sep);
    if (c == u"TPB" || c == u"TPD")
        return created(data + QStringLiteral("TEMP") + sep);
    if (c == u"DE")
        return created(data + QStringLiteral("EXPORTA") + sep);
    if (c == u"DI")
        return created(data + QStringLiteral("IMPORTA") + sep);
    if (c == u"RTM")
        return created(m.caminhoBase + QStringLiteral("RTM") + sep);
    const QString installation = withSeparator(cutAtMuvo8(m.caminhoBase), sep);
    if (c == u"EXE")
        return installation;
    // Codes not matched above end here, TB and TD among them; unlike the server's TD, the folder
    // is not created.
    return installation + QStringLiteral("TABDEF") + sep;
}

} // namespace

void setPastaIniFirstUseHook(std::function<void()> hook) {
    g_firstUseHook = std::move(hook);
    // Clearing the flag lets a newly registered hook run even when an earlier one already did.
    g_firstUseDone = false;
}

QString PastaIni(const QString& fileName, bool forceCopy) {
    runFirstUseHook();
    const QString exeFolder = os::executableFolder();
    if (!TerminalServices())
        return exeFolder;

    // Read from the program's folder and not through PastaIni, because these settings decide which
    // folder PastaIni returns.
    const os::IniFile ini(exeFolder + kMuvoIni);
    const bool perInstallation =
        ini.value(kSecao, QStringLiteral("TERMINAL_SERVICES_INSTALL_TALVENOR_CIDADE_MUVO_EXES"),
                  QStringLiteral("N"))
            .trimmed() == u"S";
    const QString userFolder = perUserFolder(exeFolder, perInstallation);
    if (userFolder.isEmpty())
        return exeFolder;
    const QString copy = userFolder + fileName;
    if (!QFileInfo::exists(copy) || forceCopy) {
        // The user's copy is never overwritten: it may hold the user's changes.
        if (!QDir().mkpath(userFolder))
            return exeFolder;
        // Each failure falls back to the program's folder, so the caller works with the installed
        // file instead of getting an error. A source file that does not exist ends here too.
        if (!QFileInfo::exists(copy) && !QFile::copy(exeFolder + fileName, copy))
            return exeFolder;
    }
    return QFileInfo::exists(copy) ? userFolder : exeFolder;
}

bool TerminalServices() {
    const os::IniFile ini(os::executableFolder() + kMuvoIni);
    // Read again at every call; only an upper-case "S", blanks around it ignored, turns the
    // per-user folders on.
    return ini.value(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() == u"S";
}

QString LeVariavelAmbiente(const QString& nome) {
    return os::environmentVariable(nome);
}

QString NomeExecutavel() {
    // Only the last suffix is dropped and the case is levelled, so "PVQ_Servidor.exe" matches the
    // name tested in runFirstUseHook.
    return QFileInfo(os::executableFileName()).completeBaseName().toLower().trimmed();
}

QString RetornaCaminho(const QString& codigo) {
    // MUVO.INI is loaded anew for each path, so a changed key takes effect at the next call.
    const Muvo muvo(os::IniFile(PastaIni() + kMuvoIni));
    const QString code = codigo.toUpper();
    // The codes are compared in upper case, so "bkab" works like "BKAB". An empty Servidor is what
    // marks a local installation.
    return muvo.servidor.isEmpty() ? localPath(muvo, code) : serverPath(muvo, code);
}

QString ArquivoParametrosModulo() {
    // "D" is the exercise's folder as seen from this machine, so each year has its own parameter
    // file. The path is only built; the file may not exist.
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("OXBQJPARAM.INI");
}

} // namespace zuvera
