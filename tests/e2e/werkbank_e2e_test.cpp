#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "platform/app_directory.h"
#include "platform/scripted_dialogs.h"
#include "shell/launcher_instance.h"
#include "shell/settings_store.h"

using namespace werkbank;

namespace {

// An installed suite in a folder of its own: the program beside its data files.
class InstalledSuite {
 public:
  InstalledSuite() {
    const QString program = dir_.filePath("werkbank");
    QFile::copy(WERKBANK_BIN, program);
    QFile::setPermissions(program, QFile::permissions(WERKBANK_BIN));
    for (const QString& name : QDir(WERKBANK_DATA_DIR).entryList(QDir::Files))
      QFile::copy(QDir(WERKBANK_DATA_DIR).filePath(name), dir_.filePath(name));
    QDir().mkpath(runtime_.path());
  }

  QString Path() const { return dir_.path(); }
  QString RuntimeDir() const { return runtime_.path(); }

  QProcess* Start() {
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    process->setProcessEnvironment(env);
    process->setProgram(dir_.filePath("werkbank"));
    process->start();
    return process;
  }

  // The launcher has been shown and activated once it has stored the music file.
  bool WaitUntilActive() const {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
      QFile ini(dir_.filePath("Werkbank.INI"));
      if (ini.open(QIODevice::ReadOnly) && ini.readAll().contains("Musikname=")) return true;
      QThread::msleep(10);
    }
    return false;
  }

 private:
  QTemporaryDir dir_;
  QTemporaryDir runtime_;
};

TEST(WerkbankProgram, StartsOnceAndSavesItsLayoutWhenTheSystemEndsIt) {
  InstalledSuite suite;
  std::unique_ptr<QProcess> first(suite.Start());
  ASSERT_TRUE(first->waitForStarted());
  ASSERT_TRUE(suite.WaitUntilActive()) << first->readAllStandardError().toStdString();

  {  // A second start is refused with its message while the first one runs.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", suite.RuntimeDir().toLocal8Bit());
    platform::ScriptedDialogs dialogs;
    EXPECT_FALSE(shell::ClaimLauncherInstance());
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, "   Werkbanker-Programm bereits geladen!  ");
    EXPECT_EQ(dialogs.Shown()[0].title, "Lumora");
    EXPECT_EQ(dialogs.Shown()[0].icon, platform::MsgIcon::Critical);
  }

  ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
  ASSERT_TRUE(first->waitForFinished(10000));
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first->exitCode(), 0);

  platform::SetAppDirectory(suite.Path());
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "hauptleft"), "7260");
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "höhe"), "5070");
  EXPECT_EQ(ReadSetting("Werkbank", "Position", "Pic8Left"), "1170");
  EXPECT_EQ(ReadSetting("Werkbank", "Musik", "Musikname"), QDir(suite.Path()).filePath("walkin.mid"));
  platform::SetAppDirectory({});
}

}  // namespace
