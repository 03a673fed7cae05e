#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The rules the date edits apply to what the user typed. They are free
// functions with the current date passed in, so that they can be checked
// for any "today".
namespace zuvera::controls {

struct DateFormat {
    QChar separator = u'/';
    bool century = true; // four-digit years, else two
    int overCentury = 0; // two-digit years above it belong to the previous century; 0: off
};

// "dd/mm/yyyy" (or "dd/mm/yy" without century) for a date, "" for the empty date.
QString formatDate(const QDate& date, const DateFormat& format);
// What DateText reads for the empty date: "00/00/0000".
QString emptyDateText(const DateFormat& format);
// The edit's input mask, e.g. "00/00/0000;_".
QString dateEditMask(const DateFormat& format, QChar baseChar);

// Keeps digits and separators and completes day, month and year to
// "dd/mm/yyyy"; a short year takes its leading digits from today's year (or
// the year a century before, under the overCentury rule).
QString normalizeDateText(const QString& text, const DateFormat& format, const QDate& today);
// A normalised text without any digit 1 to 9.
bool isBlankDateText(const QString& normalized);
// Day, month and year non-zero and the day within the month.
bool isPossibleDateText(const QString& normalized);
// The date of a normalised text; the empty (null) date when blank or impossible.
QDate dateFromText(const QString& normalized);
// The date of a text with parts left out: zero parts become today's (a day
// taken from today is cut to the month's length). A part the user typed is
// never changed: the null date when it cannot be one (a month above 12, a
// day past the month's end).
QDate completeDate(const QString& normalized, const QDate& today);

} // namespace zuvera::controls
