#pragma once

#include <QList>
#include <QString>

namespace zuvera::os {

// A settings file in the Windows style: "[section]" headers, "key=value"
// lines, ";" comments. Sections and keys are found without regard to case
// (the first one wins); values are trimmed and lose one pair of enclosing
// quotes; there is no escaping. The file is read once, at construction:
// callers that must see changes build a new one for every read.
class IniFile {
public:
    enum class Encoding {
        Windows1252,       // the suite's files
        Utf8OrWindows1252, // our own files: UTF-8 when the bytes are valid UTF-8
    };

    // A missing or unreadable file reads as an empty one.
    explicit IniFile(const QString& path, Encoding encoding = Encoding::Windows1252);

    bool exists() const { return m_exists; }
    bool contains(const QString& section, const QString& key) const;
    // The value, or defaultValue when the key is absent. A key present with an
    // empty value reads as empty, not as the default.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;

private:
    struct Entry {
        QString section; // upper case
        QString key;     // upper case
        QString value;
    };
    const Entry* find(const QString& section, const QString& key) const;

    QList<Entry> m_entries;
    bool m_exists = false;
};

} // namespace zuvera::os
