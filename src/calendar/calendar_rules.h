#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string_view>

// The rules of ageing and of the reminder on a day's record, without Qt: termin decides
// with them whether there is anything to do before it loads a Qt library, and the calendar
// store and the reminder scan apply the same rules.

namespace werkbank::calendar::rules {

using Date = std::chrono::year_month_day;

// Ageing visits the keys 1 up to these bounds: February's 29 in every year, November's 31.
inline constexpr std::array<int, 12> kAgeingBounds = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 31, 31};
// The reminder reads keys 1 to 31 of the current month and the four after it.
inline constexpr int kScanMonths = 5;
inline constexpr int kScanDays = 31;

// The columns of a day's record that the rules read:
//   1 removal flag "J" (one-time) / "N" (yearly)   2 reminder flag "X" (on) / "Y" (off)
//   3-8 "dd.mm."   9-14 first reminder day "dd.mm."   15-16 lead days, right-aligned
//   17-20 year of the next occurrence   21.. the text
struct RecordColumns {
  char16_t removal = 0;
  char16_t reminder = 0;
  int day = 0;
  int month = 0;
  int leadDays = 0;
  int year = 0;

  bool OneTime() const { return removal == u'J'; }
  bool Reminds() const { return reminder == u'X'; }
  // The eight-digit number year, month, day of the next occurrence.
  long long Number() const { return static_cast<long long>(year) * 10000 + month * 100 + day; }
};

// Nothing for records this system never writes: shorter than 20 characters, or other than
// digits in the day, month, lead-day or year columns. Such hand-edited records are left
// alone by ageing and skipped by the reminder.
std::optional<RecordColumns> ParseRecordColumns(std::u16string_view record);

// The date as the eight-digit number year, month, day used for comparisons.
long long DateNumber(const Date& date);

// The day of that month in that year; 29 February in a common year is 28 February, when a
// leap-day birthday is celebrated. Nothing for days that do not exist otherwise.
std::optional<Date> DayInYear(int year, int month, int day);

// Ageing takes an entry once its date is past; an entry dated today survives today.
inline bool IsPast(const RecordColumns& entry, const Date& today) { return entry.Number() < DateNumber(today); }

// The month and year the scan reads for its n-th month (0 .. kScanMonths - 1): January to
// April of next year stand for months 13 to 16.
struct ScanMonth {
  int month;
  int year;
};
ScanMonth ScanMonthOf(const Date& today, int n);

// The entry's day in the scanned year when its reminder is on and its reminder period
// (the lead days before the day, and the day itself) holds today.
std::optional<Date> DueDate(const RecordColumns& entry, int year, const Date& today);

}  // namespace werkbank::calendar::rules
