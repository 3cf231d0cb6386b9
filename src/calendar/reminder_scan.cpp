#include "calendar/reminder_scan.h"

#include "calendar/calendar_store.h"
#include "calendar/feast_reminder.h"
#include "calendar/german_dates.h"
#include "platform/clock.h"
#include "platform/german_text.h"

namespace werkbank::calendar {
namespace {

constexpr int kScanMonths = 5;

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
  const long long todayNumber = DateNumber(today);
  for (int m = today.month(); m < today.month() + kScanMonths; ++m) {
    const int month = m > 12 ? m - 12 : m;
    const int year = m > 12 ? today.year() + 1 : today.year();
    for (int key = 1; key <= 31; ++key) {
      const QString record = ReadCalendarEntry(month, key);
      if (record.trimmed().isEmpty() || record.size() < 2 || record[1] != u'X') continue;
      const auto entry = CalendarEntry::Parse(record);
      if (!entry) continue;
      const QDate date = DateInYear(year, entry->month, entry->day);
      if (!date.isValid()) continue;
      const long long firstReminder = DateNumber(date.addDays(-entry->leadDays));
      if (firstReminder <= todayNumber && todayNumber <= DateNumber(date))
        lines << FormatDotted(date) + QStringLiteral("     ") + entry->text;
    }
  }
  // Feasts come after the user's own entries, and only for those who asked for them.
  return lines + FeastReminderLines(today);
}

QString ReminderCaption(const QDate& today) { return QStringLiteral(" Heutiges Datum:   ") + LongDate(today, true); }

QString NextAppointmentSummary(const QString& listLine, const QDate& today) {
  const QDate date = ParseDotted(listLine.left(10));
  if (!date.isValid()) return {};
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
