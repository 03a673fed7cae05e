/*
 * Edits a settings file in memory as raw byte lines and writes it back through WholeFile. The
 * constructor cuts the file after each "\n", setValue() changes or adds lines in that list, and
 * nothing reaches the disk until save(). Names are decoded only to compare them, so untouched
 * lines go back byte for byte.
 */
#include "platform/os/ini_writer.h"

#include "platform/os/whole_file.h"
#include "platform/os/win1252.h"

#include <optional>
#include <QFile>

namespace zuvera::os {

namespace {

QString upperName(QByteArrayView bytes) {
    return win1252::decode(bytes).trimmed().toUpper();
}

QByteArray encoded(const QString& text) {
    return win1252::encode(text).bytes;
}

QByteArrayView withoutLineEnd(const QByteArray& line) {
    QByteArrayView view(line);
    while (view.endsWith('\n') || view.endsWith('\r'))
        view.chop(1);
    return view;
}

// The section a header line opens, upper case; none when the line is no header.
std::optional<QString> sectionOf(const QByteArray& line) {
    const QByteArrayView text = withoutLineEnd(line).trimmed();
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype end = text.indexOf(']');
    return upperName(text.sliced(1, (end < 0 ? text.size() : end) - 1));
}

// Where "=" stands in a key line; -1 for blanks, comments and headers.
qsizetype equalsOf(const QByteArray& line) {
    const QByteArrayView text = withoutLineEnd(line);
    const QByteArrayView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('['))
        return -1;
    // The position counts from the start of the untrimmed line, because setValue() cuts the line
    // there.
    const qsizetype equals = text.indexOf('=');
    return equals > 0 && !text.first(equals).trimmed().isEmpty() ? equals : -1;
}

} // namespace

IniWriter::IniWriter(const QString& path)
    : m_path(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        m_lines.append(bytes.mid(start, end - start));
        start = end;
    }
    // The first line decides the line end of added lines; a new or empty file keeps "\r\n".
    if (!m_lines.isEmpty() && m_lines.first().endsWith('\n') && !m_lines.first().endsWith("\r\n"))
        m_lineEnd = "\n";
}

void IniWriter::setValue(const QString& section, const QString& key, const QString& value) {
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString wantedSection = section.trimmed().toUpper();
    const QString wantedKey = key.trimmed().toUpper();

    // Only the first section of this name is searched. A key added there stands before one in a
    // later section of the same name, so IniFile finds the new one first.
    qsizetype header = -1;
    for (qsizetype i = 0; i < m_lines.size() && header < 0; ++i) {
        if (sectionOf(m_lines.at(i)) == wantedSection)
            header = i;
    }

    if (header >= 0) {
        // Ends on the section's last line that is not blank, so a new key goes above the blank
        // lines before the next header.
        qsizetype lastFilled = header;
        for (qsizetype i = header + 1; i < m_lines.size() && !sectionOf(m_lines.at(i)); ++i) {
            QByteArray& line = m_lines[i];
            if (!withoutLineEnd(line).trimmed().isEmpty())
                lastFilled = i;
            const qsizetype equals = equalsOf(line);
            if (equals < 0 || upperName(QByteArrayView(line).first(equals)) != wantedKey)
                continue;
            // The key, the "=" and the blanks after it stay as they were.
            qsizetype valueStart = equals + 1;
            while (valueStart < line.size() && (line.at(valueStart) == ' ' || line.at(valueStart) == '\t'))
                ++valueStart;
            // Taken from the old line, so a last line without a line end stays without one. For
            // "Path = a\r\n" valueStart is 7: "Path = " and "\r\n" stay, and only "a" is replaced.
            const QByteArray lineEnd = line.sliced(withoutLineEnd(line).size());
            line = line.first(valueStart) + encoded(flat) + lineEnd;
            return;
        }
        // Only the last line of the file can lack its "\n"; the new key would otherwise be joined
        // to it.
        if (!m_lines[lastFilled].endsWith('\n'))
            m_lines[lastFilled] += m_lineEnd;
        m_lines.insert(lastFilled + 1, encoded(key) + '=' + encoded(flat) + m_lineEnd);
        return;
    }

    if (!m_lines.isEmpty() && !m_lines.last().endsWith('\n'))
        m_lines.last() += m_lineEnd;
    m_lines.append('[' + encoded(section) + ']' + m_lineEnd);
    m_lines.append(encoded(key) + '=' + encoded(flat) + m_lineEnd);
}

bool IniWriter::save() const {
    // A folder that takes no new file refuses the save: rewriting the file
    // in place would leave it cut by any failure on the way.
    WholeFile file(m_path);
    bool written = file.open();
    // The first failed step stops the rest, so commit() never puts a partly written file in place
    // of the old one.
    for (qsizetype i = 0; written && i < m_lines.size(); ++i)
        written = file.write(m_lines.at(i));
    written = written && file.commit();
    m_error = written ? QString() : file.errorText();
    return written;
}

} // namespace zuvera::os
