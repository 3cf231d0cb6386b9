#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace werkbank::testing {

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

  // Starts a program of the suite; with a time, under faketime from that moment on.
  std::unique_ptr<QProcess> Start(const QString& program, const QString& fakeTime = {}) const {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    process->setProcessEnvironment(env);
    if (fakeTime.isEmpty()) {
      process->start(dir_.filePath(program), {});
    } else {
      process->start("faketime", {"-f", "@" + fakeTime, dir_.filePath(program)});
    }
    return process;
  }

 private:
  QTemporaryDir dir_;
  QTemporaryDir runtime_;
};

}  // namespace werkbank::testing
