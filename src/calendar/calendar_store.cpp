/*
 * Stores the calendar in a settings file with a section for each month and a key for each day.
 * ReadCalendarEntry and WriteCalendarEntry handle one day through the settings store; CalendarDays
 * works on the whole text, which ReadCalendar loads and UpdateCalendar changes under a lock.
 * CalendarEntry::Parse and FormatCalendarEntry convert between a record and its fields.
 * AgeCalendarEntries goes day by day and so may have written some days when a later write fails.
 */
#include "calendar/calendar_store.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "calendar/german_dates.h"
#include "platform/core/clock.h"
#include "platform/core/german_text.h"
#include "platform/core/locked_file_update.h"
#include "platform/core/read_whole_file.h"
#include "settings/ini_text.h"
#include "settings/settings_store.h"

namespace werkbank::calendar {
namespace {

// Built once: ageing and the scan name the file and a day with each of their hundreds of
// reads.
const QString& CalendarFile() {
  static const QString name = QString::fromLatin1(kCalendarSettings);
  return name;
}

// Days 1 to 31 come from a table built at the first call, with "1" at index 0; any other number
// gets its key made on the spot.
QString DayKey(int day) {
  static const std::array<QString, 31> keys = [] {
    std::array<QString, 31> all;
    for (int d = 1; d <= 31; ++d) all[d - 1] = QString::number(d);
    return all;
  }();
  return day >= 1 && day <= 31 ? keys[day - 1] : QString::number(day);
}

// As the settings store bounds its files: a larger Kalender.INI is damaged.
constexpr qint64 kLargestCalendarFile = 16 * 1024 * 1024;

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

}  // namespace

QString MonthSectionName(int month) { return platform::GermanMonthName(month); }

QString ReadCalendarEntry(int month, int day) {
  return ReadSetting(CalendarFile(), MonthSectionName(month), DayKey(day), QString());
}

bool WriteCalendarEntry(int month, int day, const QString& value) {
  return WriteSetting(CalendarFile(), MonthSectionName(month), DayKey(day), value);
}

QString CalendarDays::Read(int month, int day) const {
  if (!index_) index_.emplace(content_);
  return index_->Lookup(MonthSectionName(month), DayKey(day)).value_or(QString());
}

void CalendarDays::Write(int month, int day, const QString& value) {
  // The index points into the text about to be replaced, so it has to go. The next Read builds a
  // new one, which makes alternating reads and writes dearer than reading first and writing
  // afterwards.
  index_.reset();
  content_ = settings::IniAssign(content_, MonthSectionName(month), DayKey(day), value);
}

int ReadCalendar(CalendarDays& days) {
  platform::WholeFile file = platform::ReadWholeFile(SettingsFilePath(CalendarFile()), kLargestCalendarFile);
  // A missing file counts as an empty calendar. On any other error days stays as the caller passed
  // it.
  if (file.error != 0 && file.error != ENOENT) return file.error;
  days = CalendarDays(std::move(file.content));
  return 0;
}

int UpdateCalendar(const std::function<void(CalendarDays& days)>& edit) {
  int error = 0;
  const bool updated = platform::UpdateFileLocked(
      SettingsFilePath(CalendarFile()), kLargestCalendarFile,
      [&edit](const QByteArray& current) {
        CalendarDays days(current);
        edit(days);
        // The lambda returns a copy by value, so the text outlives days.
        return days.Content();
      },
      &error);
  return updated ? 0 : error;
}

std::optional<CalendarEntry> CalendarEntry::Parse(const QString& record) {
  const auto columns = rules::ParseRecordColumns(
      {reinterpret_cast<const char16_t*>(record.constData()), static_cast<std::size_t>(record.size())});
  if (!columns) return std::nullopt;
  // Parsing has made sure of 20 characters; a record of just that length gets an empty text.
  return CalendarEntry{*columns, record.mid(8, 6), record.mid(20)};
}

QString FormatCalendarEntry(bool oneTime, bool reminder, int day, int month, int leadDays, int year,
                            const QString& text) {
  const int lead = std::clamp(leadDays, 0, 99);
  QDate first = DateInYear(platform::Today().year(), month, day);
  first = first.isValid() ? first.addDays(-lead) : first;
  // Without a valid date the six columns are still filled, so the lead days and the year keep
  // their places.
  const QString firstText =
      first.isValid() ? TwoDigits(first.day()) + u'.' + TwoDigits(first.month()) + u'.' : QStringLiteral("00.00.");
  // For 3 January, one-time, reminder on, 5 lead days and year 2025, written in 2025, this gives
  // "JX03.01.29.12. 52025" and then the text. The widths only pad and never cut, so a three-digit
  // day would shift every column behind it.
  return QString(oneTime ? u'J' : u'N') + QString(reminder ? u'X' : u'Y') + TwoDigits(day) + u'.' + TwoDigits(month) +
         u'.' + firstText + QStringLiteral("%1").arg(lead, 2) + QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')) +
         text;
}

bool CalendarSwitchOn(int number) {
  const QString defaultValue = number == 3 ? QStringLiteral("0") : QStringLiteral("1");
  // Only the exact value "1" means on; any other stored text means off.
  return ReadSetting(CalendarFile(), QStringLiteral("Start"), QStringLiteral("Start%1").arg(number), defaultValue) ==
         u"1";
}

void AgeCalendarEntries() {
  const QDate today = platform::Today();
  const rules::Date todayDate = ToRulesDate(today);
  const QString nextYear = QStringLiteral("%1").arg(today.year() + 1, 4, 10, QChar(u'0'));
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= rules::kAgeingBounds[month - 1]; ++day) {
      const QString record = ReadCalendarEntry(month, day);
      if (record.trimmed().isEmpty()) continue;
      const auto entry = CalendarEntry::Parse(record);
      if (!entry || !rules::IsPast(*entry, todayDate)) continue;
      QString aged;  // a past one-time entry goes
      if (!entry->OneTime()) {
        aged = record;
        // Four characters replace four, so the text behind the year stays in place. Columns 9-14
        // keep their old date.
        aged.replace(16, 4, nextYear);
      }
      // Ageing works unseen: a calendar it cannot write stays as it is and is aged at the
      // next start; trying the other days would only fail the same way.
      if (!WriteCalendarEntry(month, day, aged)) return;
    }
  }
}

}  // namespace werkbank::calendar
