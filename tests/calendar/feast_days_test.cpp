/*
 * Tests the computation of Easter, the stepping from year to year and the window that shows a
 * year's feast days. Easter is compared with a second algorithm over the supported years, then
 * pinned where Gauss's rule needs correcting. The window tests construct Feiertage with a calendar
 * year, read its labels through WhatIsShown and click its arrows; browsing past either end must
 * return to that year.
 */
#include "calendar/feast_days.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "calendar/calendar_window_support.h"
#include "calendar/feiertage_dialog.h"
#include "calendar/german_dates.h"

using namespace werkbank;
using namespace werkbank::calendar;
using werkbank::testing::CalendarWindowTest;
using werkbank::testing::Control;

namespace {

// Easter by the anonymous Gregorian computation (Meeus, Jones, Butcher): a different road
// from Gauss's rule with its two April exceptions, so the two check each other.
QDate AnonymousGregorianEaster(int year) {
  // For 2026: a = 12, b = 20, c = 26, d = 5, e = 0, f = 1, g = 6, h = 12, i = 6, k = 2, l = 2, m =
  // 0. Then 12 + 2 + 114 = 128, and 128 / 31 = 4 with remainder 4 gives 5 April.
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  // The 32 keeps the sum from going negative, since h is at most 29 and k at most 3; % in C++
  // would otherwise give a negative remainder.
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  // m is 1 in the exceptional years and takes a week off. For 1981, h = 29 and l = 6 give m = 456
  // / 451 = 1, so 19 April instead of 26 April.
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return QDate(year, month, day);
}

}  // namespace

TEST(FeastDaysTest, EasterAgreesWithTheAnonymousGregorianComputationInEveryYearShown) {
  for (int year = kFirstFeastYear; year <= kLastFeastYear; ++year)
    EXPECT_EQ(EasterSunday(year), AnonymousGregorianEaster(year)) << year;
}

TEST(FeastDaysTest, TheTwoAprilExceptions) {
  EXPECT_EQ(EasterSunday(1981), QDate(1981, 4, 19));  // the rule gives 26 April
  EXPECT_EQ(EasterSunday(1954), QDate(1954, 4, 18));  // the rule gives 25 April
  // Uncorrected, 2049 would fall on 25 April and 2076 on 26 April; both move back one week.
  EXPECT_EQ(EasterSunday(2049), QDate(2049, 4, 18));
  EXPECT_EQ(EasterSunday(2076), QDate(2076, 4, 19));
  // 25 April without the exception's condition stays 25 April.
  EXPECT_EQ(EasterSunday(1943), QDate(1943, 4, 25));
  EXPECT_EQ(EasterSunday(2038), QDate(2038, 4, 25));
}

TEST(FeastDaysTest, YearButtonsGoBackToTheCalendarsYearPastEitherEnd) {
  EXPECT_EQ(StepFeastYear(2026, +1, 2026), 2027);
  EXPECT_EQ(StepFeastYear(2077, +1, 2026), 2078);
  // A step past the last year goes to the third argument, not round to 1900.
  EXPECT_EQ(StepFeastYear(2078, +1, 2026), 2026);
  EXPECT_EQ(StepFeastYear(1901, -1, 2026), 1900);
  EXPECT_EQ(StepFeastYear(1900, -1, 2026), 2026);
}

using FeiertageWindow = CalendarWindowTest;

namespace {

struct Shown {
  QString year, leap;
  QStringList dates;
};

Shown WhatIsShown(const Feiertage& window) {
  Shown shown{Control<QLabel>(window, "Panel3d1")->text(), Control<QLabel>(window, "lblSchaltjahr")->text(), {}};
  // The order fixes the indices of dates: the tests below read Easter Sunday as dates[1].
  for (const char* name : {"lblKarfreitag", "lblOstersonntag", "lblOstermontag", "lblHimmelfahrt", "lblPfingstsonntag",
                           "lblPfingstmontag", "lblFronleichnam"})
    shown.dates << Control<QLabel>(window, name)->text();
  return shown;
}

}  // namespace

TEST_F(FeiertageWindow, ShowsTheFeastDaysOfTheCalendarsYear) {
  Feiertage window(1997);
  EXPECT_EQ(window.objectName(), "Feiertage");
  EXPECT_EQ(window.windowTitle(), "bewegliche Feiertage");
  const QStringList names = {"Karfreitag:",     "Ostersonntag:",  "Ostermontag:",  "Christi Himmelfahrt:",
                             "Pfingstsonntag:", "Pfingstmontag:", "Fronleichnahm:"};
  for (int i = 0; i < names.size(); ++i)
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("Bezeichnung%1").arg(i + 1))->text(), names[i]);
  EXPECT_EQ(Control<QAbstractButton>(window, "SSCommand2")->text(), "&Beenden");
  EXPECT_FALSE(Control<QToolButton>(window, "SSCommand1")->icon().isNull());
  EXPECT_FALSE(Control<QToolButton>(window, "SSCommand7")->icon().isNull());

  const Shown shown = WhatIsShown(window);
  EXPECT_EQ(shown.year, "1997");
  EXPECT_EQ(shown.leap, "Kein Schaltjahr !");
  // Counted from Easter Sunday, 30 March, the days lie at -2, 0, +1, +39, +49, +50 and +60.
  EXPECT_EQ(shown.dates, (QStringList{"28.03.1997", "30.03.1997", "31.03.1997", "08.05.1997", "18.05.1997",
                                      "19.05.1997", "29.05.1997"}));
}

TEST_F(FeiertageWindow, LeapYearsAndTheExceptionalAprilDates) {
  struct Case {
    int year;
    const char* easter;
    const char* leap;
  };
  const Case cases[] = {
      {2000, "23.04.2000", "Schaltjahr !"},      {1900, "15.04.1900", "Kein Schaltjahr !"},
      {1981, "19.04.1981", "Kein Schaltjahr !"}, {1954, "18.04.1954", "Kein Schaltjahr !"},
      {2024, "31.03.2024", "Schaltjahr !"},
  };
  for (const Case& c : cases) {
    Feiertage window(c.year);
    const Shown shown = WhatIsShown(window);
    EXPECT_EQ(shown.dates[1], c.easter) << c.year;
    EXPECT_EQ(shown.leap, c.leap) << c.year;
  }
}

TEST_F(FeiertageWindow, ArrowButtonsBrowseAndWrapBackToTheCalendarsYear) {
  Feiertage window(2026);
  // Shown first, so that the isVisible check at the end proves that the button closed the window.
  window.show();
  auto* up = Control<QToolButton>(window, "SSCommand1");
  auto* down = Control<QToolButton>(window, "SSCommand7");
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(WhatIsShown(window).year, "2027");
  EXPECT_EQ(WhatIsShown(window).dates[1], "28.03.2027");
  // 51 clicks lead from 2027 to 2078, and the next one leaves the range.
  for (int year = 2027; year < 2078; ++year) QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(WhatIsShown(window).year, "2078");
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(WhatIsShown(window).year, "2026");
  EXPECT_EQ(WhatIsShown(window).dates[1], "05.04.2026");

  for (int year = 2026; year > 1900; --year) QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(WhatIsShown(window).year, "1900");
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(WhatIsShown(window).year, "2026");

  QTest::mouseClick(Control<QAbstractButton>(window, "SSCommand2"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
}
