#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "calendar/calendar_store.h"
#include "interchange/card_vcard.h"

namespace werkbank::interchange {

// One day's record of Kalender.INI.
struct DayRecord {
  int month = 0;
  int day = 0;
  QString record;
  friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

// Every day record of the calendar that this system can read, January to December.
QList<DayRecord> CalendarRecords(const calendar::CalendarDays& days);
// The same of Kalender.INI as it is now (nothing when it cannot be read).
QList<DayRecord> ReadCalendarRecords();

// The calendar as iCalendar: yearly entries as all-day events recurring every year,
// one-time entries as single all-day events, the text as summary, the lead days of a
// reminding entry as an alarm that many days before. With a range of years, the movable
// feasts of the feast-day table as single events too. `installation` makes the UIDs this
// installation's own: the same entry keeps its UID from one export to the next.
QByteArray CalendarToIcs(const QList<DayRecord>& records, const QString& installation, int feastsFrom = 0,
                         int feastsTo = -1);

// Events of an iCalendar file (or of a vCalendar 1.0 file) as day records, as of today:
// single events by the day they begin on here, and events recurring every year. What
// cannot be represented is left out and named in `skipped`; what came in with something
// left behind (a place, the days after the first, the end of a series, a title) is named
// in `notes`; a text longer than a record holds is cut and named in `cut`.
struct IcsRecords {
  QList<DayRecord> records;
  QStringList skipped;
  QStringList notes;
  QStringList cut;
  QStringList replaced;        // entries whose texts lost characters that Kalender.INI cannot hold
  int replacedCharacters = 0;  // how many: written as a plain letter or "?"
  QStringList problems;        // what the file itself lacked
  bool readable = true;        // false: not an iCalendar file at all
};
IcsRecords IcsToRecords(const QByteArray& ics, const QDate& today);

// Writes the records into Kalender.INI as one change, which lands whole or not at all. A day
// that holds an entry keeps it; the clash is named, unless the entry there is the same one
// (an import made again), which is only counted. Nothing existing is ever overwritten.
struct CalendarImport {
  int imported = 0;
  int present = 0;
  QStringList clashes;
  int error = 0;  // why nothing was written (an error number); 0 when it was
};
CalendarImport ImportRecords(const QList<DayRecord>& records);

// Birthdays as yearly reminding entries "Geburtstag Vorname Name" on the day's next time
// from today, with the lead days that the entry dialog offers.
QList<DayRecord> BirthdayRecords(const QList<CardBirthday>& birthdays, const QDate& today);
// What became of them, in German for the user.
QString BirthdaySummary(const CalendarImport& written);

// The German summary of an import for the user.
QString ImportSummary(const IcsRecords& read, const CalendarImport& written);

}  // namespace werkbank::interchange
