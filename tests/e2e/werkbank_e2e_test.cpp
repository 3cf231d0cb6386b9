/*
 * Starts the launcher headless in an installed suite, waits for a sign of life in its settings
 * file, ends it by signal and then checks what it left on disk. The test process also calls suite
 * code itself, to claim a second instance and to read settings. For that it points its own runtime
 * folder or application directory at the suite for a while; both hold for the whole process, so
 * they are set back before the next test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "e2e/installed_suite.h"
#include "launcher/launcher_instance.h"
#include "platform/core/app_directory.h"
#include "settings/settings_store.h"
#include "support/scripted_dialogs.h"

using namespace werkbank;

namespace {

using werkbank::testing::InstalledSuite;

// The launcher has been shown and activated once it has stored the music file.
bool WaitUntilActive(const InstalledSuite& suite) {
  // The file is opened anew in each round because it may not exist at first. After 20 seconds the
  // answer is false, also when the launcher has died meanwhile.
  const QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    QFile ini(suite.FilePath("Werkbank.INI"));
    if (ini.open(QIODevice::ReadOnly) && ini.readAll().contains("Musikname=")) return true;
    QThread::msleep(10);
  }
  return false;
}

TEST(WerkbankProgram, StartsOnceAndSavesItsLayoutWhenTheSystemEndsIt) {
  InstalledSuite suite;
  const std::unique_ptr<QProcess> first = suite.Start("werkbank");
  ASSERT_TRUE(first->waitForStarted());
  ASSERT_TRUE(WaitUntilActive(suite)) << first->readAllStandardError().toStdString();

  {  // A second start is refused with its message while the first one runs.
    // The claim is made in this process, so it must look in the runtime folder the running
    // launcher was given. The old value returns before the ASSERT below, which could leave the
    // test early.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", suite.RuntimeDir().toLocal8Bit());
    platform::ScriptedDialogs dialogs;
    EXPECT_FALSE(launcher::ClaimLauncherInstance());
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, "   Werkbanker-Programm bereits geladen!  ");
    EXPECT_EQ(dialogs.Shown()[0].title, "Lumora");
    EXPECT_EQ(dialogs.Shown()[0].icon, platform::MsgIcon::Critical);
  }

  ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
  ASSERT_TRUE(first->waitForFinished(10000));
  // A process killed by an unhandled SIGTERM would count as CrashExit, so a normal exit shows that
  // the launcher handled the signal and shut down by itself.
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first->exitCode(), 0);

  // ReadSetting takes no folder, only the file's base name, so the application directory decides
  // which Werkbank.INI is read. The launcher has ended by now and its layout is stored.
  platform::SetAppDirectory(suite.Path());
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "hauptleft"), "7260");
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "höhe"), "5070");
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "Pic8Left"), "1170");
  EXPECT_EQ(ReadSetting("Werkbank", "Musik", "Musikname"), QDir(suite.Path()).filePath("walkin.mid"));
  platform::SetAppDirectory({});
}

}  // namespace

namespace {

TEST(WerkbankProgram, WithStart3OnItAgesTheCalendarBeforeTheLauncherComesUp) {
  InstalledSuite suite;
  {
    QFile ini(suite.FilePath("Kalender.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Start]\r\nStart3=1\r\n\r\n[Dezember]\r\n19=JX19.12.11.12. 82026Gestern\r\n");
  }
  const std::unique_ptr<QProcess> werkbank = suite.Start("werkbank", "2026-12-20 10:00:00");
  ASSERT_TRUE(WaitUntilActive(suite)) << werkbank->readAllStandardError().toStdString();
  platform::SetAppDirectory(suite.Path());
  // The default tells an emptied entry from a missing key: "" means the key 19 is still there
  // without a value, "<fehlt>" that it is gone.
  EXPECT_EQ(ReadSetting("Kalender", "Dezember", "19", "<fehlt>"), "");
  platform::SetAppDirectory({});
  ::kill(static_cast<pid_t>(werkbank->processId()), SIGTERM);
  EXPECT_TRUE(werkbank->waitForFinished(10000));
}

TEST(WerkbankProgram, WithStart3OnADueAppointmentIsShownBeforeTheLauncher) {
  InstalledSuite suite;
  {
    // The block closes the file, and so flushes it, before the launcher starts.
    QFile ini(suite.FilePath("Kalender.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Start]\r\nStart3=1\r\n\r\n[Dezember]\r\n20=JX20.12.20.12. 02026Heute\r\n");
  }
  const std::unique_ptr<QProcess> werkbank = suite.Start("werkbank", "2026-12-20 10:00:00");
  ASSERT_TRUE(werkbank->waitForStarted());
  // The modal reminder waits for the user; the launcher has not been shown yet.
  EXPECT_FALSE(werkbank->waitForFinished(1500));
  // WaitUntilActive takes this file as the sign of a launcher that is up, so its absence shows
  // that the reminder came first.
  EXPECT_FALSE(QFile::exists(suite.FilePath("Werkbank.INI")));
  werkbank->kill();
  werkbank->waitForFinished();
}

// A pipe under the calendar's name holds nobody up: the launcher comes up all the same.
TEST(WerkbankProgram, APipeAsCalendarFileDoesNotHoldUpTheStart) {
  InstalledSuite suite;
  // Opening a pipe for reading normally blocks until somebody opens it for writing, and here
  // nobody does.
  ASSERT_EQ(::mkfifo(QFile::encodeName(suite.FilePath("Kalender.INI")).constData(), 0600), 0);
  const std::unique_ptr<QProcess> werkbank = suite.Start("werkbank");
  ASSERT_TRUE(WaitUntilActive(suite)) << werkbank->readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(werkbank->processId()), SIGTERM);
  EXPECT_TRUE(werkbank->waitForFinished(10000));
  // Still no regular file: the launcher has not put a calendar of its own in place of the pipe.
  EXPECT_FALSE(QFileInfo(suite.FilePath("Kalender.INI")).isFile());
}

}  // namespace
