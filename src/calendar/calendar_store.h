#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "calendar/calendar_rules.h"
#include "settings/ini_text.h"

namespace werkbank::calendar {

// "Januar" .. "Dezember": the section of a month in Kalender.INI; empty outside 1..12.
QString MonthSectionName(int month);

// The record of a day (the empty text when the day has none).
QString ReadCalendarEntry(int month, int day);
// Writing the empty text removes the entry; the key stays in the file. False when the
// calendar file could not be written; it is then as it was.
[[nodiscard]] bool WriteCalendarEntry(int month, int day, const QString& value);

// The day records of Kalender.INI held as its text, for reading or changing many days at
// once: what ReadCalendarEntry and WriteCalendarEntry do to the file, done to the text.
class CalendarDays {
 public:
  explicit CalendarDays(QByteArray content = {}) : content_(std::move(content)) {}
  // Moved, the content keeps its bytes where they are, and the index into them stays good.
  CalendarDays(CalendarDays&&) = default;
  CalendarDays& operator=(CalendarDays&&) = default;

  QString Read(int month, int day) const;
  void Write(int month, int day, const QString& value);
  const QByteArray& Content() const { return content_; }

 private:
  QByteArray content_;
  mutable std::optional<settings::IniIndex> index_;  // into content_, made at the first read
};

// The calendar as it is now (empty when there is no Kalender.INI); the error number when
// the file is there but cannot be read, 0 when it was read.
int ReadCalendar(CalendarDays& days);
// One change of the whole calendar: the edit gets the calendar as it is, with Kalender.INI
// locked against every other writer until the change is in place, and all of its writes
// land or none does. 0 when they landed, otherwise the error number (see UpdateFileLocked).
int UpdateCalendar(const std::function<void(CalendarDays& days)>& edit);

// One day's record, column for column (see rules::RecordColumns), with its texts.
struct CalendarEntry : rules::RecordColumns {
  QString firstReminder;  // columns 9-14 as stored; nobody reads them
  QString text;

  // Nothing for the records rules::ParseRecordColumns refuses.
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
