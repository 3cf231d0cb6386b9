/*
 * Converts dates between QDate, the dotted German text, a number that sorts by date, and the type
 * the calendar's rules use. An invalid QDate stands for a failed conversion, so callers check
 * isValid() instead of an error value.
 */
#include "calendar/german_dates.h"

namespace werkbank::calendar {
QString FormatDotted(const QDate& date) {
  return QStringLiteral("%1.%2.%3")
      .arg(date.day(), 2, 10, QChar(u'0'))
      .arg(date.month(), 2, 10, QChar(u'0'))
      .arg(date.year(), 4, 10, QChar(u'0'));
}

QDate ParseDotted(const QString& text) {
  // The fixed length and the two dots settle where the parts stand, so "1.2.2024" without its
  // zeros is refused.
  if (text.size() != 10 || text[2] != u'.' || text[5] != u'.') return {};
  bool okDay = false;
  bool okMonth = false;
  bool okYear = false;
  const int day = text.left(2).toInt(&okDay);
  const int month = text.mid(3, 2).toInt(&okMonth);
  const int year = text.mid(6, 4).toInt(&okYear);
  if (!okDay || !okMonth || !okYear) return {};
  // A day that does not exist, such as 30.02.2024, gives an invalid date too, the same answer as
  // for malformed text.
  return QDate(year, month, day);
}

// 31 March 2024 becomes 20240331. Comparing such numbers compares the dates, but their difference
// is not a count of days.
long long DateNumber(const QDate& date) {
  return static_cast<long long>(date.year()) * 10000 + date.month() * 100 + date.day();
}

QDate DateInYear(int year, int month, int day) {
  const auto date = rules::DayInYear(year, month, day);
  return date ? FromRulesDate(*date) : QDate();
}

// No check is made here: an invalid QDate has month 0 and day 0, and these are passed on.
rules::Date ToRulesDate(const QDate& date) {
  return rules::Date{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
                     std::chrono::day{static_cast<unsigned>(date.day())}};
}

// The chrono month and day convert explicitly to unsigned, hence the two casts in a row.
QDate FromRulesDate(const rules::Date& date) {
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

}  // namespace werkbank::calendar
