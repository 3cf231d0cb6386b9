/*
 * Reads the columns of a day's record and works out from them and today's date whether its
 * reminder is due. ParseRecordColumns supplies the numbers, ScanMonthOf the month and year to look
 * at; DueDate fixes the day in that year with DayInYear and compares dates as eight-digit numbers.
 * Nothing is kept between calls.
 */
#include "calendar/calendar_rules.h"

namespace werkbank::calendar::rules {
namespace {

// Signs and blanks are refused, as is an empty text. Overflow is not checked: the callers pass at
// most four characters.
std::optional<int> Digits(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (const char16_t ch : text) {
    if (ch < u'0' || ch > u'9') return std::nullopt;
    value = value * 10 + (ch - u'0');
  }
  return value;
}

bool IsSpace(char16_t ch) {
  return (ch >= 0x09 && ch <= 0x0D) || ch == 0x20 || ch == 0x85 || ch == 0xA0 || ch == 0x1680 ||
         (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<RecordColumns> ParseRecordColumns(std::u16string_view record) {
  // The header counts columns from 1, the offsets here from 0: the year in columns 17-20 is
  // substr(16, 4).
  if (record.size() < 20 || record[4] != u'.' || record[7] != u'.') return std::nullopt;
  const auto day = Digits(record.substr(2, 2));
  const auto month = Digits(record.substr(5, 2));
  const auto year = Digits(record.substr(16, 4));
  const std::u16string_view lead = Trimmed(record.substr(14, 2));
  // Blank lead columns count as 0 days, and a right-aligned " 5" is 5.
  const auto leadDays = lead.empty() ? std::optional<int>(0) : Digits(lead);
  if (!day || !month || !year || !leadDays) return std::nullopt;
  return RecordColumns{record[0], record[1], *day, *month, *leadDays, *year};
}

long long DateNumber(const Date& date) {
  return static_cast<long long>(static_cast<int>(date.year())) * 10000 + static_cast<unsigned>(date.month()) * 100 +
         static_cast<unsigned>(date.day());
}

std::optional<Date> DayInYear(int year, int month, int day) {
  using namespace std::chrono;
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const std::chrono::year y{year};
  if (month == 2 && day == 29 && !y.is_leap()) return Date{y, February, std::chrono::day{28}};
  const Date date{y, std::chrono::month{static_cast<unsigned>(month)}, std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days such as 31 April, which pass the range check above.
  if (!date.ok()) return std::nullopt;
  return date;
}

ScanMonth ScanMonthOf(const Date& today, int n) {
  const int m = static_cast<int>(static_cast<unsigned>(today.month())) + n;
  const int year = static_cast<int>(today.year());
  // In November, n = 3 gives 14, which is February of the next year.
  return m > 12 ? ScanMonth{m - 12, year + 1} : ScanMonth{m, year};
}

std::optional<Date> DueDate(const RecordColumns& entry, int year, const Date& today) {
  if (!entry.Reminds()) return std::nullopt;
  const auto date = DayInYear(year, entry.month, entry.day);
  if (!date) return std::nullopt;
  // Counting in sys_days crosses month and year ends: 3 January 2025 with 5 lead days is due from
  // 29 December 2024, so 20241229 to 20250103.
  const Date first{std::chrono::sys_days(*date) - std::chrono::days(entry.leadDays)};
  const long long now = DateNumber(today);
  if (DateNumber(first) <= now && now <= DateNumber(*date)) return date;
  return std::nullopt;
}

}  // namespace werkbank::calendar::rules
