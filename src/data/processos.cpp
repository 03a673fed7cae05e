/*
 * Starts other programs and asks running copies of this one to end. FinalizaProcesso decides
 * whether copies may be touched at all, then has ProcessosDoModulo pick them from /proc by user,
 * executable and name, and signals each one found.
 */
#include "data/processos.h"

#include "data/caminhos.h"
#include "data/zuvera_settings.h"
#include "platform/os/environment.h"
#include "platform/os/ini_file.h"

#include <csignal>
#include <optional>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/types.h>
#include <unistd.h>

namespace zuvera {

namespace {

// The real user id of a process, from the "Uid:" line of its status file.
std::optional<uint> donoDoProcesso(const QString& pastaProcesso) {
    QFile status(pastaProcesso + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& linha : status.readAll().split('\n')) {
        if (!linha.startsWith("Uid:"))
            continue;
        // "Uid:" is followed by several ids separated by tabs; simplified() turns these into
        // single spaces, so the first item is the real id.
        const QList<QByteArray> campos = linha.mid(4).simplified().split(' ');
        bool ok = false;
        const uint uid = campos.value(0).toUInt(&ok);
        return ok ? std::optional<uint>(uid) : std::nullopt;
    }
    return std::nullopt;
}

bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// On the maintainer's own network, with shared access, the copies are left alone.
bool ambienteDoMantenedor() {
    const QString dominio = ZuveraSettings::load().maintainerDomain().trimmed().toUpper();
    // An empty setting must be ruled out first, or it would match a machine where USERDOMAIN is
    // not set.
    if (dominio.isEmpty() ||
        os::environmentVariable(QStringLiteral("USERDOMAIN")).trimmed().toUpper() != dominio)
        return false;
    const os::IniFile muvo(PastaIni() + QStringLiteral("MUVO.INI"));
    return muvo.value(QStringLiteral("MUVO"), QStringLiteral("MULTI_ACESSO")).trimmed() == u"S";
}

} // namespace

bool ExecutaPrograma(const QString& programa, const QStringList& argumentos) {
    const QFileInfo arquivo(programa);
    // The path must name an executable file itself; a bare command name is not looked up in PATH.
    if (programa.isEmpty() || !arquivo.isFile() || !arquivo.isExecutable())
        return false;
    return QProcess::startDetached(arquivo.absoluteFilePath(), argumentos);
}

QList<qint64> ProcessosDoModulo(const QString& pastaProc, const QString& nomeExe, const QString& nomeModulo,
                                uint uid, qint64 proprio) {
    const bool caminhoCompleto = nomeExe.contains(u'/') || nomeExe.contains(u'\\');
    QList<qint64> encontrados;
    const QStringList entradas = QDir(pastaProc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entrada : entradas) {
        bool numero = false;
        const qint64 pid = entrada.toLongLong(&numero);
        // Entries of /proc that are not numbers are not processes, and the caller's own id is left
        // out so that it does not end itself.
        if (!numero || pid == proprio)
            continue;
        const QString pasta = pastaProc + u'/' + entrada;
        // Another user's executable link cannot be read: those are never candidates.
        const QString executavel = QFile::symLinkTarget(pasta + QStringLiteral("/exe"));
        // An owner that cannot be read is an empty optional, which differs from any uid, so a
        // process that vanishes during the scan is skipped.
        if (executavel.isEmpty() || donoDoProcesso(pasta) != uid)
            continue;
        const QString nome = QFileInfo(executavel).fileName();
        // With a separator in nomeExe the whole path has to match, so "/a/prog" does not select
        // "/b/prog"; a bare "prog" selects both. The file name must equal nomeModulo in either
        // case.
        const bool confere = caminhoCompleto ? mesmoNome(executavel, nomeExe) : mesmoNome(nome, nomeExe);
        if (confere && mesmoNome(nome, nomeModulo))
            encontrados.append(pid);
    }
    return encontrados;
}

bool FinalizaProcesso(const QString& nomeExe) {
    try {
        // True here means that nothing needs doing, not that a copy was ended.
        if (TerminalServices() || ambienteDoMantenedor())
            return true;
        bool finalizou = false;
        const QList<qint64> pids =
            ProcessosDoModulo(QStringLiteral("/proc"), nomeExe, os::executableFileName(), uint(::getuid()),
                              QCoreApplication::applicationPid());
        // kill() stands before the ||, so every process is signalled even after one success.
        // SIGTERM only asks, and nothing waits for the copies to finish; the result is true if at
        // least one signal was delivered.
        for (const qint64 pid : pids)
            finalizou = ::kill(pid_t(pid), SIGTERM) == 0 || finalizou;
        return finalizou;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace zuvera
