/*
 * Holds the rules for titles, icons, file names and starting folders that dialog services share.
 * Most are plain functions of their arguments; the picker folder is state for the whole process,
 * written by setDefaultDialogFolder and rememberDialogChoice and read through dialogFolder and
 * dialogStart.
 */
#include "platform/ui/dialog_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zuvera::ui {

QString withFilterExtension(const QString& path, const QString& filter) {
    // Only letters and digits count as an extension, so a filter of "*.*" alone matches nothing
    // and the path comes back unchanged.
    static const QRegularExpression primeira(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = primeira.match(filter);
    // The suffix is whatever follows the last dot, so "anexo.2024" counts as having an extension
    // and gets none added.
    if (path.isEmpty() || !m.hasMatch() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + m.captured(1);
}

QString tituloJanela(const QString& nome) {
    const QString programa = QStringLiteral("Módulo STN");
    const QString limpo = nome.trimmed();
    if (limpo.isEmpty())
        return programa;
    if (limpo.endsWith(programa))
        return limpo;
    return limpo + QStringLiteral(" - ") + programa;
}

DialogType iconType(const DialogMessage& message) {
    if (message.type == DialogType::Confirmation || message.type == DialogType::Custom)
        return message.type;
    const QString titulo = message.caption.trimmed();
    // Errors are matched by the start of the caption, information by the whole of it: "Informação
    // geral" keeps the type it was given.
    if (titulo.startsWith(QLatin1String("erro"), Qt::CaseInsensitive))
        return DialogType::Error;
    if (titulo.compare(QStringLiteral("Informação"), Qt::CaseInsensitive) == 0)
        return DialogType::Information;
    return message.type;
}

namespace {

struct DialogFolders {
    QString preset;
    QString last;
};

DialogFolders& folders() {
    static DialogFolders f;
    return f;
}

} // namespace

void setDefaultDialogFolder(const QString& folder) {
    folders().preset = folder;
}

void rememberDialogChoice(const QString& chosen, bool isFolder) {
    if (chosen.isEmpty())
        return;
    folders().last = isFolder ? chosen : QFileInfo(chosen).absolutePath();
}

QString dialogFolder() {
    // The folder used last comes before the preset one. Existence is tested on each call, so a
    // folder deleted meanwhile falls through to the next, and finally to the home folder.
    for (const QString& folder : {folders().last, folders().preset}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString dialogStart(const QString& start) {
    if (start.isEmpty())
        return dialogFolder();
    if (QFileInfo(start).isAbsolute())
        return start;
    return QDir(dialogFolder()).filePath(start);
}

QString fileNameOf(const QString& title) {
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString name = title;
    name.replace(refused, QStringLiteral(" "));
    // Blanks are collapsed after the replacement, so "RREO Anexo 4 / 2024" becomes "RREO Anexo 4
    // 2024". The second trim is needed because the cut at 100 characters may fall right after a
    // blank.
    name = name.replace(blanks, QStringLiteral(" ")).trimmed().left(100).trimmed();
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

} // namespace zuvera::ui
