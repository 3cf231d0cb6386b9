#include <gtest/gtest.h>

#include <QFileInfo>

#include "e2e/installed_suite.h"

using werkbank::testing::InstalledSuite;

namespace {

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
  const QDateTime old = QDateTime::currentDateTime().addDays(-3);
  {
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
  EXPECT_EQ(Read(ini), "[Dezember]\r\n19=\r\n24=NX24.12.16.12. 22026Noch nicht\r\n");
}

TEST(TerminProgram, ADueAppointmentKeepsTheReminderOpen) {
  InstalledSuite suite;
  Write(suite.FilePath("Kalender.INI"), "[Dezember]\r\n20=JX20.12.20.12. 02026Heute\r\n");
  const auto termin = suite.Start("termin", kToday);
  ASSERT_TRUE(termin->waitForStarted());
  // The reminder waits for the user; the program does not end by itself.
  EXPECT_FALSE(termin->waitForFinished(1500));
  termin->kill();
  termin->waitForFinished();
}

}  // namespace
