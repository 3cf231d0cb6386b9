#pragma once

#include <QDate>
#include <QString>

#include "calendar/calendar_rules.h"

namespace werkbank::calendar {

// "dd.mm.yyyy", the one date form of the calendar, and its reading (always day, month,
// year); an invalid date when the text is not such a date.
QString FormatDotted(const QDate& date);
QDate ParseDotted(const QString& text);

// The date as the eight-digit number year, month, day used for comparisons.
long long DateNumber(const QDate& date);

// rules::DayInYear as a QDate: invalid for days that do not exist.
QDate DateInYear(int year, int month, int day);

// A date between the calendar's rules and the program.
rules::Date ToRulesDate(const QDate& date);
QDate FromRulesDate(const rules::Date& date);

}  // namespace werkbank::calendar
