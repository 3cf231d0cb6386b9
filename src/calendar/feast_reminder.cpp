/*
 * Lists the feasts of the coming days as text lines, if the setting asks for them. It gathers the
 * feasts of each year the period touches, movable and fixed, sorts them by date and keeps those
 * inside the period.
 */
#include "calendar/feast_reminder.h"

#include <QList>
#include <algorithm>
#include <utility>

#include "calendar/feast_days.h"
#include "calendar/german_dates.h"
#include "settings/settings_store.h"

namespace werkbank::calendar {
namespace {

// Today counts as one of these days, so the last day is six days on.
constexpr int kDaysAhead = 7;

struct FixedFeast {
  int month;
  int day;
  const char16_t* name;
};
constexpr FixedFeast kFixedFeasts[] = {{1, 1, u"Neujahr"},
                                       {5, 1, u"Tag der Arbeit"},
                                       {10, 3, u"Tag der Deutschen Einheit"},
                                       {12, 25, u"1. Weihnachtstag"},
                                       {12, 26, u"2. Weihnachtstag"}};

}  // namespace

QStringList FeastReminderLines(const QDate& today) {
  if (ReadSetting(kCalendarSettings, QStringLiteral("Start"), QStringLiteral("Feiertage"), QStringLiteral("0")) != u"1")
    return {};
  const QDate last = today.addDays(kDaysAhead - 1);
  QList<std::pair<QDate, QString>> feasts;
  // The period can cross New Year: from 28 December 2024 it runs to 3 January 2025, and Neujahr is
  // found only because 2025 is gathered too.
  for (int year = today.year(); year <= last.year(); ++year) {
    // Outside the table's years the movable feasts are left out, while the fixed ones are still
    // listed.
    if (year >= kFirstFeastYear && year <= kLastFeastYear) {
      const auto dates = FeastDates(year);
      for (size_t n = 0; n < dates.size(); ++n) {
        QString name = QString::fromUtf16(kFeastDays[n].name);
        // The names are the labels of the feast-day table, whose colon does not belong in a
        // reminder line.
        if (name.endsWith(u':')) name.chop(1);
        feasts.append({dates[n], name});
      }
    }
    for (const FixedFeast& feast : kFixedFeasts)
      feasts.append({QDate(year, feast.month, feast.day), QString::fromUtf16(feast.name)});
  }
  // Feasts on the same date keep the order in which they were gathered, the movable one first: on
  // 1 May 2008 Christi Himmelfahrt comes before Tag der Arbeit.
  std::stable_sort(feasts.begin(), feasts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList lines;
  for (const auto& [date, name] : feasts)
    if (date >= today && date <= last) lines.append(FormatDotted(date) + QStringLiteral("     ") + name);
  return lines;
}

}  // namespace werkbank::calendar
