/*
 * Gives the tests of the settings dialogs a fixture that keeps them away from the user's own
 * files. The application directory and the autostart folder are temporary, the latter through an
 * environment variable that ScopedEnv sets and later puts back, and the shared program state is
 * reset before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "launcher/program_state.h"
#include "platform/core/autostart.h"
#include "platform/media/sound_output.h"
#include "support/media_doubles.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"

namespace werkbank::testing {

// An environment variable set for one test and put back afterwards.
class ScopedEnv {
 public:
  // Keeps the pointer to the name, not a copy, so the string has to outlive the object; a literal
  // does.
  ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
    qputenv(name, value);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, which is not the same as being empty, so
    // it is removed again.
    if (old_)
      qputenv(name_, *old_);
    else
      qunsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> old_;
};

// A fresh program state, application directory and autostart folder; dialogs answered
// from a script and event sounds recorded.
class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() { launcher::State() = launcher::ProgramState{}; }
  ~PreferencesTest() override { launcher::State() = launcher::ProgramState{}; }

  QString ConfigHome() const { return config_.path(); }
  // A missing entry gives an empty string, just as an empty one does.
  QString EntryText(const QString& itemName) const {
    QFile file(platform::AutostartEntryPath(itemName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  bool EntryExists(const QString& itemName) const { return QFile::exists(platform::AutostartEntryPath(itemName)); }
  // The complete text of an entry, compared exactly: one extra line fails the test.
  static QString ExpectedEntry(const QString& itemName, const QString& exec) {
    return "[Desktop Entry]\nType=Application\nName=" + itemName + "\nExec=" + exec +
           "\nX-GNOME-Autostart-enabled=true\nTerminal=false\n";
  }
  QStringList SoundsPlayed() const { return sounds_.Played(); }
  QString SoundPath(const QString& name) const { return app_.FilePath(name + ".wav"); }

  TempAppDir app_;
  platform::ScriptedDialogs dialogs_;

 private:
  QTemporaryDir config_;
  // Uses config_, so it must be declared after it. Destruction runs the other way: the variable is
  // put back before its directory is deleted.
  ScopedEnv configEnv_{"XDG_CONFIG_HOME", config_.path().toLocal8Bit()};
  platform::RecordingSoundOutput sounds_;
};

}  // namespace werkbank::testing
