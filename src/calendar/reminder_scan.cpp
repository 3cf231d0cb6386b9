/*
 * Finds the appointments that are due and words them for display. ScanDueEntries goes through the
 * months of the window day by day, parses the stored records and lets rules::DueDate decide
 * whether an entry yields a line. NextAppointmentSummary later takes such a line apart again: it
 * reads the date back from the first ten characters, so the line format binds the two functions
 * together.
 */
#include "calendar/reminder_scan.h"

#include "calendar/calendar_store.h"
#include "calendar/feast_reminder.h"
#include "calendar/german_dates.h"
#include "platform/core/clock.h"
#include "platform/core/german_text.h"

namespace werkbank::calendar {
namespace {

// "dddd, dd.mmm.yyyy" and, for the caption, "dddd,  dd.mmm. yyyy".
QString LongDate(const QDate& date, bool captionForm) {
  const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
  const QString month = platform::GermanShortMonthName(date.month());
  const QString year = QString::number(date.year());
  if (captionForm)
    return platform::GermanWeekdayName(date) + QStringLiteral(",  ") + day + u'.' + month + QStringLiteral(". ") + year;
  return platform::GermanWeekdayName(date) + QStringLiteral(", ") + day + u'.' + month + u'.' + year;
}

}  // namespace

QStringList ScanDueEntries(const QDate& today) {
  QStringList lines;
  const rules::Date todayDate = ToRulesDate(today);
  for (int n = 0; n < rules::kScanMonths; ++n) {
    const auto [month, year] = rules::ScanMonthOf(todayDate, n);
    // The bound is the same for all months; a key whose record does not parse as an entry is
    // passed over.
    for (int key = 1; key <= rules::kScanDays; ++key) {
      const auto entry = CalendarEntry::Parse(ReadCalendarEntry(month, key));
      if (!entry) continue;
      if (const auto date = rules::DueDate(*entry, year, todayDate))
        lines << FormatDotted(FromRulesDate(*date)) + QStringLiteral("     ") + entry->text;
    }
  }
  // Feasts come after the user's own entries, and only for those who asked for them.
  return lines + FeastReminderLines(today);
}

QString ReminderCaption(const QDate& today) { return QStringLiteral(" Heutiges Datum:   ") + LongDate(today, true); }

QString NextAppointmentSummary(const QString& listLine, const QDate& today) {
  // Ten characters are the length of "dd.mm.yyyy"; a line that does not begin with a date gives an
  // empty summary.
  const QDate date = ParseDotted(listLine.left(10));
  if (!date.isValid()) return {};
  // Counted in calendar days, so the turn of the year needs no special case: from 30 December to 1
  // January is 2, "Übermorgen".
  const qint64 days = today.daysTo(date);
  const QString weekday = LongDate(date, false);
  QString when;
  if (days == 0)
    when = QStringLiteral(" nächster Termin:       Heute           ( ");
  else if (days == 1)
    when = QStringLiteral(" nächster Termin:       Morgen          ( ");
  else if (days == 2)
    when = QStringLiteral(" nächster Termin:       Übermorgen           ( ");
  else
    when = QStringLiteral(" nächster Termin:    in   %1 Tagen !            ( ").arg(days);
  return when + weekday + QStringLiteral(") ");
}

}  // namespace werkbank::calendar
