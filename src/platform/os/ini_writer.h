#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zuvera::os {

// Writes keys into a Windows-1252 settings file that other programs of the
// suite share, touching nothing else: every other line keeps its bytes, its
// order and its line end. Sections and keys are found as IniFile finds them
// (without regard to case, the first one wins). A missing key is added at the
// end of its section, a missing section at the end of the file.
class IniWriter {
public:
    // A missing file starts empty.
    explicit IniWriter(const QString& path);

    // Line breaks in the value become blanks: they would split the line.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Replaces the file as a whole; false when it cannot be written, also
    // where its folder takes no new file (the old file is then untouched,
    // and errorText() says why).
    bool save() const;
    const QString& errorText() const { return m_error; }

private:
    QString m_path;
    QList<QByteArray> m_lines; // each with its own line end, if it had one
    QByteArray m_lineEnd = "\r\n";
    mutable QString m_error;
};

} // namespace zuvera::os
