// werkbank from process start until its launcher is shown and active (offscreen, no
// audio): the moment the first activation stores the music file in a fresh Werkbank.INI.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

// Each round starts a copy of the program in a temporary folder and polls the Werkbank.INI beside
// it until the key Musikname= appears; the time up to then is reported by hand, since the
// benchmark runs on manual time.
void BM_WerkbankColdStart(benchmark::State& state) {
  QTemporaryDir dir;
  QTemporaryDir runtime;
  const QString program = dir.filePath("werkbank");
  QFile::copy(WERKBANK_BIN, program);
  QFile::setPermissions(program, QFile::permissions(WERKBANK_BIN));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  const QString ini = dir.filePath("Werkbank.INI");

  for (auto _ : state) {
    // A file left by the round before would already hold the key and end the wait at once.
    QFile::remove(ini);
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    bool shown = false;
    while (!shown && clock.elapsed() < 20000) {
      QFile file(ini);
      shown = file.open(QIODevice::ReadOnly) && file.readAll().contains("Musikname=");
      // Half a millisecond between looks keeps the polling light, and the result can lag by about
      // that much.
      if (!shown) QThread::usleep(500);
    }
    // Taken before the process is ended, so shutdown does not count.
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    process.waitForFinished(10000);
    if (!shown) state.SkipWithError("the launcher did not come up");
  }
}
BENCHMARK(BM_WerkbankColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
