/*
 * Turns what the user typed into a date and a date back into text. Typed text first goes through
 * normalizeDateText, which puts day, month and year at fixed places; the tests and conversions
 * after it read the parts by position and so expect that form. dateFromText accepts complete dates
 * alone, while completeDate fills zero parts from today. Nothing here reads the clock: the caller
 * passes the current date in.
 */
#include "controls/date_text.h"

#include <QStringList>

namespace zuvera::controls {

namespace {

struct DateParts {
    int day;
    int month;
    int year;
};

// Day, month and year sit at fixed places in a normalised text.
DateParts partsOf(const QString& normalized) {
    return {normalized.mid(0, 2).trimmed().toInt(), normalized.mid(3, 2).trimmed().toInt(),
            normalized.mid(6, 4).trimmed().toInt()};
}

// Two digits per month, read at offset (month - 1) * 2: April reads offset 6, "30". February gains
// a day in a leap year, so month 2 of 2024 gives 29. Callers rule out months outside 1 to 12
// first.
int monthLength(int month, int year) {
    static const QString lengths = QStringLiteral("312831303130313130313031");
    const int days = lengths.mid((month - 1) * 2, 2).toInt();
    return month == 2 && QDate::isLeapYear(year) ? days + 1 : days;
}

QString twoDigits(const QString& part) {
    return part.rightJustified(2, u'0').right(2);
}

} // namespace

QString formatDate(const QDate& date, const DateFormat& format) {
    if (date.isNull())
        return {};
    const QString sep(format.separator);
    return date.toString(format.century ? QStringLiteral("dd%1MM%1yyyy").arg(sep)
                                        : QStringLiteral("dd%1MM%1yy").arg(sep));
}

QString emptyDateText(const DateFormat& format) {
    const QString sep(format.separator);
    return QStringLiteral("00") + sep + QStringLiteral("00") + sep +
           (format.century ? QStringLiteral("0000") : QStringLiteral("00"));
}

QString dateEditMask(const DateFormat& format, QChar baseChar) {
    const QString sep(format.separator);
    return QStringLiteral("00") + sep + QStringLiteral("00") + sep +
           (format.century ? QStringLiteral("0000") : QStringLiteral("00")) + u';' + baseChar;
}

QString normalizeDateText(const QString& text, const DateFormat& format, const QDate& today) {
    const QChar sep = format.separator;
    QString kept;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == sep)
            kept += c;
    // Two extra separators guarantee the three parts read below: "5" becomes "5//" and ends as
    // "05/00/0000".
    kept += sep;
    kept += sep;
    const QStringList parts = kept.split(sep);

    QString year = parts[2];
    if (year.isEmpty()) {
        year = QStringLiteral("0000");
    } else if (year.size() < 4) {
        // With today in 2025, "26" becomes "2026" and "7" becomes "2027"; with overCentury 50,
        // "75" takes its digits from 1925 and becomes "1975".
        int reference = today.year();
        if (format.overCentury != 0 && year.size() < 3 && year.toInt() > format.overCentury)
            reference -= 100;
        year = QStringLiteral("%1").arg(reference, 4, 10, QChar(u'0')).left(4 - year.size()) + year;
    }
    return twoDigits(parts[0]) + sep + twoDigits(parts[1]) + sep + year;
}

bool isBlankDateText(const QString& normalized) {
    for (const QChar c : normalized)
        if (c >= u'1' && c <= u'9')
            return false;
    return true;
}

bool isPossibleDateText(const QString& normalized) {
    const DateParts p = partsOf(normalized);
    return p.day != 0 && p.month != 0 && p.year != 0 && p.month <= 12 &&
           p.day <= monthLength(p.month, p.year);
}

QDate dateFromText(const QString& normalized) {
    if (isBlankDateText(normalized) || !isPossibleDateText(normalized))
        return {};
    const DateParts p = partsOf(normalized);
    return QDate(p.year, p.month, p.day);
}

QDate completeDate(const QString& normalized, const QDate& today) {
    DateParts p = partsOf(normalized);
    // Year, then month, then day, as the month's length depends on the first two: "00/02/0000" on
    // 31 January 2025 gives 28 February 2025.
    if (p.year == 0)
        p.year = today.year();
    if (p.month == 0)
        p.month = today.month();
    if (p.month > 12)
        return {};
    if (p.day == 0)
        p.day = qMin(today.day(), monthLength(p.month, p.year));
    if (p.day > monthLength(p.month, p.year))
        return {};
    return QDate(p.year, p.month, p.day);
}

} // namespace zuvera::controls
