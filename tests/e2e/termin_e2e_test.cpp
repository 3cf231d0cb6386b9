/*
 * Runs termin as a process of its own in a newly installed suite and judges it from outside:
 * whether it ends, with what exit code, and what it leaves in the calendar file. Each test puts
 * its Kalender.INI in place before the start and lets termin run from the same fixed moment.
 * Ending within 20 seconds shows that no window is waiting; still running after 1.5 seconds shows
 * an open reminder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <functional>

#include "e2e/installed_suite.h"

using werkbank::testing::InstalledSuite;

namespace {

// Start puts "@" before it, so the clock begins here and runs on. Seen from it, 19 December in the
// calendars below is yesterday, 20 December today and 24 December still ahead.
const char kToday[] = "2026-12-20 10:00:00";

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(TerminProgram, SwitchedOffItEndsAtOnceWithoutTouchingTheCalendar) {
  InstalledSuite suite;
  const QString ini = suite.FilePath("Kalender.INI");
  const QByteArray before = "[Start]\r\nStart1=0\r\n\r\n[Dezember]\r\n1=JX01.12.23.11. 82026Längst vorbei\r\n";
  Write(ini, before);
  // Three days back on the real clock, so that even a rewrite with the same bytes would show in
  // the modification time.
  const QDateTime old = QDateTime::currentDateTime().addDays(-3);
  {
    // ReadWrite keeps the content; WriteOnly alone would empty the file just written.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  }
  const auto termin = suite.Start("termin", kToday);
  ASSERT_TRUE(termin->waitForFinished(20000));
  EXPECT_EQ(termin->exitCode(), 0);
  EXPECT_EQ(Read(ini), before);
  EXPECT_EQ(QFileInfo(ini).lastModified(), old);
}

TEST(TerminProgram, WithoutTheSwitchItAgesAndEndsWhenNothingIsDue) {
  InstalledSuite suite;
  const QString ini = suite.FilePath("Kalender.INI");
  Write(ini, "[Dezember]\r\n19=JX19.12.11.12. 82026Gestern\r\n24=NX24.12.16.12. 22026Noch nicht\r\n");
  const auto termin = suite.Start("termin", kToday);
  ASSERT_TRUE(termin->waitForFinished(20000)) << "a window is waiting although nothing is due";
  EXPECT_EQ(termin->exitCode(), 0);
  // The past entry under 19 loses its value but keeps its key; the one under 24 stays byte for
  // byte.
  EXPECT_EQ(Read(ini), "[Dezember]\r\n19=\r\n24=NX24.12.16.12. 22026Noch nicht\r\n");
}

TEST(TerminProgram, ADueAppointmentKeepsTheReminderOpen) {
  InstalledSuite suite;
  Write(suite.FilePath("Kalender.INI"), "[Dezember]\r\n20=JX20.12.20.12. 02026Heute\r\n");
  const auto termin = suite.Start("termin", kToday);
  // waitForFinished also gives false for a process that never started, so the start is checked
  // first.
  ASSERT_TRUE(termin->waitForStarted());
  // The reminder waits for the user; the program does not end by itself.
  EXPECT_FALSE(termin->waitForFinished(1500));
  termin->kill();
  termin->waitForFinished();
}

struct UnusableCalendar {
  const char* what;
  std::function<void(const QString& path)> make;
};

void PrintTo(const UnusableCalendar& c, std::ostream* os) { *os << c.what; }

class TerminWithUnusableCalendar : public ::testing::TestWithParam<UnusableCalendar> {};

// Something other than a calendar file under its name: termin finds nothing due and ends,
// and leaves the name as it was.
TEST_P(TerminWithUnusableCalendar, EndsAndLeavesItAlone) {
  InstalledSuite suite;
  const QString ini = suite.FilePath("Kalender.INI");
  GetParam().make(ini);
  const QFileInfo before(ini);
  const auto termin = suite.Start("termin", kToday);
  ASSERT_TRUE(termin->waitForFinished(20000)) << "termin hangs";
  EXPECT_EQ(termin->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(termin->exitCode(), 0);
  const QFileInfo after(ini);
  EXPECT_EQ(after.isSymLink(), before.isSymLink());
  EXPECT_EQ(after.isFile(), before.isFile());
  EXPECT_EQ(after.size(), before.size());
}

// The tests are named by index, 0 to 2, because GoogleTest names cannot hold the blanks and
// slashes of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TerminWithUnusableCalendar,
    ::testing::Values(
        UnusableCalendar{"pipe",
                         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        UnusableCalendar{"link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }},
        UnusableCalendar{"sparse 2 GB",
                         [](const QString& p) {
                           QFile file(p);
                           ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                           file.write("[Dezember]\r\n19=JX19.12.11.12. 82026Gestern\r\n");
                           // 2 << 30 is 2147483648, one more than a 32-bit int holds, so the cast
                           // has to come before the shift.
                           ASSERT_TRUE(file.resize(qint64(2) << 30));
                         }}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
