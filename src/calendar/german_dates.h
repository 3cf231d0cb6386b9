#pragma once

#include <QDate>
#include <QString>

namespace werkbank::calendar {

// "dd.mm.yyyy", the one date form of the calendar, and its reading (always day, month,
// year); an invalid date when the text is not such a date.
QString FormatDotted(const QDate& date);
QDate ParseDotted(const QString& text);

// The date as the eight-digit number year, month, day used for comparisons.
long long DateNumber(const QDate& date);

// The day of that month in that year; 29 February in a common year is 28 February, when a
// leap-day birthday is celebrated. Invalid for days that do not exist otherwise.
QDate DateInYear(int year, int month, int day);

}  // namespace werkbank::calendar
