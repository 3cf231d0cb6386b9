/*
 * Carries one day's entry from the calendar into a DayState and back. PrepareDayState has to run
 * first, since BuildDayRecord and SaveDayEntry take month and day from the state. Saving writes
 * the record, keeps its lead days as the next proposal and then ages the calendar.
 */
#include "calendar/day_entry.h"

#include <QFileInfo>
#include <algorithm>

#include "calendar/calendar_store.h"
#include "calendar/german_dates.h"
#include "platform/core/clock.h"
#include "platform/core/locked_file_update.h"
#include "settings/settings_store.h"

namespace werkbank::calendar {

void PrepareDayState(DayState& state, int month, int day, const QString& text) {
  state.month = month;
  state.section = MonthSectionName(month);
  state.day = QString::number(day);
  state.text = text;
  const QString record = ReadCalendarEntry(month, day);
  // For a day without a record, the flags and lead days stay as the caller set them.
  if (record.trimmed().isEmpty()) return;
  state.removal = record.left(1);
  state.reminder = record.mid(1, 1);
  state.leadDays = record.mid(14, 2).trimmed();
}

// Reads digits after leading blanks up to the first other character: " 12x" is 12, an empty text
// 0. Holding the sum at 100 keeps long input from overflowing: "250" goes 2, 25, 100 and ends as
// 99.
int LeadDaysValue(const QString& text) {
  int value = 0;
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min(100, value * 10 + (text[i].unicode() - u'0'));
  return std::min(value, 99);
}

QString LeadDaysField(const QString& text) { return QStringLiteral("%1").arg(LeadDaysValue(text), 2); }

// Only the sign of step counts. At 0 and 99 the value stays put, as does one of 100 or more.
int SpinClick(int value, int step) {
  if (step > 0 && value < 99) return value + 1;
  if (step < 0 && value > 0 && value < 100) return value - 1;
  return value;
}

// Unlike SpinClick it adds the whole step: 97 and 5 give 99.
int SpinTick(int value, int step) {
  if (value >= 100) return value;
  return std::clamp(value + step, 0, 99);
}

QString BuildDayRecord(const DayState& state, const DayInput& input) {
  // Writing an empty record removes the day's entry, so clearing the text deletes it.
  if (input.text.trimmed().isEmpty()) return {};
  const QDate today = platform::Today();
  const int day = state.day.toInt();
  const long long entryNumber = static_cast<long long>(today.year()) * 10000 + state.month * 100 + day;
  // A one-time entry for 3 January made on 10 March 2025 gets 2026, as 20250103 is below 20250310.
  // A yearly one keeps the current year here.
  const int year = input.oneTime && entryNumber < DateNumber(today) ? today.year() + 1 : today.year();
  return FormatCalendarEntry(input.oneTime, input.reminder, day, state.month, LeadDaysValue(input.leadDays), year,
                             input.text);
}

std::optional<QString> SaveDayEntry(DayState& state, const DayInput& input) {
  const int day = state.day.toInt();
  const QString record = BuildDayRecord(state, input);
  if (!WriteCalendarEntry(state.month, day, record)) {
    const QString file = QFileInfo(SettingsFilePath(kCalendarSettings)).fileName();
    return platform::IsReadOnlyFile(SettingsFilePath(kCalendarSettings))
               ? QStringLiteral("Die Datei %1 ist schreibgeschützt.").arg(file)
               : QStringLiteral("Die Datei %1 oder ihr Ordner kann nicht beschrieben werden.").arg(file);
  }
  if (!record.isEmpty()) {
    state.leadDays = LeadDaysField(input.leadDays);
    // Only the proposal for the next entry's lead days: the entry itself is in the calendar,
    // and asking the user about a lost proposal would read as if the entry were lost.
    [[maybe_unused]] const bool proposed =
        WriteSetting(kWerkbankSettings, QStringLiteral("Kalender"), QStringLiteral("Tage"), state.leadDays);
  }
  // Has to follow the write: a yearly entry saved for a day already past gets its next year here.
  AgeCalendarEntries();
  return std::nullopt;
}

}  // namespace werkbank::calendar
