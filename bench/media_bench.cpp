// The media paths at the sizes users reach: opening a video and going to a frame (a
// 30-second video at 640 x 480), reading the table of contents of a full 74-minute CD image
// of 18 tracks, and the shared browser listing a folder of 5000 wave files.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "media/file_browser.h"
#include "platform/media/cd_disc.h"
#include "platform/media/video_file.h"
#include "support/media_fixtures.h"

namespace {

namespace wp = werkbank::platform;

// Makes the video on the first call and keeps it for the later ones, so its cost falls outside the
// timed loops. A failure is kept too: the path stays empty and each benchmark run that asks for it
// is skipped.
const QString& VideoPath() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString file = dir.filePath(QStringLiteral("film.avi"));
    // 750 frames, numbered from 0, so 749 is the last one that can be asked for.
    return werkbank::testing::MakeVideo(file, 750, 640, 480) ? file : QString();
  }();
  return path;
}

void BM_OpenVideoAndSeekToFrame(benchmark::State& state) {
  if (VideoPath().isEmpty()) return state.SkipWithError("ffmpeg could not make the video");
  const qint64 frame = state.range(0);
  for (auto _ : state) {
    // Opened anew in each round, so that every seek starts from a fresh file and not from where
    // the last one ended.
    auto video = wp::VideoFile::Open(VideoPath());
    if (!video || !video->SeekToFrame(frame)) return state.SkipWithError("no frame");
    benchmark::DoNotOptimize(video->Picture());
  }
}
// The first frame, the middle one and the last; a shorter video would need smaller numbers here.
BENCHMARK(BM_OpenVideoAndSeekToFrame)->Arg(0)->Arg(375)->Arg(749)->Unit(benchmark::kMillisecond);

// A CD of 18 tracks filling 74 minutes; the .bin is sparse, so it takes no disk space.
const QString& CuePath() {
  // Static like the path, and declared before it because the lambda puts its files there; the
  // folder stays until the program ends.
  static QTemporaryDir dir;
  static const QString path = [] {
    constexpr int kTracks = 18;
    constexpr int kSeconds = 74 * 60;
    QString cue = QStringLiteral("FILE \"cd.bin\" BINARY\r\n");
    for (int t = 0; t < kTracks; ++t) {
      // Whole seconds, rounded down: track 2 starts at 4440 / 18 = 246, written as 04:06:00, and
      // track 18 at 4193, written as 69:53:00.
      const int start = t * kSeconds / kTracks;
      cue += QStringLiteral("  TRACK %1 AUDIO\r\n    INDEX 01 %2:%3:00\r\n")
                 .arg(t + 1, 2, 10, QLatin1Char('0'))
                 .arg(start / 60, 2, 10, QLatin1Char('0'))
                 .arg(start % 60, 2, 10, QLatin1Char('0'));
    }
    QFile bin(dir.filePath(QStringLiteral("cd.bin")));
    // An audio CD holds 75 sectors of 2352 bytes per second, which makes 783,216,000 bytes for
    // 4440 seconds. The size is set without writing data.
    if (!bin.open(QIODevice::WriteOnly) || !bin.resize(qint64(kSeconds) * 75 * 2352)) return QString();
    return werkbank::testing::WriteFile(dir.filePath(QStringLiteral("cd.cue")), cue.toLatin1())
               ? dir.filePath(QStringLiteral("cd.cue"))
               : QString();
  }();
  return path;
}

void BM_ReadCdTableOfContents(benchmark::State& state) {
  if (CuePath().isEmpty()) return state.SkipWithError("no image");
  for (auto _ : state) {
    auto disc = wp::CdDisc::Open(CuePath());
    // The 18 must match kTracks in CuePath; the check keeps a partly read image from being timed
    // as a success.
    if (!disc || disc->Tracks().size() != 18) return state.SkipWithError("image not read");
    benchmark::DoNotOptimize(disc->LeadOut());
  }
}
BENCHMARK(BM_ReadCdTableOfContents)->Unit(benchmark::kMicrosecond);

void BM_BrowseFolderOfWaveFiles(benchmark::State& state) {
  QTemporaryDir dir;
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    // Opening for writing is enough to create the file, so the files stay empty. The number is
    // padded to five digits, as in "Titel 00042.wav".
    QFile file(dir.filePath(QStringLiteral("Titel %1.wav").arg(i, 5, 10, QLatin1Char('0'))));
    if (!file.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot make files");
  }
  // Declared before the browser, which receives a pointer to it, so that it is destroyed after the
  // browser.
  QWidget window;
  werkbank::media::FileBrowser browser(wp::DriveTable::FromMounts({}, {}),
                                       {QStringLiteral("Drive1"), QStringLiteral("Dir1"), QStringLiteral("Dateien")},
                                       {{QStringLiteral("*.wav")}, true, true}, &window);
  for (auto _ : state) {
    browser.ChooseFolder(dir.path());
    if (browser.FileCount() != count) return state.SkipWithError("files missing");
  }
}
BENCHMARK(BM_BrowseFolderOfWaveFiles)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
