/*
 * Works out Easter Sunday with whole numbers only and places the movable feasts at fixed distances
 * from it. A mistake in EasterSunday would therefore shift every feast.
 */
#include "calendar/feast_days.h"

namespace werkbank::calendar {

QDate EasterSunday(int year) {
  const int k = year / 100;
  const int p = (13 + 8 * k) / 25;
  const int q = k / 4;
  const int m = (15 - p + k - q) % 30;
  const int n = (4 + k - q) % 7;
  const int a = year % 19;
  const int b = year % 4;
  const int c = year % 7;
  const int d = (19 * a + m) % 30;
  const int e = (2 * b + 4 * c + 6 * d + n) % 7;
  // For 2024, d is 4 and e is 5, so april is 0 and the date is taken from March: 22 + 9 gives 31
  // March.
  int april = d + e - 9;
  if (april < 1) return QDate(year, 3, 22 + d + e);
  // In 1981, d is 29 and e is 6, which gives 26 and is moved a week earlier to 19 April.
  if (april == 26) april = 19;
  if (april == 25 && d == 28 && (11 * m + 11) % 30 < 19) april = 18;
  return QDate(year, 4, april);
}

std::array<QDate, 7> FeastDates(int year) {
  const QDate easter = EasterSunday(year);
  std::array<QDate, 7> dates;
  for (std::size_t i = 0; i < kFeastDays.size(); ++i) dates[i] = easter.addDays(kFeastDays[i].daysAfterEaster);
  return dates;
}

int StepFeastYear(int year, int step, int calendarYear) {
  // A step up from 2078 leads to the calendar's year, not round to 1900.
  const int next = year + step;
  return next < kFirstFeastYear || next > kLastFeastYear ? calendarYear : next;
}

}  // namespace werkbank::calendar
