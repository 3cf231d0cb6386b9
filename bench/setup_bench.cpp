// The installer's run as the program makes it: every file of the install list expanded from
// media in one folder into a fresh target, the label layouts renamed and the menu entries
// written, at the sizes of this build's files.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "setup/install_list.h"
#include "setup/install_run.h"
#include "setup/install_system.h"

namespace {

void InstallWholeList(benchmark::State& state) {
  // The media in one folder, kept in the build folder between runs.
  const QString media = QStringLiteral(WERKBANK_BUILD_DIR "/bench-medien");
  QProcess makeDisks;
  makeDisks.setProcessChannelMode(QProcess::MergedChannels);
  makeDisks.start(QStringLiteral(WERKBANK_SOURCE_DIR "/scripts/make-disks"),
                  {QStringLiteral("--ein-ordner"), QStringLiteral(WERKBANK_BUILD_DIR), media});
  if (!makeDisks.waitForFinished(-1) || makeDisks.exitCode() != 0) {
    state.SkipWithError(makeDisks.readAll().constData());
    return;
  }
  QTemporaryDir desktop;
  qputenv("XDG_DATA_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("daten"))));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("einstellungen"))));
  werkbank::setup::DiskSystem system;
  qint64 bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir target;
    state.ResumeTiming();
    werkbank::setup::InstallRun run(system, werkbank::setup::Language::German, media, target.path(),
                                    werkbank::setup::InstallList());
    while (!run.Finished()) {
      const werkbank::setup::RunStep step = run.Next();
      if (step.message) run.Answer(werkbank::setup::Reply::Ok);
    }
    if (run.Incomplete() || !run.Completed()) state.SkipWithError("the installation did not complete");
    state.PauseTiming();
    for (const QFileInfo& file : QDir(target.path()).entryInfoList(QDir::Files)) bytes += file.size();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(InstallWholeList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
