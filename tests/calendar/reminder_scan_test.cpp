/*
 * Checks which calendar records the reminder scan lists for a given day, and how its lines become
 * the texts of the reminder window. A test sets today's date, files raw records under a month and
 * day, then compares the returned lines, order included. The date must be set before scanning,
 * because the scan is handed today's date at the moment of the call.
 */
#include "calendar/reminder_scan.h"

#include "calendar/calendar_fixture.h"
#include "settings/settings_store.h"

using namespace werkbank;
using namespace werkbank::calendar;
using werkbank::testing::CalendarTest;

class ReminderScan : public CalendarTest {
 protected:
  QStringList Scan() const { return ScanDueEntries(platform::Today()); }
};

TEST_F(ReminderScan, ListsWhatIsDueFromTodayOnAndNothingElse) {
  SetToday(2026, 12, 20);
  Put(12, 20, "JX20.12.20.12. 02026Heute ohne Vorlauf");
  Put(12, 21, "JX21.12.20.12. 12026Morgen, ein Tag Vorlauf");
  Put(12, 22, "JX22.12.22.12. 02026Übermorgen ohne Vorlauf");
  Put(12, 19, "JX19.12.11.12. 82026Gestern, nicht gealtert");
  // Eight days before the 23rd is the 15th, so by date this is due; the Y in second place keeps it
  // out.
  Put(12, 23, "JY23.12.15.12. 82026Ohne Erinnerung");
  Put(12, 24, "Jx24.12.16.12. 82026Kleines x zählt nicht");
  EXPECT_EQ(Scan(), (QStringList{"20.12.2026     Heute ohne Vorlauf", "21.12.2026     Morgen, ein Tag Vorlauf"}));
}

TEST_F(ReminderScan, RollsOverIntoNextYearInScanOrder) {
  SetToday(2026, 12, 20);
  // Filed out of date order, yet expected by date, January after December. Twenty days before 5
  // January is 16 December, so the lead time is already running.
  Put(1, 5, "NX05.01.16.12.202027Neujahrsempfang");
  Put(12, 31, "NX31.12.20.12.112026Silvester");
  Put(12, 25, "NX25.12.17.12. 82026Weihnachten");
  EXPECT_EQ(Scan(),
            (QStringList{"25.12.2026     Weihnachten", "31.12.2026     Silvester", "05.01.2027     Neujahrsempfang"}));
  EXPECT_EQ(NextAppointmentSummary("05.01.2027     Neujahrsempfang", platform::Today()),
            " nächster Termin:    in   16 Tagen !            ( Dienstag, 05.Jan.2027) ");
}

TEST_F(ReminderScan, CoversTheCurrentMonthAndTheFourAfterIt) {
  SetToday(2026, 12, 31);
  // 99 days back from 1 April 2027 is 23 December 2026: running on the 31st, not yet on the 22nd.
  Put(4, 1, "NX01.04.23.12.992027Vier Monate voraus, 99 Tage Vorlauf");
  // Misfiled under May, the sixth month: it would be due tomorrow if May were looked at.
  Put(5, 1, "JX01.01.01.01. 12027Falsch abgelegt");
  EXPECT_EQ(Scan(), QStringList{"01.04.2027     Vier Monate voraus, 99 Tage Vorlauf"});
  SetToday(2026, 12, 22);
  EXPECT_TRUE(Scan().isEmpty());  // the 99 days have not begun yet
}

TEST_F(ReminderScan, ALeapDayBirthdayIsRemindedOnThe28thInACommonYear) {
  SetToday(2027, 2, 20);
  Put(2, 29, "NX29.02.21.02. 82027Schalttagskind");
  // The birthday moves to the 28th, and eight days before that is today, the 20th. The stored
  // start, 21.02., would come a day late, so the lead time has to count from the moved date.
  EXPECT_EQ(Scan(), QStringList{"28.02.2027     Schalttagskind"});
  SetToday(2028, 2, 21);
  EXPECT_EQ(Scan(), QStringList{"29.02.2028     Schalttagskind"});
}

TEST_F(ReminderScan, SkipsRecordsItCannotRead) {
  SetToday(2026, 12, 20);
  Put(12, 20, "JXkurz");
  Put(12, 21, "JX2a.12.20.12. 12026Buchstaben im Datum");
  Put(12, 22, "JX31.02.20.12. 12026Kein Tag im Kalender");
  Put(12, 23, "JX23.12.20.12.xx2026Buchstaben im Vorlauf");
  EXPECT_TRUE(Scan().isEmpty());
}

TEST(ReminderTexts, SummaryLineForEveryDistance) {
  const QDate today(2026, 12, 20);
  struct Case {
    const char* line;
    QString expected;
  };
  // Distances of 0, 1 and 2 days have words of their own; from 3 on the number is shown. 3 March
  // is 11 + 31 + 28 + 3 = 73 days away.
  const Case cases[] = {
      {"20.12.2026     a", " nächster Termin:       Heute           ( Sonntag, 20.Dez.2026) "},
      {"21.12.2026     a", " nächster Termin:       Morgen          ( Montag, 21.Dez.2026) "},
      {"22.12.2026     a", " nächster Termin:       Übermorgen           ( Dienstag, 22.Dez.2026) "},
      {"23.12.2026     a", " nächster Termin:    in   3 Tagen !            ( Mittwoch, 23.Dez.2026) "},
      {"03.03.2027     a", " nächster Termin:    in   73 Tagen !            ( Mittwoch, 03.Mrz.2027) "},
  };
  for (const Case& c : cases) EXPECT_EQ(NextAppointmentSummary(c.line, today), c.expected) << c.line;
  EXPECT_EQ(ReminderCaption(today), " Heutiges Datum:   Sonntag,  20.Dez. 2026");
}

TEST_F(ReminderScan, FeastsOfTheComingWeekFollowTheEntriesOnlyWhenAskedFor) {
  SetToday(2026, 12, 20);
  Put(12, 21, "JX21.12.20.12. 12026Zahnarzt");
  EXPECT_EQ(Scan(), QStringList{"21.12.2026     Zahnarzt"});
  EXPECT_TRUE(WriteSetting("Kalender", "Start", "Feiertage", "1"));
  EXPECT_EQ(Scan(), (QStringList{"21.12.2026     Zahnarzt", "25.12.2026     1. Weihnachtstag",
                                 "26.12.2026     2. Weihnachtstag"}));
  // Over the turn of the year, and the movable feasts: Easter 2027 falls on 28 March.
  Put(12, 21, "");
  // New Year's Day is five days off, in the next year; the Christmas feasts are past and must be
  // gone.
  SetToday(2026, 12, 27);
  EXPECT_EQ(Scan(), QStringList{"01.01.2027     Neujahr"});
  SetToday(2027, 3, 25);
  EXPECT_EQ(Scan(),
            (QStringList{"26.03.2027     Karfreitag", "28.03.2027     Ostersonntag", "29.03.2027     Ostermontag"}));
}
