// Backing up and checking 50 MB of data files as the backup window does it (each file
// copied under a passing name, put onto the medium, read back from it and compared, then
// renamed; the list of the set written), side by side with a plain `cp` of the same files
// followed by `sha256sum` of the copies, and with the same plus `sync`, which puts the
// copies onto the medium as the backup does. The set: a full card file of 32767 cards,
// letters, letterheads, label documents, pictures and the two INI files.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/core/file_system.h"
#include "utilities/backup_job.h"

namespace {

using werkbank::platform::LocalFileSystem;
using werkbank::utilities::BackupJob;

constexpr qint64 kCardFile = 32767LL * 714;
constexpr qint64 kTotal = 50LL << 20;

class Fixture {
 public:
  Fixture() {
    QDir(dir_.path()).mkdir("app");
    QDir(dir_.path()).mkdir("medium");
    Write("ADRESSEN.DAT", kCardFile);
    Write("Werkbank.INI", 4000);
    Write("Kalender.INI", 60000);
    qint64 left = kTotal - kCardFile - 64000;
    for (int i = 0; left > 0; ++i) {
      const char* kinds[] = {"Brief %1.hed", "Kopf %1.dru", "Etikett %1.lbl", "Bild %1.bmp"};
      const qint64 sizes[] = {40000, 120000, 30000, 1440054};
      const qint64 size = std::min(left, sizes[i % 4]);
      Write(QString::fromLatin1(kinds[i % 4]).arg(i), size);
      left -= size;
    }
  }
  QString App() const { return dir_.filePath("app"); }
  QString Medium() const { return dir_.filePath("medium"); }
  QStringList Names() const { return QDir(App()).entryList(QDir::Files); }

 private:
  void Write(const QString& name, qint64 size) {
    QFile file(dir_.filePath("app/" + name));
    if (!file.open(QIODevice::WriteOnly)) return;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (qint64 done = 0; done < size; done += chunk.size()) {
      for (qsizetype i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>((done + i) * 131 + i / 97);
      file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - done));
    }
  }
  QTemporaryDir dir_;
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

void BM_BackupAndVerify(benchmark::State& state) {
  LocalFileSystem files;
  Files();  // made before the clock runs
  for (auto _ : state) {
    BackupJob job(files, Files().App(), Files().Medium());
    if (job.Start()) state.SkipWithError("start failed");
    while (!job.WorkList().isEmpty())
      if (job.CopyNext()) state.SkipWithError("copy failed");
    if (job.Finish()) state.SkipWithError("finish failed");
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}
BENCHMARK(BM_BackupAndVerify)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shell's copy and checksum programs on the same files into the same medium.
void RunShell(benchmark::State& state, bool sync) {
  const QString script = QStringLiteral("cd \"$1\" && cp -- * \"$2\"/ && %1cd \"$2\" && sha256sum -- * >/dev/null")
                             .arg(sync ? QStringLiteral("sync && ") : QString());
  Files();
  for (auto _ : state) {
    QProcess shell;
    shell.start("sh", {"-c", script, "sh", Files().App(), Files().Medium()});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0) state.SkipWithError("cp or sha256sum failed");
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}

void BM_CpAndSha256sum(benchmark::State& state) { RunShell(state, false); }
BENCHMARK(BM_CpAndSha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpSyncAndSha256sum(benchmark::State& state) { RunShell(state, true); }
BENCHMARK(BM_CpSyncAndSha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
