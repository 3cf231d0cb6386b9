#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

namespace werkbank::calendar {

// "Januar" .. "Dezember": the section of a month in Kalender.INI; empty outside 1..12.
QString MonthSectionName(int month);

// The record of a day (the empty text when the day has none).
QString ReadCalendarEntry(int month, int day);
// Writing the empty text removes the entry; the key stays in the file.
void WriteCalendarEntry(int month, int day, const QString& value);

// One day's record, column for column:
//   1 removal flag "J" (one-time) / "N" (yearly)   2 reminder flag "X" (on) / "Y" (off)
//   3-8 "dd.mm."   9-14 first reminder day "dd.mm."   15-16 lead days, right-aligned
//   17-20 year of the next occurrence   21.. the text
struct CalendarEntry {
  QChar removal;
  QChar reminder;
  int day = 0;
  int month = 0;
  QString firstReminder;  // columns 9-14 as stored; nobody reads them
  int leadDays = 0;
  int year = 0;
  QString text;

  bool OneTime() const { return removal == u'J'; }
  bool Reminds() const { return reminder == u'X'; }
  // The eight-digit number year, month, day of the next occurrence.
  long long Number() const { return static_cast<long long>(year) * 10000 + month * 100 + day; }

  // Nothing for records this system never writes: shorter than 20 characters, or other
  // than digits in the day, month, lead-day or year columns. Such hand-edited records are
  // left alone by ageing and skipped by the reminder.
  static std::optional<CalendarEntry> Parse(const QString& record);
};

// Builds a record. Columns 9-14 hold the entry's date in the current year minus the lead
// days. Lead days outside 0..99 are held to that range, so the record keeps its columns.
QString FormatCalendarEntry(bool oneTime, bool reminder, int day, int month, int leadDays, int year,
                            const QString& text);

// The calendar switches of "Kalender"/"Start": "Start1" (termin at log-on, default on),
// "Start2" (calendar window opens, default on), "Start3" (werkbank starts, default off).
bool CalendarSwitchOn(int number);

// Moves past yearly entries to next year and removes past one-time entries, reading every
// day key up to each month's fixed bound through the settings store.
void AgeCalendarEntries();

}  // namespace werkbank::calendar
