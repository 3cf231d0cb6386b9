// How soon a command is heard: the time from the command to the first sound that reaches the
// monitor of a null sink on a sound server of the benchmark's own, for a wave file started,
// a CD jump (Weiter, Zurück, and the jump back at 0:01 of a track's rest) and each step of
// "Titel anspielen". The times reported are these delays (manual time), not the cost of the
// calls. See Rewinding() for the second kind of sink.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "media/file_browser.h"
#include "media/musikbox_window.h"
#include "platform/core/drive_table.h"
#include "platform/media/media_device.h"
#include "platform/media/sound_output.h"
#include "support/audio_server.h"
#include "support/media_fixtures.h"

namespace {

namespace wp = werkbank::platform;
namespace wt = werkbank::testing;
using Clock = wt::MonitorRecording::Clock;

// SOUND_BENCH_SINK=rewinding measures on a sink that rewinds, held at a long latency by a
// recorder that asks for one (as another player may); otherwise on the tests' usual sink,
// with a recorder of 5 ms.
bool Rewinding() { return qgetenv("SOUND_BENCH_SINK") == "rewinding"; }
int RecorderLatencyMs() { return Rewinding() ? 0 : 5; }

// Up before anything asks for audio devices: the output connects once.
wt::AudioServer& Server() {
  static wt::AudioServer server(Rewinding() ? wt::AudioServer::Sink::Rewinding : wt::AudioServer::Sink::Keeping);
  return server;
}

void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

void Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) Pump();
}

// The delay from `command` to the first sound at the monitor; negative when none came
// within ten seconds.
double SecondsToSound(const wt::MonitorRecording& recording, Clock::time_point command) {
  QElapsedTimer safety;
  safety.start();
  while (safety.elapsed() < 10000) {
    if (const auto heard = recording.FirstSoundAfter(command))
      return std::chrono::duration<double>(*heard - command).count();
    Pump();
  }
  return -1;
}

// The mean is the benchmark's time; the slowest one beside it.
void Heard(benchmark::State& state, double seconds, double& slowest) {
  state.SetIterationTime(seconds);
  slowest = std::max(slowest, seconds);
  state.counters["slowest_ms"] = slowest * 1000;
}

bool Ready(benchmark::State& state, const wt::MonitorRecording& recording) {
  if (!Server().Running()) {
    state.SkipWithError(qPrintable(QStringLiteral("no sound server: ") + Server().Error()));
    return false;
  }
  if (!recording.Running()) {
    state.SkipWithError("parec does not record the sink's monitor");
    return false;
  }
  return true;
}

// A short sound started on a sink that plays nothing of ours.
void BM_WaveStart(benchmark::State& state) {
  Server();
  QTemporaryDir dir;
  const QString tone = dir.filePath(QStringLiteral("ton.wav"));
  if (!wt::WriteWave(tone, 0.3)) return state.SkipWithError("no wave file");
  wt::MonitorRecording recording(Server(), RecorderLatencyMs());
  if (!Ready(state, recording)) return;
  double slowest = 0;
  for (auto _ : state) {
    const Clock::time_point command = Clock::now();
    if (wp::Sounds().PlayWave(tone).error != wp::MediaError::None) return state.SkipWithError("does not play");
    const double delay = SecondsToSound(recording, command);
    if (delay < 0) return state.SkipWithError("never heard");
    Heard(state, delay, slowest);
    // The tone plays out, so that the next one starts from silence.
    Wait(800);
  }
}
BENCHMARK(BM_WaveStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Track 1 silent, track 2 a tone for its first two seconds and then silent, track 3 silent,
// six seconds each: every jump under test goes from silence to the tone.
QString WriteJumpDisc(const QString& folder) {
  const auto silence = [](int seconds) { return QByteArray(44100 * 4 * seconds, '\0'); };
  const QByteArray bin = silence(6) + wt::Tone(2, 440) + silence(4) + silence(6);
  const QString cue = QStringLiteral(
      "FILE \"disc.bin\" BINARY\r\n"
      "  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
      "  TRACK 02 AUDIO\r\n    INDEX 01 00:06:00\r\n"
      "  TRACK 03 AUDIO\r\n    INDEX 01 00:12:00\r\n");
  const QDir dir(folder);
  if (!wt::WriteFile(dir.filePath(QStringLiteral("disc.bin")), bin) ||
      !wt::WriteFile(dir.filePath(QStringLiteral("disc.cue")), cue.toLatin1()))
    return {};
  return dir.filePath(QStringLiteral("disc.cue"));
}

// How long the CD plays silence before a jump, and the music box before its preview: long
// enough for a sink that came from quiet to be heard, so that the jump or the step is all
// that is measured.
constexpr int kPlayingMs = 2500;

enum Jump { kNext, kPrev, kBackAtTheEnd };

// From where each jump starts (in ms on the disc) and what it does.
void BM_CdJump(benchmark::State& state) {
  Server();
  QTemporaryDir dir;
  const QString cue = WriteJumpDisc(dir.path());
  if (cue.isEmpty()) return state.SkipWithError("no disc image");
  const auto cd = wp::CreateCdDevice();
  if (cd->Open(cue) != wp::MediaError::None) return state.SkipWithError("the image does not open");
  wt::MonitorRecording recording(Server(), RecorderLatencyMs());
  if (!Ready(state, recording)) return;
  const auto jump = Jump(state.range(0));
  // Weiter in track 1; Zurück just after the start of track 3, to track 2; Zurück late in
  // track 2, to its start (the 0:01 rule).
  const qint64 from = jump == kNext ? 1000 : jump == kPrev ? 10000 : 9000;
  double slowest = 0;
  for (auto _ : state) {
    if (!cd->Seek(from) || !cd->Play()) return state.SkipWithError("does not play");
    Wait(kPlayingMs);  // silence
    const Clock::time_point command = Clock::now();
    if (!(jump == kNext ? cd->Next() : cd->Prev())) return state.SkipWithError("does not jump");
    const double delay = SecondsToSound(recording, command);
    if (delay < 0) return state.SkipWithError("never heard");
    Heard(state, delay, slowest);
    cd->Stop();
    Wait(300);
  }
}
BENCHMARK(BM_CdJump)
    ->ArgName("next0_prev1_back2")
    ->Arg(kNext)
    ->Arg(kPrev)
    ->Arg(kBackAtTheEnd)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Six files, silent and tone by turns: the preview plays five of them, and the steps to the
// second and the fourth go from silence to a tone. The step's command is when the
// selection moves on.
void BM_PreviewStep(benchmark::State& state) {
  Server();
  QTemporaryDir dir;
  for (int i = 0; i < 6; ++i) {
    const QString path = dir.filePath(QStringLiteral("%1.wav").arg(i));
    const bool written = i % 2 ? wt::WriteWave(path, 3, 300 + 100 * i)
                               : wt::WriteFile(path, wt::WaveBytes(3, 440).left(44) + QByteArray(3 * 44100 * 4, '\0'));
    if (!written) return state.SkipWithError("no wave files");
  }
  wt::MonitorRecording recording(Server(), RecorderLatencyMs());
  if (!Ready(state, recording)) return;
  const wp::DriveTable drives = wp::DriveTable::FromMounts({}, {{QLatin1Char('D'), dir.path()}});
  werkbank::media::MusikBox window(drives);
  window.show();
  Pump();
  window.Browser().ChooseFolder(dir.path());
  std::vector<Clock::time_point> steps;
  QObject::connect(&window.Browser(), &werkbank::media::FileBrowser::FileSelected, &window, [&] {
    const int row = window.Browser().SelectedRow();
    if (row == 1 || row == 3) steps.push_back(Clock::now());
  });
  auto* preview = window.findChild<QPushButton*>(QStringLiteral("command3"));
  if (!preview) return state.SkipWithError("no preview button");
  wp::Sounds().PlayWave(dir.filePath(QStringLiteral("0.wav")));
  Wait(kPlayingMs);
  double slowest = 0;
  for (auto _ : state) {
    steps.clear();
    window.Browser().SelectRow(0);
    preview->click();  // returns when the run has ended
    if (steps.size() != 2) return state.SkipWithError("the preview did not step through the files");
    double run = 0;
    for (const Clock::time_point step : steps) {
      const double delay = SecondsToSound(recording, step);
      if (delay < 0) return state.SkipWithError("a step was never heard");
      run = std::max(run, delay);
    }
    Heard(state, run, slowest);
    Wait(500);
  }
}
BENCHMARK(BM_PreviewStep)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
