/*
 * Parses a settings file into a flat list of entries at construction and answers lookups from that
 * list. The bytes are decoded, split into lines, and each key is stored with the section header
 * last seen above it. Names are put in upper case both when stored and when looked up, which is
 * why find() can compare them directly.
 */
#include "platform/os/ini_file.h"

#include "platform/os/win1252.h"

#include <QFile>
#include <QStringDecoder>

namespace zuvera::os {

namespace {

QString decode(const QByteArray& bytes, IniFile::Encoding encoding) {
    if (encoding == IniFile::Encoding::Utf8OrWindows1252) {
        // Stateless makes a sequence cut off at the end count as an error rather than wait for
        // more bytes, so such text falls back to Windows-1252.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return win1252::decode(bytes);
}

QString unquoted(const QString& value) {
    // The size check keeps a lone quote, which would otherwise match itself as both ends.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString& path, Encoding encoding) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    QString text = decode(file.readAll(), encoding);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QString section;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        // This also drops the "\r" that splitting at "\n" leaves behind.
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.front() == u';')
            continue;
        if (trimmed.front() == u'[') {
            const qsizetype end = trimmed.indexOf(u']');
            // For "[DB] x" end is 3, so mid(1, 2) gives "DB"; without a "]" the length -1 takes
            // the rest of the line.
            section = trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed().toString().toUpper();
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals <= 0)
            continue;
        m_entries.append({section, trimmed.left(equals).trimmed().toString().toUpper(),
                          unquoted(trimmed.mid(equals + 1).trimmed().toString())});
    }
}

const IniFile::Entry* IniFile::find(const QString& section, const QString& key) const {
    const QString s = section.toUpper();
    const QString k = key.toUpper();
    for (const Entry& entry : m_entries) {
        if (entry.section == s && entry.key == k)
            return &entry;
    }
    return nullptr;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return find(section, key) != nullptr;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    const Entry* entry = find(section, key);
    return entry ? entry->value : defaultValue;
}

} // namespace zuvera::os
