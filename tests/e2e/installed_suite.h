#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "support/x_display.h"

namespace werkbank::testing {

inline constexpr char kFakeTimeLibrary[] = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// An installed suite in a folder of its own: the programs beside the data files, started
// headless with a runtime folder of their own.
class InstalledSuite {
 public:
  InstalledSuite() {
    for (const QString& program :
         {QStringLiteral(WERKBANK_BIN), QStringLiteral(TERMIN_BIN), QStringLiteral(TERMIN_WINDOW_MODULE)}) {
      const QString target = dir_.filePath(QFileInfo(program).fileName());
      QFile::copy(program, target);
      QFile::setPermissions(target, QFile::permissions(program));
    }
    for (const QString& name : QDir(WERKBANK_DATA_DIR).entryList(QDir::Files))
      QFile::copy(QDir(WERKBANK_DATA_DIR).filePath(name), dir_.filePath(name));
  }

  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  QString RuntimeDir() const { return runtime_.path(); }

  // Starts a program of the suite; with a time, under faketime from that moment on; with a
  // display, on that X server instead of headless.
  std::unique_ptr<QProcess> Start(const QString& program, const QString& fakeTime = {},
                                  const XDisplay* display = nullptr) const {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = display ? display->Environment() : QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    // File times stay true and timers keep running under faketime.
    env.insert("NO_FAKE_STAT", "1");
    env.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    if (!fakeTime.isEmpty()) {
      // The library itself rather than the faketime program, which would run the program
      // as its child: ending the process must end the program, not leave it running.
      env.insert("LD_PRELOAD", kFakeTimeLibrary);
      env.insert("FAKETIME", "@" + fakeTime);
    }
    process->setProcessEnvironment(env);
    process->start(dir_.filePath(program), {});
    return process;
  }

 private:
  QTemporaryDir dir_;
  QTemporaryDir runtime_;
};

}  // namespace werkbank::testing
