/*
 * Holds the values of SQL parameters and finds their names in a statement. A variant is stored
 * through the setter that suits its type, and parameters are looked up by name without regard to
 * case. parseParameters rewrites named parameters as question marks and returns the names in the
 * order of those marks.
 */
#include "platform/dataset/params.h"

#include "platform/dataset/database_error.h"

namespace zuvera::dataset {

void Param::setDecimal(qint64 scaled, int scale) {
    set(ParamType::Decimal, QVariant::fromValue<qlonglong>(scaled));
    m_scale = scale;
}

// The variant's type alone picks the setter; the content is not examined.
void Param::setValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        setNull();
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        setInteger(v.toInt());
        break;
    // Unsigned 32-bit values go to the 64-bit setter because those above 2147483647 do not fit an
    // int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        setBigInt(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setDouble(v.toDouble());
        break;
    case QMetaType::Bool:
        setBoolean(v.toBool());
        break;
    case QMetaType::QDate:
        setDate(v.toDate());
        break;
    case QMetaType::QTime:
        setTime(v.toTime());
        break;
    case QMetaType::QDateTime:
        setTimestamp(v.toDateTime());
        break;
    case QMetaType::QByteArray:
        setBlob(v.toByteArray());
        break;
    default:
        // Timestamp is not one of Qt's built-in types, so it has no constant for a case label and
        // is compared here.
        if (v.metaType() == QMetaType::fromType<Timestamp>())
            setTimestamp(v.value<Timestamp>());
        else
            setText(v.toString());
        break;
    }
}

Param* Params::find(QStringView name) {
    for (Param& p : m_list) {
        if (QStringView(p.name()).compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const Param* Params::find(QStringView name) const {
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(QStringView name) {
    Param* p = find(name);
    if (!p)
        throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name.toString()));
    return *p;
}

// An existing name returns its entry untouched, so a name used repeatedly shares one value.
Param& Params::add(const QString& name) {
    if (Param* p = find(name))
        return *p;
    m_list.append(Param(name));
    return m_list.last();
}

ParsedSql parseParameters(const QString& sql) {
    ParsedSql out;
    out.text.reserve(sql.size());
    const int n = static_cast<int>(sql.size());
    int i = 0;
    // Copies from i through the end mark and moves i past it; without an end mark, the rest of the
    // text is copied.
    auto copyUntil = [&](QStringView end) {
        const int at = static_cast<int>(sql.indexOf(end, i));
        const int stop = at < 0 ? n : at + static_cast<int>(end.size());
        out.text += QStringView(sql).mid(i, stop - i);
        i = stop;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside is two literals back to back: same result.
            out.text += c;
            ++i;
            copyUntil(QString(c));
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            copyUntil(u"\n");
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            out.text += QStringLiteral("/*");
            i += 2;
            copyUntil(u"*/");
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            int end = i + 1;
            while (end < n && (sql[end].isLetterOrNumber() || sql[end] == u'_' || sql[end] == u'$'))
                ++end;
            // Repeated names are listed again, one per mark: "A = :X OR B = :X" gives "A = ? OR B
            // = ?" with X, X.
            out.names.append(sql.mid(i + 1, end - i - 1));
            out.text += u'?';
            i = end;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace zuvera::dataset
