#include "calendar/month_layout.h"

#include <gtest/gtest.h>

#include "calendar/calendar_fixture.h"

using namespace werkbank;
using namespace werkbank::calendar;
using werkbank::testing::CalendarTest;

namespace {

// Cell numbers as the window names them: Feld1 .. Feld42.
int CellOfDay(const MonthLayout& layout, int day) {
  for (int cell = 0; cell < kMonthCells; ++cell)
    if (layout.dayOfCell[cell] == day) return cell + 1;
  return 0;
}

}  // namespace

TEST(MonthLayoutTest, PutsTheFirstUnderItsWeekdayAndTheLastWhereTheMonthEnds) {
  struct Case {
    int year, month;
    int cellOfFirst;  // Feld n of the 1st
    int cellOfLast;   // Feld n of the last day
    int days;
    bool leap;
  };
  const Case cases[] = {
      {2026, 3, 1, 31, 31, false},  // starts on a Sunday
      {2026, 2, 1, 28, 28, false},  // starts on a Sunday and fills exactly four weeks
      {2026, 8, 7, 37, 31, false},  // starts on a Saturday: the sixth row is needed
      {2026, 5, 6, 36, 31, false},  // 31 days from a Friday reach the sixth row too
      {2028, 1, 7, 37, 31, true},   // Saturday in a leap year
      {2028, 2, 3, 31, 29, true},   // February of a leap year
      {2027, 2, 2, 29, 28, false},  // February of a common year
      {2000, 2, 3, 31, 29, true},   // divisible by 400: a leap year
      {1900, 2, 5, 32, 28, false},  // divisible by 100 only: a common year
      {2025, 6, 1, 30, 30, false},
  };
  for (const Case& c : cases) {
    const MonthLayout layout = LayOutMonth(c.year, c.month, QDate(2026, 12, 20));
    const QString where = QStringLiteral("%1-%2").arg(c.year).arg(c.month);
    EXPECT_EQ(CellOfDay(layout, 1), c.cellOfFirst) << qPrintable(where);
    EXPECT_EQ(CellOfDay(layout, c.days), c.cellOfLast) << qPrintable(where);
    EXPECT_EQ(layout.days, c.days) << qPrintable(where);
    EXPECT_EQ(layout.leapYear, c.leap) << qPrintable(where);
    EXPECT_EQ(CellOfDay(layout, c.days + 1), 0) << qPrintable(where);
    // Every cell before the 1st and after the last day is empty, and the days run on.
    for (int cell = 0; cell < kMonthCells; ++cell) {
      const int expected = cell + 2 - c.cellOfFirst;
      EXPECT_EQ(layout.dayOfCell[cell], expected >= 1 && expected <= c.days ? expected : 0)
          << qPrintable(where) << " Feld" << cell + 1;
    }
  }
}

TEST(MonthLayoutTest, MarksTodayOnlyInTodaysMonth) {
  const QDate today(2026, 12, 17);
  EXPECT_EQ(LayOutMonth(2026, 12, today).todayCell, 18);  // Thursday of the third week: Feld19
  EXPECT_EQ(LayOutMonth(2026, 11, today).todayCell, -1);
  EXPECT_EQ(LayOutMonth(2025, 12, today).todayCell, -1);
}

using MonthEntriesTest = CalendarTest;

TEST_F(MonthEntriesTest, ListsTheMonthsRecordsWithTheYearTheyHold) {
  Put(12, 3, "NX03.12.25.11. 82027Geburtstag Anna");
  Put(12, 24, "JY24.12.16.12. 82026Heiligabend");
  Put(12, 25, "   ");  // a removed entry with blanks left in it
  Put(11, 24, "JX24.11.16.11. 82026Im November");
  const MonthEntries entries = FillMonthEntries(LayOutMonth(2026, 12, QDate(2026, 12, 20)));
  EXPECT_EQ(entries.listLines, (QStringList{"  03.12.2027     Geburtstag Anna", "  24.12.2026     Heiligabend"}));
  // 1 December 2026 is a Tuesday: the 3rd is Feld5, the 24th Feld26.
  for (int cell = 0; cell < kMonthCells; ++cell) {
    const QString expected = cell == 4 ? "Geburtstag Anna" : cell == 25 ? "Heiligabend" : "";
    EXPECT_EQ(entries.cellTexts[cell], expected) << "Text" << cell + 1;
  }
}

TEST_F(MonthEntriesTest, ALeapDayRecordInACommonYearIsListedButHasNoBox) {
  Put(2, 28, "NX28.02.20.02. 82027Am 28.");
  Put(2, 29, "NX29.02.21.02. 82027Schalttagskind");
  const MonthEntries common = FillMonthEntries(LayOutMonth(2027, 2, QDate(2027, 1, 10)));
  EXPECT_EQ(common.listLines, (QStringList{"  28.02.2027     Am 28.", "  29.02.2027     Schalttagskind"}));
  EXPECT_EQ(std::count(common.cellTexts.begin(), common.cellTexts.end(), QString("Schalttagskind")), 0);
  EXPECT_EQ(common.cellTexts[28], "Am 28.");  // 1 February 2027 is a Monday: the 28th is Feld29

  const MonthEntries leap = FillMonthEntries(LayOutMonth(2028, 2, QDate(2028, 1, 10)));
  EXPECT_EQ(leap.listLines.size(), 2);
  EXPECT_EQ(leap.cellTexts[30], "Schalttagskind");  // 1 February 2028 is a Tuesday: the 29th is Feld31
}

TEST_F(MonthEntriesTest, HandEditedShortRecordsShowWhatTheyHold) {
  Put(12, 5, "JX05.12");
  const MonthEntries entries = FillMonthEntries(LayOutMonth(2026, 12, QDate(2026, 12, 20)));
  EXPECT_EQ(entries.listLines, QStringList{"  05.12     "});
  EXPECT_EQ(entries.cellTexts[6], "");
}
