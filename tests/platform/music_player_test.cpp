/*
 * Melodies are built in memory as MIDI bytes, written to a temporary folder and rendered to PCM,
 * which is then judged by its length in frames and its loudness in chosen stretches. BigEndian and
 * VariableLength encode the numbers for MelodyFile, WriteFile puts the result on disk, and Rms
 * measures what comes back. Further tests check that unusable input gives empty PCM, and drive a
 * fake and a real player through Open, Play and Close. Tests that depend on the absence of an
 * audio output or a CD drive skip themselves where one is found.
 */
#include "platform/media/music_player.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/media/cd_drive.h"
#include "support/hang_guard.h"
#include "support/media_doubles.h"
#include "support/media_fixtures.h"
#include "support/not_a_file.h"

using namespace werkbank::platform;

namespace {

const QString kWalkin = QStringLiteral(WERKBANK_DATA_DIR "/walkin.mid");
// Used both for the header's division and for the length of each note, so a note lasts exactly one
// quarter whatever the value is.
constexpr int kTicksPerQuarter = 480;

// Takes the lowest bytes of the value, highest first: 500000 in 3 bytes becomes 07 A1 20. Bits
// that do not fit into the given count are dropped.
QByteArray BigEndian(quint32 value, int bytes) {
  QByteArray out;
  for (int i = bytes - 1; i >= 0; --i) out.append(char((value >> (8 * i)) & 0xFF));
  return out;
}

// Seven bits go into each byte, and every byte but the last has its top bit set. 480 is 3 * 128 +
// 96 and becomes 83 60; 0 still yields one byte, because the last byte is made before the loop.
QByteArray VariableLength(quint32 value) {
  QByteArray out(1, char(value & 0x7F));
  while (value >>= 7) out.prepend(char((value & 0x7F) | 0x80));
  return out;
}

// A one-track Standard MIDI File: a piano plays the notes one after another, each a
// quarter note, at the given tempo.
QByteArray MelodyFile(const std::vector<int>& notes, int beatsPerMinute) {
  QByteArray track;
  // Tempo is stored as microseconds per quarter note: 120 beats give 500000. Three bytes hold it
  // only from 4 beats per minute upwards.
  track += VariableLength(0) + QByteArray("\xFF\x51\x03", 3) + BigEndian(60'000'000 / beatsPerMinute, 3);
  // The length is given explicitly because the second byte is zero and would otherwise end the
  // string.
  track += VariableLength(0) + QByteArray("\xC0\x00", 2);
  for (int note : notes) {
    // Note-on follows the previous note-off with no delay, so note i starts exactly i quarters
    // into the piece.
    track += VariableLength(0) + QByteArray{"\x90"} + char(note) + char(100);
    track += VariableLength(kTicksPerQuarter) + QByteArray{"\x80"} + char(note) + char(0);
  }
  track += VariableLength(0) + QByteArray("\xFF\x2F\x00", 3);
  // The header chunk takes 14 bytes, and the track's tag and length another 8. The tests for
  // damaged files cut at these offsets, 14 and 22.
  return "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(kTicksPerQuarter, 2) + "MTrk" +
         BigEndian(quint32(track.size()), 4) + track;
}

// The file is closed on return, so the caller can hand the path straight to a reader. Writing to a
// name again replaces the old content.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return file.fileName();
}

// Root mean square of both channels over whole frames [from, to) of interleaved stereo.
double Rms(const QByteArray& pcm, qint64 fromFrame, qint64 toFrame) {
  const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
  const qint64 frames = pcm.size() / 4;
  // Both ends are clamped to the data and the end never lies before the start, so a stretch
  // outside the music is empty and yields 0 instead of dividing by zero.
  fromFrame = std::clamp<qint64>(fromFrame, 0, frames);
  toFrame = std::clamp<qint64>(toFrame, fromFrame, frames);
  double sum = 0;
  for (qint64 i = 2 * fromFrame; i < 2 * toFrame; ++i) sum += double(samples[i]) * samples[i];
  return toFrame > fromFrame ? std::sqrt(sum / double(2 * (toFrame - fromFrame))) : 0.0;
}

// Clearly audible, far above the noise floor of silence (0) and of dithering.
constexpr double kAudible = 100;

}  // namespace

TEST(RenderMidiToPcm, TheSuitesMusicIsSecondsOfAudibleSound) {
  ASSERT_TRUE(QFile::exists(kWalkin)) << kWalkin.toStdString();
  const QByteArray pcm = RenderMidiToPcm(kWalkin, 44100);
  ASSERT_EQ(pcm.size() % 4, 0);
  const qint64 frames = pcm.size() / 4;
  EXPECT_GT(frames, 10 * 44100);
  EXPECT_GT(Rms(pcm, 0, frames), kAudible);
  // Music throughout, not a single chord at the start.
  EXPECT_GT(Rms(pcm, frames / 2, frames / 2 + 5 * 44100), kAudible);
}

TEST(RenderMidiToPcm, LastsAsLongAsTheNotesAtTheirTempoAndRate) {
  struct Case {
    int beatsPerMinute;
    int sampleRate;
    std::vector<int> notes;
  };
  // Each case comes to 88200 frames by another route: 4 notes of 0.5 s at 44100, 4 of 1 s at
  // 22050, and 8 of 0.25 s at 44100. A renderer that ignored tempo or rate would miss at least
  // one.
  const Case cases[] = {
      {120, 44100, {60, 64, 67, 72}}, {60, 22050, {60, 64, 67, 72}}, {240, 44100, {48, 55, 60, 64, 67, 72, 76, 79}}};
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.beatsPerMinute << " bpm at " << c.sampleRate << " Hz");
    const QString path = WriteFile(dir, "melody.mid", MelodyFile(c.notes, c.beatsPerMinute));
    const QByteArray pcm = RenderMidiToPcm(path, c.sampleRate);
    const qint64 frames = pcm.size() / 4;
    const double noteSeconds = 60.0 / c.beatsPerMinute;
    const qint64 melodyFrames = qint64(noteSeconds * double(c.notes.size()) * c.sampleRate);
    // Every note is there, and the player stops a few seconds after the last one (its
    // release tail) instead of running on.
    EXPECT_GE(frames, melodyFrames);
    EXPECT_LE(frames, melodyFrames + 5 * c.sampleRate);
    // Listens to the first tenth of a second of each note, which is shorter than the shortest note
    // of 0.25 s.
    for (size_t i = 0; i < c.notes.size(); ++i) {
      const qint64 noteStart = qint64(noteSeconds * double(i) * c.sampleRate);
      EXPECT_GT(Rms(pcm, noteStart, noteStart + c.sampleRate / 10), kAudible) << "note " << i;
    }
    EXPECT_LT(Rms(pcm, frames - c.sampleRate / 10, frames), 5.0) << "the music has died away at the end";
  }
}

TEST(RenderMidiToPcm, IsEmptyForWhatCannotBePlayed) {
  QTemporaryDir dir;
  // The two notes make a track of 32 bytes. Cutting 6 from the end removes the 4-byte end-of-track
  // event and the last 2 bytes of the final note-off, while the track header still announces 32.
  const QByteArray melody = MelodyFile({60, 62}, 120);
  struct Case {
    const char* what;
    QString path;
    int sampleRate;
  };
  const Case cases[] = {
      {"missing file", dir.filePath("fehlt.mid"), 44100},
      {"directory", dir.path(), 44100},
      {"empty file", WriteFile(dir, "leer.mid", {}), 44100},
      {"text", WriteFile(dir, "text.mid", "Dies ist keine Musik.\r\n"), 44100},
      {"wave file", WriteFile(dir, "ton.mid", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + QByteArray(64, '\0')),
       44100},
      {"header only", WriteFile(dir, "kopf.mid", melody.left(14)), 44100},
      {"truncated track", WriteFile(dir, "halb.mid", melody.left(melody.size() - 6)), 44100},
      {"garbage in the track", WriteFile(dir, "kaputt.mid", melody.left(22) + QByteArray(melody.size() - 22, '\xF7')),
       44100},
      {"no sample rate", WriteFile(dir, "gut.mid", melody), 0},
      {"2 GB of nothing", dir.filePath("sparse.mid"), 44100},
  };
  // The table holds only the path of this file, so it is enough to create it before the loop runs.
  ASSERT_TRUE(werkbank::testing::WriteSparseFile(dir.filePath("sparse.mid"), 2LL * 1024 * 1024 * 1024));
  const werkbank::testing::HangGuard guard("reading a music file that is none");
  for (const Case& c : cases) EXPECT_TRUE(RenderMidiToPcm(c.path, c.sampleRate).isEmpty()) << c.what;
  // A pipe or a device under the music's name neither holds the program up nor fills its memory.
  for (werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles) {
    const QString path = dir.filePath(QString::fromLatin1(werkbank::testing::Describe(kind)) + ".mid");
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, path));
    EXPECT_TRUE(RenderMidiToPcm(path, 44100).isEmpty()) << werkbank::testing::Describe(kind);
    EXPECT_FALSE(CreateMusicPlayer()->Open(path)) << werkbank::testing::Describe(kind);
  }
  // Rules out that the file itself was the reason for the empty result at rate 0.
  EXPECT_FALSE(RenderMidiToPcm(dir.filePath("gut.mid"), 44100).isEmpty()) << "the same file, a usable rate";
}

TEST(FakeMusicPlayer, RecordsCallsAndFinishesOncePerPlayThrough) {
  FakeMusicPlayer player;
  QSignalSpy finished(&player, &MusicPlayer::Finished);
  EXPECT_FALSE(player.Play()) << "nothing open";
  // Drops whatever the refused Play recorded, so that the comparison below starts with Open.
  player.ClearCalls();

  EXPECT_TRUE(player.Open("/musik/walkin.mid"));
  EXPECT_TRUE(player.Play());
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Calls(), QStringList({"Open /musik/walkin.mid", "Play"}));
  player.FinishNow();
  // The second call finds nothing playing and must not signal again.
  player.FinishNow();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(player.IsPlaying());

  EXPECT_TRUE(player.Play()) << "the file stays open for the next play-through";
  player.Close();
  player.FinishNow();
  EXPECT_EQ(finished.count(), 1) << "no Finished after Close";
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Calls(), QStringList({"Open /musik/walkin.mid", "Play", "Play", "Close"}));
}

TEST(FluidSynthMusicPlayer, OpensNoFileItCannotPlay) {
  QTemporaryDir dir;
  const auto player = CreateMusicPlayer();
  EXPECT_FALSE(player->Open(dir.filePath("fehlt.mid")));
  EXPECT_FALSE(player->Open(WriteFile(dir, "text.mid", "keine Musik")));
  // A failed Open leaves nothing behind that Play could start.
  EXPECT_FALSE(player->Play());
  EXPECT_FALSE(player->IsPlaying());
}

TEST(FluidSynthMusicPlayer, PlaysNothingWithoutAnAudioOutput) {
  if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio output";
  const auto player = CreateMusicPlayer();
  QSignalSpy finished(player.get(), &MusicPlayer::Finished);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(player->Open(kWalkin));
  EXPECT_LT(clock.elapsed(), 2000) << "gives up at once instead of waiting for a device";
  EXPECT_FALSE(player->Play());
  EXPECT_FALSE(player->IsPlaying());
  // Closing a player that never opened anything must not signal Finished either.
  player->Close();
  EXPECT_EQ(finished.count(), 0);
}

TEST(EjectDefaultCdDrive, IsFalseWithoutADrive) {
  // Asked before ejecting, so that a developer's real drive is never opened by a test.
  const cdio_log_handler_t previous = cdio_log_set_handler([](cdio_log_level_t, const char*) {});
  char* device = cdio_get_default_device(nullptr);
  cdio_log_set_handler(previous);
  const bool hasDrive = device != nullptr;
  // The string belongs to the caller, so the answer is noted in hasDrive before it is freed.
  cdio_free(device);
  if (hasDrive) GTEST_SKIP() << "this machine has a CD drive";
  EXPECT_FALSE(EjectDefaultCdDrive());
}
