/*
 * Turns a month into a grid of 42 cells and gathers the stored texts that belong in it.
 * LayOutMonth works out which day stands in which cell, and FillMonthEntries takes that layout,
 * reads the record of each occupied cell and cuts it at fixed columns into a list line and a cell
 * text.
 */
#include "calendar/month_layout.h"

#include "calendar/calendar_store.h"

namespace werkbank::calendar {
namespace {

constexpr std::array<int, 12> kCommonYearDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  // Besides answering 0 for an impossible month, this keeps the table index below within 0 to 11.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kCommonYearDays[month - 1];
}

MonthLayout LayOutMonth(int year, int month, const QDate& today) {
  MonthLayout layout;
  layout.year = year;
  layout.month = month;
  layout.leapYear = IsLeapYear(year);
  layout.days = DaysInMonth(year, month);
  // A 1st on a Wednesday gives 3 % 7 = 3, and on a Sunday 7 % 7 = 0, the leftmost column.
  layout.firstColumn = QDate(year, month, 1).dayOfWeek() % 7;  // Qt counts Monday 1 .. Sunday 7
  for (int cell = 0; cell < kMonthCells; ++cell) {
    const int day = cell + 1 - layout.firstColumn;
    layout.dayOfCell[cell] = day >= 1 && day <= layout.days ? day : 0;
    if (layout.dayOfCell[cell] != 0 && today.year() == year && today.month() == month && today.day() == day)
      layout.todayCell = cell;
  }
  return layout;
}

QString MonthListLine(const QString& record) {
  // Columns 2 to 7 and 16 to 19 make the date, column 20 onwards the text; mid() past the end of a
  // short record gives an empty piece.
  return QStringLiteral("  ") + record.mid(2, 6) + record.mid(16, 4) + QStringLiteral("     ") + record.mid(20);
}

MonthEntries FillMonthEntries(const MonthLayout& layout) {
  MonthEntries entries;
  for (int cell = 0; cell < kMonthCells; ++cell) {
    const int day = layout.dayOfCell[cell];
    if (day == 0) continue;
    const QString record = ReadCalendarEntry(layout.month, day);
    if (record.trimmed().isEmpty()) continue;
    entries.listLines << MonthListLine(record);
    entries.cellTexts[cell] = record.mid(20);
  }
  if (layout.month == 2 && layout.days == 28) {
    const QString leapDay = ReadCalendarEntry(2, 29);
    if (!leapDay.trimmed().isEmpty()) entries.listLines << MonthListLine(leapDay);
  }
  return entries;
}

}  // namespace werkbank::calendar
