#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace werkbank::calendar {

inline constexpr int kMonthCells = 42;  // six weeks of seven days, Sunday first

// Divisible by 4 and not by 100, or divisible by 400.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The grid of one month: which day number stands in which cell (0: the cell is empty).
struct MonthLayout {
  int year = 0;
  int month = 0;
  bool leapYear = false;
  int days = 0;         // length of the month
  int firstColumn = 0;  // column of the 1st: Sunday 0 .. Saturday 6
  int todayCell = -1;   // index of today's number when the month is today's month, else -1
  std::array<int, kMonthCells> dayOfCell{};

  static bool SundayCell(int cell) { return cell % 7 == 0; }
};

MonthLayout LayOutMonth(int year, int month, const QDate& today);

// What the month's records put on screen: the list lines and the text under each day.
struct MonthEntries {
  QStringList listLines;
  std::array<QString, kMonthCells> cellTexts;
};

// The list line of a record: two blanks, its date with the year it holds, five blanks and
// its text.
QString MonthListLine(const QString& record);

// Reads the record of every day that has a cell. A leap-day record in a common year has no
// cell; it is listed after the 28th so that the user still sees that it exists.
MonthEntries FillMonthEntries(const MonthLayout& layout);

}  // namespace werkbank::calendar
