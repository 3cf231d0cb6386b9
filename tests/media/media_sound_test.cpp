// The media windows heard at the sink of a sound server of the tests' own: what a user hears,
// not what the windows handed to the output.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include "media/file_browser.h"
#include "media/musikbox_window.h"
#include "platform/core/drive_table.h"
#include "platform/media/media_device.h"
#include "platform/media/sound_output.h"
#include "support/audio_server.h"
#include "support/hang_guard.h"
#include "support/media_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"

using namespace werkbank;
using namespace werkbank::testing;

namespace {

// Up before Qt first looks for audio devices: it connects once.
AudioServer* audio = nullptr;

class AudioEnvironment : public ::testing::Environment {
 public:
  // A sink that rewinds, as a sound card's does; the recordings below hold it at a long
  // latency, as a recorder or another player may.
  void SetUp() override { audio = new AudioServer(AudioServer::Sink::Rewinding); }
  void TearDown() override {
    delete audio;
    audio = nullptr;
  }
};
const auto* const kAudioEnvironment = ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

class HeardAtTheSink : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!audio->Running()) GTEST_SKIP() << "no sound server: " << qPrintable(audio->Error());
    ASSERT_TRUE(media_.isValid());
  }
  platform::DriveTable Drives() const {
    return platform::DriveTable::FromMounts({}, {{QLatin1Char('D'), media_.path()}});
  }

  TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  QTemporaryDir media_;
};

// What was heard, in order, without the silences.
std::vector<int> TonesHeard(MonitorRecording& recording, const std::vector<int>& tones) {
  std::vector<int> heard;
  for (const int tone : ToneSequence(recording.Stop(), tones))
    if (tone != 0) heard.push_back(tone);
  return heard;
}

// Each file of the preview plays its second, the first too, cutting off what played before:
// sound that came late was cut off by the next file before it was heard, and files were
// skipped.
TEST_F(HeardAtTheSink, ThePreviewPlaysEveryFileInTurn) {
  const std::vector<int> tones = {300, 400, 500, 600, 700, 800};
  for (size_t i = 0; i < tones.size(); ++i)
    ASSERT_TRUE(WriteWave(media_.filePath(QStringLiteral("%1.wav").arg(i)), 3, tones[i]));
  media::MusikBox window(Drives());
  window.show();
  QCoreApplication::processEvents();
  window.Browser().ChooseFolder(media_.path());
  MonitorRecording recording(*audio, 0);
  ASSERT_TRUE(recording.Running());
  // The last file plays when the preview starts from the first.
  window.Browser().SelectRow(5);
  Click(Control<QPushButton>(window, "Command2"));
  QElapsedTimer playing;
  playing.start();
  while (playing.elapsed() < 1000) QCoreApplication::processEvents();
  window.Browser().SelectRow(0);
  Click(Control<QPushButton>(window, "command3"));  // returns when the run has ended
  EXPECT_EQ(window.Browser().SelectedRow(), 5);
  // The last file is selected at the end, not played; the fifth plays on. The file that
  // played first began on a sink without a stream of ours, held at the recorder's long
  // latency, which delays it; the preview's files each come in their second after it.
  std::vector<int> heard = TonesHeard(recording, tones);
  std::erase(heard, 800);
  EXPECT_EQ(heard, std::vector<int>({300, 400, 500, 600, 700}));
}

// Weiter and Zurück while a CD plays: each jump is heard before the next one.
TEST_F(HeardAtTheSink, CdJumpsAreHeardInTurn) {
  const QString cue = WriteCdImage(media_.path(), {3, 3, 3});
  ASSERT_FALSE(cue.isEmpty());
  const auto cd = platform::CreateCdDevice();
  ASSERT_EQ(cd->Open(cue), platform::MediaError::None);
  MonitorRecording recording(*audio, 0);
  ASSERT_TRUE(recording.Running());
  ASSERT_TRUE(cd->Play());
  // Each track is listened to until it is heard, however busy the machine: how soon it is
  // heard is the benchmark's to measure (bench/sound_start_bench).
  const std::vector<int> tones = {330, 660, 990};
  const auto listenFor = [&](int tone) {
    QElapsedTimer waited;
    waited.start();
    const auto heard = [&] {
      std::vector<int> sequence = ToneSequence(recording.HeardSoFar(), tones);
      std::erase(sequence, 0);
      return !sequence.empty() && sequence.back() == tone;
    };
    while (!heard() && waited.elapsed() < 10000) QCoreApplication::processEvents();
    const qint64 heardAt = waited.elapsed();
    while (waited.elapsed() < heardAt + 300) QCoreApplication::processEvents();
  };
  listenFor(330);
  ASSERT_TRUE(cd->Next());
  listenFor(660);
  ASSERT_TRUE(cd->Next());
  listenFor(990);
  ASSERT_TRUE(cd->Prev());  // within the first seconds of the third: to the second
  listenFor(660);
  cd->Stop();
  EXPECT_EQ(TonesHeard(recording, {330, 660, 990}), std::vector<int>({330, 660, 990, 660}));
}

// A sound cut off by the next while the output was still filling its buffer once ended the
// program: the output's own refill ran on the stream it had just closed.
TEST_F(HeardAtTheSink, SoundsCutOffInQuickSuccessionPlayTheLastOne) {
  const QString first = media_.filePath(QStringLiteral("erster.wav"));
  const QString last = media_.filePath(QStringLiteral("letzter.wav"));
  ASSERT_TRUE(WriteWave(first, 2, 300));
  ASSERT_TRUE(WriteWave(last, 1, 700));
  const HangGuard guard("cutting sounds off holds up the window thread");
  // Cut off after every few milliseconds: some of them while a refill is on its way.
  for (int round = 0; round < 150; ++round) {
    ASSERT_EQ(platform::Sounds().PlayWave(first).error, platform::MediaError::None) << round;
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < round % 30) QCoreApplication::processEvents();
  }
  MonitorRecording recording(*audio);
  ASSERT_TRUE(recording.Running());
  ASSERT_EQ(platform::Sounds().PlayWave(last).error, platform::MediaError::None);
  ASSERT_TRUE(WaitUntil([] { return !platform::Sounds().IsPlaying(); }));
  // The last sound plays; a piece of one cut off may still come from the sink before it.
  const std::vector<int> heard = TonesHeard(recording, {300, 700});
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 700);
}

}  // namespace
