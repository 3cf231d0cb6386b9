/*
 * Checks the calendar records in Kalender.INI from text to meaning and back. A record has fixed
 * columns: two flags, the day and month of the appointment, the day and month of the reminder, two
 * columns of lead days, four of year, and the text from column 20, counted from 0. The tests cover
 * building and parsing such a record, the switches in the same file, and the ageing that moves
 * past yearly entries on and empties past one-time ones. Ageing depends on today's date, so each
 * of its tests sets the clock first.
 */
#include <QFileInfo>

#include "calendar/calendar_fixture.h"
#include "settings/settings_store.h"

using namespace werkbank;
using namespace werkbank::calendar;
using werkbank::testing::CalendarTest;

TEST(MonthSectionName, GivesTheGermanMonths) {
  const QStringList expected{"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                             "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(MonthSectionName(month), expected[month - 1]);
  // Numbers outside 1 to 12 give an empty name, on both sides of the range.
  EXPECT_EQ(MonthSectionName(0), "");
  EXPECT_EQ(MonthSectionName(13), "");
}

class FormatEntry : public CalendarTest {};

TEST_F(FormatEntry, BuildsTheRecordColumnForColumn) {
  SetToday(1998, 1, 10);
  struct Case {
    bool oneTime, reminder;
    int day, month, lead, year;
    QString text, expected;
  };
  // J marks a one-time entry and N a yearly one; X reminds and Y does not. The reminder date is
  // the appointment less the lead days: 5 March 1998 less 8 is 25 February, and 1 January less 5
  // falls in the old year, on 27 December. It is filled in even when the reminder is off. Lead
  // days are held to 99 so that they fit their two columns and the year stays in place; 9
  // September less 99 is 2 June.
  const Case cases[] = {
      {true, true, 5, 3, 8, 1998, "Zahnarzt", "JX05.03.25.02. 81998Zahnarzt"},
      {false, false, 24, 12, 12, 1998, "Heiligabend", "NY24.12.12.12.121998Heiligabend"},
      {false, true, 1, 1, 5, 1999, "", "NX01.01.27.12. 51999"},
      {true, true, 9, 9, 0, 1998, "x", "JX09.09.09.09. 01998x"},
      {true, true, 9, 9, 150, 1998, "zu viel", "JX09.09.02.06.991998zu viel"},  // held to 99
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatCalendarEntry(c.oneTime, c.reminder, c.day, c.month, c.lead, c.year, c.text), c.expected);
}

// 2027 has no 29 February, so the 8 days are counted back from the 28th, giving the 20th. The
// appointment itself keeps its 29.02.
TEST_F(FormatEntry, ALeapDayInACommonYearCountsFromThe28th) {
  SetToday(2027, 1, 10);
  EXPECT_EQ(FormatCalendarEntry(false, true, 29, 2, 8, 2027, "Geburtstag"), "NX29.02.20.02. 82027Geburtstag");
}

TEST(CalendarEntryParse, ReadsSystemRecordsAndRefusesOthers) {
  const auto entry = CalendarEntry::Parse("JX05.03.25.02. 81998Zahnarzt um 9");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->OneTime());
  EXPECT_TRUE(entry->Reminds());
  EXPECT_EQ(entry->day, 5);
  EXPECT_EQ(entry->month, 3);
  EXPECT_EQ(entry->leadDays, 8);
  EXPECT_EQ(entry->year, 1998);
  EXPECT_EQ(entry->text, "Zahnarzt um 9");
  // Number() puts year, month and day into one integer, 1998, 03 and 05 giving 19980305, so
  // comparing two numbers compares the dates.
  EXPECT_EQ(entry->Number(), 19980305);
  EXPECT_EQ(CalendarEntry::Parse("NY24.12.12.12.  1998")->leadDays, 0);  // no lead days: 0
  // In turn: empty, cut off after the first date, a year of three digits, letters in the day,
  // month, year and lead days, and dashes for dots. Blank lead days are accepted as 0 above, but
  // letters in those columns refuse the whole record.
  for (const char* damaged : {"", "JX05.03.", "JX05.03.25.02. 8199", "JXab.03.25.02. 81998x", "JX05.0x.25.02. 81998x",
                              "JX05.03.25.02. 8199Ax", "JX05.03.25.02.xx1998x", "JX05-03-25.02. 81998x"})
    EXPECT_FALSE(CalendarEntry::Parse(damaged)) << damaged;
}

TEST(CalendarSwitches, MissingSwitchesRemindAtLogOnAndInTheCalendarOnly) {
  werkbank::testing::TempAppDir dir;
  EXPECT_TRUE(CalendarSwitchOn(1));
  EXPECT_TRUE(CalendarSwitchOn(2));
  EXPECT_FALSE(CalendarSwitchOn(3));
  EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start1", "0"));
  EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start3", "1"));
  EXPECT_TRUE(WriteSetting("Kalender", "Start", "Start2", "ja"));  // anything but "1" is off
  EXPECT_FALSE(CalendarSwitchOn(1));
  EXPECT_FALSE(CalendarSwitchOn(2));
  EXPECT_TRUE(CalendarSwitchOn(3));
  // The switches live in Kalender.INI, so neither reading nor writing them may create the general
  // settings file.
  EXPECT_FALSE(QFileInfo::exists(dir.FilePath("Werkbank.INI")));
}

class Ageing : public CalendarTest {};

TEST_F(Ageing, MovesPastYearlyEntriesAndRemovesPastOneTimeEntries) {
  // Today is the dividing line and does not count as past: the entry of the 19th ages and the one
  // of the 20th stays. The year counts as well, so 7 January 2027 is left alone although its day
  // and month come before 20 December.
  SetToday(2026, 12, 20);
  Put(12, 19, "NX19.12.11.12. 82026Gestern jährlich");
  Put(12, 20, "NX20.12.12.12. 82026Heute jährlich");
  Put(12, 18, "JX18.12.10.12. 82026Gestern einmalig");
  Put(12, 21, "JX21.12.13.12. 82026Morgen einmalig");
  Put(3, 5, "NY05.03.25.02. 82023Vor drei Jahren");
  Put(1, 7, "NX07.01.30.12. 82027Schon nächstes Jahr");
  Put(6, 1, "QX01.06.25.05. 72020Unbekanntes Kennzeichen");  // anything but "J" is yearly
  AgeCalendarEntries();
  EXPECT_EQ(Get(12, 19), "NX19.12.11.12. 82027Gestern jährlich");
  EXPECT_EQ(Get(12, 20), "NX20.12.12.12. 82026Heute jährlich");
  EXPECT_EQ(Get(12, 18), "");
  EXPECT_TRUE(dir_.Read("Kalender.INI").contains("\r\n18=\r\n"));  // the key stays
  EXPECT_EQ(Get(12, 21), "JX21.12.13.12. 82026Morgen einmalig");
  EXPECT_EQ(Get(3, 5), "NY05.03.25.02. 82027Vor drei Jahren");  // today's year plus 1, not 2024
  EXPECT_EQ(Get(1, 7), "NX07.01.30.12. 82027Schon nächstes Jahr");
  EXPECT_EQ(Get(6, 1), "QX01.06.25.05. 72027Unbekanntes Kennzeichen");
}

TEST_F(Ageing, AgesWhatIsPastOnTheDaysAtTheEdges) {
  struct Case {
    int year, month, day;  // today
    int entryMonth, entryDay;
    QString before, after;
  };
  // A removed entry reads back as an empty string. The leap-day entry of 2024 moves to 2027
  // although that year has no 29 February, since the year is set without a look at the day.
  const Case cases[] = {
      // Every month is visited up to fixed bounds: November up to 31, February up to 29 only.
      {2026, 12, 20, 11, 31, "JX31.11.23.11. 82020November 31", ""},
      {2026, 12, 20, 2, 30, "JX30.02.22.02. 82020Februar 30", "JX30.02.22.02. 82020Februar 30"},
      {2026, 12, 20, 2, 31, "JX31.02.23.02. 82020Februar 31", "JX31.02.23.02. 82020Februar 31"},
      {2026, 12, 20, 2, 29, "NX29.02.21.02. 82024Schalttag", "NX29.02.21.02. 82027Schalttag"},
      // On New Year's Eve the 30th moves on and the 31st stays.
      {2026, 12, 31, 12, 30, "NX30.12.22.12. 82026Gestern", "NX30.12.22.12. 82027Gestern"},
      {2026, 12, 31, 12, 31, "NX31.12.23.12. 82026Silvester", "NX31.12.23.12. 82026Silvester"},
      // On a leap day the leap-day entry stays and the day before moves on.
      {2028, 2, 29, 2, 29, "NX29.02.21.02. 82028Schalttag", "NX29.02.21.02. 82028Schalttag"},
      {2028, 2, 29, 2, 28, "NX28.02.20.02. 82028Gestern", "NX28.02.20.02. 82029Gestern"},
  };
  for (const Case& c : cases) {
    // The file is emptied for each case, so an entry left by the case before cannot be aged along
    // with this one.
    dir_.Write("Kalender.INI", "");
    SetToday(c.year, c.month, c.day);
    Put(c.entryMonth, c.entryDay, c.before);
    AgeCalendarEntries();
    EXPECT_EQ(Get(c.entryMonth, c.entryDay), c.after) << qPrintable(c.before) << " on " << c.day << "." << c.month;
  }
}

TEST_F(Ageing, LeavesHandEditedRecordsTheSwitchesAndAnUnchangedFileAlone) {
  SetToday(2026, 12, 20);
  // Damaged records stay even when they start with J and would otherwise be removed: one too
  // short, one with letters for its day, one with letters in its year and one of blanks. The fifth
  // is sound but dated 2027. Comparing the bytes also shows that line ends and the blank line are
  // kept.
  const QByteArray before =
      "[Start]\r\nStart1=1\r\n\r\n[Dezember]\r\n1=kurz\r\n2=JXaa.12.01.12. 82020Buchstaben\r\n"
      "3=JX03.12.01.12. 8abcdJahr\r\n4=   \r\n5=NX05.12.01.12. 42027Zukunft\r\n";
  dir_.Write("Kalender.INI", before);
  AgeCalendarEntries();
  EXPECT_EQ(dir_.Read("Kalender.INI"), before);
}
