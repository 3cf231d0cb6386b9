#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

namespace werkbank::platform {

// The suite speaks German whatever the desktop's language: weekday and month names come
// from here, never from the system locale.
QString GermanWeekdayName(int dayOfWeek);      // 1 = "Montag" .. 7 = "Sonntag"; empty otherwise
QString GermanWeekdayName(const QDate& date);  // empty for an invalid date
QString GermanMonthName(int month);            // "Januar" .. "Dezember"; empty outside 1..12
QString GermanShortMonthName(int month);       // "Jan" .. "Dez", March as "Mrz"

// Fixed-width fields are padded with blanks on the right; this is the text without them.
QStringView RightTrimmed(QStringView text);
QByteArrayView RightTrimmed(QByteArrayView bytes);
// Without blanks at either end; tabs, line breaks and non-breaking spaces are the text's own.
QStringView BlankTrimmed(QStringView text);

}  // namespace werkbank::platform
