#include "termin/calendar_glance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <random>

#include "calendar/german_dates.h"
#include "calendar/reminder_scan.h"
#include "calendar_fixture.h"
#include "platform/core/win1252.h"

using namespace werkbank;
using termin::CalendarWork;

namespace {

// A record of any kind the calendar meets: as the entry dialog writes it, with a year
// before, at or after today's, on days that do not exist, and hand-edited damage.
QString RandomRecord(std::mt19937& random, int todayYear) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int kind = pick(0, 9);
  if (kind == 0) return QStringLiteral("NX3x.02.00.00. 52026Müll");
  if (kind == 1) return QStringLiteral("   ");
  if (kind == 2) return QStringLiteral("JX01.01.");
  const int day = pick(1, 31);
  const int month = pick(1, 12);
  const int lead = pick(0, 9) == 0 ? pick(0, 99) : pick(0, 14);
  const int year = todayYear + pick(-1, 1);
  QString record = calendar::FormatCalendarEntry(pick(0, 1) == 0, pick(0, 2) != 0, day, month, lead, year,
                                                 QStringLiteral("Geburtstag Ärzte-Stammtisch"));
  if (kind == 3) record.replace(14, 2, QStringLiteral("  "));  // lead days left blank
  return record;
}

class CalendarGlance : public werkbank::testing::CalendarTest {
 protected:
  CalendarWork Glance(const QDate& today) const {
    const QByteArray content = dir_.Read(QStringLiteral("Kalender.INI"));
    return termin::LookAtCalendarContent(
        std::string_view(content.constData(), static_cast<std::size_t>(content.size())), calendar::ToRulesDate(today));
  }
};

}  // namespace

// The look decides without Qt whether termin has work; the store, ageing and the scan are
// what termin then runs. Where the look says "nothing", they must find nothing, and where
// it says "some", they must find some: the look never hides an appointment and never loads
// Qt for nothing.
TEST_F(CalendarGlance, AgreesWithAgeingAndTheScanOnRandomCalendars) {
  std::mt19937 random(20261214);
  for (int round = 0; round < 200; ++round) {
    const QDate today = QDate(2026, 1, 1).addDays(std::uniform_int_distribution<int>(0, 800)(random));
    SetToday(today.year(), today.month(), today.day());
    QFile::remove(dir_.FilePath(QStringLiteral("Kalender.INI")));
    const int entries = std::uniform_int_distribution<int>(0, 6)(random);
    for (int n = 0; n < entries; ++n) {
      const int month = std::uniform_int_distribution<int>(1, 12)(random);
      const int key = std::uniform_int_distribution<int>(1, 31)(random);
      Put(month, key, RandomRecord(random, today.year()));
    }
    const QByteArray before = dir_.Read(QStringLiteral("Kalender.INI"));
    const CalendarWork look = Glance(today);

    calendar::AgeCalendarEntries();
    const bool aged = dir_.Read(QStringLiteral("Kalender.INI")) != before;
    const bool due = !calendar::ScanDueEntries(today).isEmpty();
    ASSERT_EQ(look == CalendarWork::Some, aged || due)
        << "round " << round << " on " << qPrintable(today.toString(Qt::ISODate)) << "\n"
        << before.toStdString();
  }
}

TEST_F(CalendarGlance, LeavesSwitchesFeastsAndUnicodeFilesToTheStore) {
  SetToday(2026, 12, 14);
  struct Case {
    QByteArray content;
    CalendarWork expected;
  };
  const Case cases[] = {
      {"", CalendarWork::None},
      {"[Start]\r\nStart1=0\r\n[Dezember]\r\n14=NX14.12.14.12. 02026Heute\r\n", CalendarWork::SwitchedOff},
      {"[start]\r\n START1 = 1 \r\n", CalendarWork::None},
      {"[Start]\r\nStart1=\r\n", CalendarWork::SwitchedOff},
      {"[Start]\r\nFeiertage=1\r\n", CalendarWork::Some},
      {"\xEF\xBB\xBF[Start]\r\nStart1=1\r\n", CalendarWork::Some},
      // "März" in Windows-1252, in upper case: the store finds the section all the same.
      {"[M\xC4RZ]\r\n1=NX01.03.01.03. 02026Frühling\r\n", CalendarWork::Some},
      // Only the first section of a name counts.
      {"[Dezember]\r\n20=NY20.12.20.12. 02026still\r\n[Dezember]\r\n15=NX15.12.14.12. 12026Morgen\r\n",
       CalendarWork::None},
      {"[Dezember]\r\n15=NX15.12.14.12. 12026Morgen\r\n", CalendarWork::Some},
  };
  for (const Case& c : cases) {
    dir_.Write(QStringLiteral("Kalender.INI"), c.content);
    EXPECT_EQ(Glance(QDate(2026, 12, 14)), c.expected) << c.content.toStdString();
  }
}

TEST_F(CalendarGlance, ReadsOnlyAPlainFileOfTheUsualName) {
  const std::string folder = dir_.Path().toStdString();
  EXPECT_TRUE(termin::ReadCalendarFile(folder).readable);  // no calendar yet

  dir_.Write(QStringLiteral("Kalender.INI"), "[Start]\r\nStart1=0\r\n");
  const auto plain = termin::ReadCalendarFile(folder);
  EXPECT_TRUE(plain.readable);
  EXPECT_EQ(plain.content, "[Start]\r\nStart1=0\r\n");

  QFile::rename(dir_.FilePath(QStringLiteral("Kalender.INI")), dir_.FilePath(QStringLiteral("KALENDER.ini")));
  EXPECT_FALSE(termin::ReadCalendarFile(folder).readable);
  QFile::remove(dir_.FilePath(QStringLiteral("KALENDER.ini")));

  const std::string path = folder + "/Kalender.INI";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);  // nobody writes into it: a blocking read would hang
  EXPECT_FALSE(termin::ReadCalendarFile(folder).readable);
  ::unlink(path.c_str());

  ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
  EXPECT_FALSE(termin::ReadCalendarFile(folder).readable);
  ::unlink(path.c_str());

  QFile huge(QString::fromStdString(path));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  ASSERT_TRUE(huge.resize(2LL * 1024 * 1024 * 1024));  // sparse
  huge.close();
  EXPECT_FALSE(termin::ReadCalendarFile(folder).readable);
}
