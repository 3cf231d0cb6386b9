/*
 * Tests the media devices from file to loudspeaker: CD images, videos with and without sound, and
 * wave files. Fixtures are generated with known tones and with pictures that carry their frame
 * number, so a wrong position shows in the data itself. For playback a private sound server
 * records what reaches its sink, and Loudness tells tone from silence. Playback advances through
 * Qt's event loop, so the tests wait with WaitUntil or pass Pump to Record. Damaged input must end
 * in a MediaError and not in a hang.
 */
#include "platform/media/media_device.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <functional>

#include "platform/media/cd_disc.h"
#include "platform/media/sound_output.h"
#include "platform/media/video_file.h"
#include "platform/media/video_sound.h"
#include "platform/media/wave_file.h"
#include "support/audio_server.h"
#include "support/hang_guard.h"
#include "support/media_fixtures.h"
#include "support/not_a_file.h"

using namespace werkbank::platform;
using namespace werkbank::testing;

namespace {

// Every test here has an audio output: a sound server of its own, up before Qt first looks.
AudioServer* audio = nullptr;

// Starts the sound server once for the whole run and stops it after the last test. The pointer is
// null outside that time, so `audio` may be used inside tests but not in static initialisers.
class AudioEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { audio = new AudioServer; }
  void TearDown() override {
    delete audio;
    audio = nullptr;
  }
};
// Initialised before main, and thus registered in time for the run. GoogleTest takes ownership of
// the environment and deletes it; the constant exists to make the call happen.
const auto* const kAudioEnvironment = ::testing::AddGlobalTestEnvironment(new AudioEnvironment);

// Skips the test when no sound server could be started, saying why; a server that runs
// must give Qt an output.
#define REQUIRE_AUDIO_OUTPUT()                                                                \
  do {                                                                                        \
    if (!audio->Running()) GTEST_SKIP() << "no sound server: " << qPrintable(audio->Error()); \
    ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty());                                    \
  } while (false)

// Handles pending events for at most 20 ms. Given to Record, it keeps timers and audio running
// while the test listens.
void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

// The frame number a picture of the counting video stands for (red is twice the number).
int FrameNumberOf(const QImage& picture) {
  // Taken from the middle of the picture: a red of 114 means frame 57. One byte of red holds
  // numbers up to 127, so longer videos start again at 0.
  return qRound(qRed(picture.pixel(picture.width() / 2, picture.height() / 2)) / 2.0);
}

// The loudness of a stretch of CD-format sound, in milliseconds from its start.
double LoudnessBetween(const QByteArray& samples, int fromMs, int toMs) {
  // Four bytes make one frame of two 16-bit channels. Dividing before multiplying by four keeps
  // the offset on a frame boundary: 5 ms are 220.5 frames, cut to 220, or 880 bytes.
  const auto at = [](int ms) { return qsizetype(ms) * 44100 / 1000 * 4; };
  return Loudness(samples.mid(at(fromMs), at(toMs) - at(fromMs)));
}

// Gives each test its own disc image with three tracks of 2, 3 and 4 seconds; the numbers in the
// tests below follow from these lengths.
class CdImage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    cue_ = WriteCdImage(dir_.path(), {2, 3, 4});
    ASSERT_FALSE(cue_.isEmpty());
  }
  QTemporaryDir dir_;
  QString cue_;
};

TEST_F(CdImage, TableOfContentsAndTrackLengthsComeThroughLibcdio) {
  // Starts with an error so that None afterwards shows that Open has set it.
  MediaError error = MediaError::Access;
  const auto disc = CdDisc::Open(cue_, &error);
  ASSERT_TRUE(disc);
  EXPECT_EQ(error, MediaError::None);
  ASSERT_EQ(disc->Tracks().size(), 3u);
  // A second has 75 sectors, so 2, 3 and 4 seconds are 150, 225 and 300. The starts are the
  // running sums 0, 150 and 375, and the lead-out lies at 675.
  const int starts[] = {0, 150, 375};
  const int lengths[] = {150, 225, 300};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(disc->Tracks()[i].number, int(i) + 1);
    EXPECT_EQ(disc->Tracks()[i].firstSector, starts[i]);
    EXPECT_EQ(disc->Tracks()[i].sectors, lengths[i]);
    EXPECT_TRUE(disc->Tracks()[i].audio);
  }
  EXPECT_EQ(disc->LeadOut(), 675);
}

TEST_F(CdImage, FirstSecondOfAudioIsTheTone) {
  const auto disc = CdDisc::Open(cue_);
  ASSERT_TRUE(disc);
  const QByteArray second = disc->ReadAudio(0, CdDisc::kSectorsPerSecond);
  ASSERT_EQ(second.size(), CdDisc::kSectorsPerSecond * CdDisc::kBytesPerSector);
  // Compared byte for byte, so a read that is shifted by a single sample fails here, where
  // loudness alone would not show it.
  EXPECT_EQ(second, Tone(1, 330));
  EXPECT_GT(Loudness(second), 1000);
  // At the end of the disc only what is left comes back.
  EXPECT_EQ(disc->ReadAudio(670, 75).size(), 5 * CdDisc::kBytesPerSector);
  // Sector 675 is the lead-out, just past the last track, and gives an empty result. From 670
  // there were five sectors left of the 75 asked for.
  EXPECT_TRUE(disc->ReadAudio(675, 1).isEmpty());
}

TEST_F(CdImage, DeviceCountsTracksAndMillisecondsAndMovesBetweenTracks) {
  const auto cd = CreateCdDevice();
  ASSERT_EQ(cd->Open(cue_), MediaError::None);
  EXPECT_EQ(cd->TrackCount(), 3);
  EXPECT_EQ(cd->Length(), 9000);
  EXPECT_EQ(cd->Start(), 0);
  EXPECT_EQ(cd->Mode(), MediaMode::Stopped);

  struct Case {
    qint64 from;
    bool next;  // Next, else Prev
    qint64 to;
    int track;
  };
  // The tracks start at 0, 2000 and 5000 ms. Prev at 5500 is 500 ms into track 3 and goes to track
  // 2, while at 8500 it is 3500 ms in and returns to 5000. In the first track Prev ends at 0, and
  // in the last Next leaves the position alone.
  const Case cases[] = {
      {0, true, 2000, 2},     {2500, true, 5000, 3}, {8000, true, 8000, 3},  // no track after the last
      {2500, false, 0, 1},                                                   // just begun: the track before
      {8500, false, 5000, 3},                                                // well into the track: its start
      {5500, false, 2000, 2}, {500, false, 0, 1},
  };
  for (const Case& c : cases) {
    // Seeking first makes each case independent of where the one before it ended.
    ASSERT_TRUE(cd->Seek(c.from));
    c.next ? cd->Next() : cd->Prev();
    EXPECT_EQ(cd->Position(), c.to) << c.from << (c.next ? " Next" : " Prev");
    EXPECT_EQ(cd->CurrentTrack(), c.track) << c.from;
  }
  ASSERT_TRUE(cd->SetCurrentTrack(3));
  EXPECT_EQ(cd->TrackStart(), 5000);
  EXPECT_EQ(cd->TrackLength(), 4000);
  // Eject reports failure but closes the device all the same, which is why Mode is NotOpen and
  // Play is refused.
  EXPECT_FALSE(cd->Eject());  // an image has no tray
  EXPECT_EQ(cd->Mode(), MediaMode::NotOpen);
  EXPECT_FALSE(cd->Play());
}

TEST_F(CdImage, BrokenImagesAreRefusedWithoutHanging) {
  const QDir dir(dir_.path());
  const QString missingBin = dir.filePath(QStringLiteral("missing.cue"));
  // The cue sheet is well formed but its sound file does not exist, which counts as Access, just
  // like a missing cue sheet.
  ASSERT_TRUE(WriteFile(missingBin, "FILE \"nothing.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"));
  const QString text = dir.filePath(QStringLiteral("text.cue"));
  ASSERT_TRUE(WriteFile(text, "Einkaufsliste: Brot, Milch\n"));
  const QString empty = dir.filePath(QStringLiteral("empty.cue"));
  ASSERT_TRUE(WriteFile(empty, ""));
  const QString pipeBin = dir.filePath(QStringLiteral("pipe.cue"));
  ASSERT_TRUE(WriteFile(pipeBin, "FILE \"pipe.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"));
  // Opening a pipe for reading normally blocks until someone writes to it, so both the cue sheet
  // and the file it names have to be recognised as pipes beforehand.
  ASSERT_TRUE(MakeNotAFile(NotAFile::Pipe, dir.filePath(QStringLiteral("pipe.bin"))));
  const QString pipeCue = dir.filePath(QStringLiteral("fifo.cue"));
  ASSERT_TRUE(MakeNotAFile(NotAFile::Pipe, pipeCue));
  const QString deviceCue = dir.filePath(QStringLiteral("zero.cue"));
  ASSERT_TRUE(MakeNotAFile(NotAFile::DeviceLink, deviceCue));

  // Access stands for a file that is not there, NotLoadable for one that is there but cannot be
  // used.
  const struct {
    QString cue;
    MediaError error;
  } cases[] = {
      {dir.filePath(QStringLiteral("gone.cue")), MediaError::Access},
      {missingBin, MediaError::Access},
      {text, MediaError::NotLoadable},
      {empty, MediaError::NotLoadable},
      {pipeBin, MediaError::NotLoadable},
      {pipeCue, MediaError::NotLoadable},
      {deviceCue, MediaError::NotLoadable},
  };
  for (const auto& c : cases) {
    MediaError error = MediaError::None;
    EXPECT_FALSE(CdDisc::Open(c.cue, &error)) << qPrintable(c.cue);
    EXPECT_EQ(error, c.error) << qPrintable(c.cue);
    // The device has to pass on the same error as CdDisc and stay closed: no playing, and a
    // position of 0.
    const auto cd = CreateCdDevice();
    EXPECT_EQ(cd->Open(c.cue), c.error) << qPrintable(c.cue);
    EXPECT_EQ(cd->Mode(), MediaMode::NotOpen);
    EXPECT_FALSE(cd->Play());
    EXPECT_EQ(cd->Position(), 0);
  }
}

TEST_F(CdImage, PlaysThroughTheAudioOutputIntoTheNextTrackAndToTheEnd) {
  // Has to stand directly in the test body: skipping returns from the function it is in, and
  // nothing after it runs without a sound server.
  REQUIRE_AUDIO_OUTPUT();
  const auto cd = CreateCdDevice();
  ASSERT_EQ(cd->Open(cue_), MediaError::None);
  // Track 2 begins at 2000 ms, so playing from 1500 crosses the boundary after half a second.
  ASSERT_TRUE(cd->Seek(1500));
  ASSERT_TRUE(cd->Play());
  EXPECT_EQ(cd->Mode(), MediaMode::Playing);
  ASSERT_TRUE(WaitUntil([&] { return cd->CurrentTrack() == 2; }));
  EXPECT_GE(cd->Position(), 2000);
  EXPECT_EQ(cd->Mode(), MediaMode::Playing);
  EXPECT_GT(Loudness(audio->Record(300, Pump)), 1000) << "the second track's tone reaches the sink";

  // Paused: the position holds and the sink hears nothing; playing goes on from there.
  ASSERT_TRUE(cd->Pause());
  EXPECT_EQ(cd->Mode(), MediaMode::Paused);
  // Noted after the pause and compared after half a second of recording, so a clock that ran on
  // would be caught.
  const qint64 paused = cd->Position();
  audio->Record(200, Pump);  // what was on its way to the sink
  EXPECT_LT(Loudness(audio->Record(300, Pump)), 10);
  EXPECT_EQ(cd->Position(), paused);
  ASSERT_TRUE(cd->Play());
  ASSERT_TRUE(WaitUntil([&] { return cd->Position() > paused + 200; }));

  // From shortly before the end of the last track the disc plays out and stops there.
  ASSERT_TRUE(cd->Seek(8500));
  ASSERT_TRUE(cd->Play());
  ASSERT_TRUE(WaitUntil([&] { return cd->Mode() != MediaMode::Playing; }));
  EXPECT_EQ(cd->Mode(), MediaMode::Stopped);
  // The disc ends at 9000 ms, exactly its length, and the current track stays 3 instead of running
  // past the last one.
  EXPECT_EQ(cd->Position(), cd->Length());
  EXPECT_EQ(cd->CurrentTrack(), 3);
}

// The video of 100 frames is built once and shared by the suite. Tests put further files into the
// same folder, and some names recur: "halb.avi" is written by two tests. A test therefore has to
// write its file before opening it and must leave "hundert.avi" alone.
class Video : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    ASSERT_TRUE(MakeVideo(Path("hundert.avi"), 100, 320, 240));
  }
  static void TearDownTestSuite() { delete dir_; }
  static QString Path(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }
  static QTemporaryDir* dir_;
};
QTemporaryDir* Video::dir_ = nullptr;

TEST_F(Video, FrameCountSizeAndRate) {
  const auto video = VideoFile::Open(Path("hundert.avi"));
  ASSERT_TRUE(video);
  EXPECT_EQ(video->FrameCount(), 100);
  EXPECT_EQ(video->FrameSize(), QSize(320, 240));
  EXPECT_DOUBLE_EQ(video->FramesPerSecond(), 25);
  // 100 frames at 25 per second last 4000 ms.
  EXPECT_EQ(video->LengthMs(), 4000);
  EXPECT_EQ(video->Frame(), 0);
}

TEST_F(Video, SeekingGivesExactlyTheFrameAskedFor) {
  const auto video = VideoFile::Open(Path("hundert.avi"));
  ASSERT_TRUE(video);
  // Back, forward by one, far forward, far back, beyond the end (the last frame).
  const struct {
    qint64 ask;
    qint64 shown;
  } cases[] = {{57, 57}, {58, 58}, {3, 3}, {90, 90}, {0, 0}, {99, 99}, {250, 99}, {-4, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(video->SeekToFrame(c.ask)) << c.ask;
    EXPECT_EQ(video->Frame(), c.shown) << c.ask;
    const QImage picture = video->Picture();
    ASSERT_EQ(picture.size(), QSize(320, 240));
    // Frame() tells what the video believes, the red value what was really decoded; the two have
    // to agree after every jump.
    EXPECT_EQ(FrameNumberOf(picture), c.shown) << c.ask;
    // Green is near 128 and blue near 0 in these pictures, with a little room for compression.
    // Swapped colour channels would move the frame number into blue and fail here.
    EXPECT_NEAR(qGreen(picture.pixel(10, 10)), 128, 6);
    EXPECT_NEAR(qBlue(picture.pixel(10, 10)), 0, 6);
  }
  ASSERT_TRUE(video->SeekToFrame(98));
  EXPECT_TRUE(video->Advance());
  EXPECT_EQ(FrameNumberOf(video->Picture()), 99);
  // Frame 99 is the last, so Advance succeeds once from 98 and then reports the end.
  EXPECT_FALSE(video->Advance());
}

TEST_F(Video, DamagedFilesAreRefused) {
  QFile good(Path("hundert.avi"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();
  // The frame size made absurd in every header and picture.
  QByteArray huge = werkbank::testing::WithAbsurdFrameSize(bytes);
  ASSERT_FALSE(huge.isEmpty());
  // After the four letters of the tag come four bytes of length, hence the 8. In the AVI main
  // header the width then lies at offset 32 and the height at 36, both set to 16000 here.
  const qsizetype avih = huge.indexOf("avih");
  qToLittleEndian(quint32(16000), huge.data() + avih + 8 + 32);
  qToLittleEndian(quint32(16000), huge.data() + avih + 8 + 36);

  const struct {
    const char* name;
    QByteArray content;
  } files[] = {
      {"text.avi", "Dies ist kein Film, nur ein Brief.\n"},
      {"leer.avi", ""},
      {"kopf.avi", bytes.left(600)},
      {"riesig.avi", huge},
      {"zufall.avi", QByteArray(4096, '\x5a')},
  };
  for (const auto& f : files) {
    ASSERT_TRUE(WriteFile(Path(f.name), f.content));
    // Starts as None, so the expected error has to come from Open itself.
    MediaError error = MediaError::None;
    EXPECT_FALSE(VideoFile::Open(Path(f.name), &error)) << f.name;
    EXPECT_EQ(error, MediaError::NotLoadable) << f.name;
  }
  for (NotAFile kind : kNotAFiles) {
    const QString path = Path(Describe(kind)) + QStringLiteral(".avi");
    ASSERT_TRUE(MakeNotAFile(kind, path));
    MediaError error = MediaError::None;
    EXPECT_FALSE(VideoFile::Open(path, &error)) << Describe(kind);
    EXPECT_EQ(error, MediaError::NotLoadable) << Describe(kind);
  }
  // A missing file is Access, in contrast to the files above, which exist but hold no usable
  // video.
  MediaError error = MediaError::None;
  EXPECT_FALSE(VideoFile::Open(Path("fehlt.avi"), &error));
  EXPECT_EQ(error, MediaError::Access);
}

TEST_F(Video, TruncatedFileShowsTheFramesItHas) {
  QFile good(Path("hundert.avi"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  ASSERT_TRUE(WriteFile(Path("halb.avi"), good.readAll().left(good.size() / 2)));
  const auto video = VideoFile::Open(Path("halb.avi"));
  if (!video) return;  // refusing it is as good
  // Asks for the last frame of the whole video. The half file cannot reach it, so the seek ends on
  // the last frame it can decode, and FrameCount then has to match that frame and not what the
  // header announces.
  ASSERT_TRUE(video->SeekToFrame(99));
  EXPECT_LT(video->Frame(), 99);
  EXPECT_EQ(video->FrameCount(), video->Frame() + 1);
  EXPECT_EQ(FrameNumberOf(video->Picture()), video->Frame());
}

TEST_F(Video, MoreFramesThanSixteenBitsHold) {
  const QString path = Path("lang.avi");
  // 40000 lies beyond 32767, the most a signed 16-bit number holds.
  ASSERT_TRUE(MakeVideo(path, 40000, 16, 16, 100));
  const auto video = VideoFile::Open(path);
  ASSERT_TRUE(video);
  EXPECT_EQ(video->FrameCount(), 40000);
  ASSERT_TRUE(video->SeekToFrame(39999));
  EXPECT_EQ(video->Frame(), 39999);
  // The picture counts modulo 128, so frame 39999 shows 63, which is a red of 126.
  EXPECT_EQ(FrameNumberOf(video->Picture()), 39999 % 128);
}

TEST_F(Video, DevicePlaysToTheEndAndCountsInBothFormats) {
  const QString path = Path("kurz.avi");
  // Ten frames at 50 per second take 20 ms each: 200 ms in all, and frame 6 lies at 120 ms.
  ASSERT_TRUE(MakeVideo(path, 10, 32, 24, 50));
  const auto device = CreateVideoDevice();
  ASSERT_EQ(device->Open(path), MediaError::None);
  EXPECT_EQ(device->FrameSize(), QSize(32, 24));
  EXPECT_EQ(device->Length(), 200);
  device->SetTimeFormat(TimeFormat::Frames);
  EXPECT_EQ(device->Length(), 10);
  ASSERT_TRUE(device->Seek(6));
  EXPECT_EQ(device->Position(), 6);
  EXPECT_EQ(FrameNumberOf(device->Picture()), 6);
  // Changing the format converts what is reported and does not move the video: position 6 in
  // frames now reads 120 in milliseconds.
  device->SetTimeFormat(TimeFormat::Milliseconds);
  EXPECT_EQ(device->Position(), 120);

  ASSERT_TRUE(device->Play());
  EXPECT_EQ(device->Mode(), MediaMode::Playing);
  ASSERT_TRUE(WaitUntil([&] { return device->Mode() != MediaMode::Playing; }));
  EXPECT_EQ(device->Mode(), MediaMode::Stopped);
  device->SetTimeFormat(TimeFormat::Frames);
  // At the end the position is the last frame, 9, and not the count of 10.
  EXPECT_EQ(device->Position(), 9);
  device->Close();
  EXPECT_EQ(device->Mode(), MediaMode::NotOpen);
  EXPECT_TRUE(device->Picture().isNull());
}

TEST_F(Video, SoundIsConvertedAndKeepsItsTimeAfterASeek) {
  const QString path = Path("ton.avi");
  // The last argument is the second at which the tone begins; before it the sound track is silent.
  ASSERT_TRUE(MakeVideo(path, 100, 32, 24, 25, 2.0));
  const PcmFormat format{44100, 2, PcmFormat::Sample::Int16};
  const auto sound = VideoSound::Open(path, format);
  ASSERT_TRUE(sound);

  // Silent for two seconds, then the tone: wherever playing starts, the sound is the one of
  // that moment.
  const struct {
    qint64 from;
    int silentMs;  // how long it stays silent from there
  } cases[] = {{1900, 100}, {0, 2000}, {1000, 1000}, {1990, 10}};
  for (const auto& c : cases) {
    ASSERT_TRUE(sound->SeekMs(c.from));
    const QByteArray samples = sound->read(qsizetype(c.silentMs + 200) * 44100 / 1000 * 4);
    // Five milliseconds either side of the change are left out, as resampling and compression blur
    // the edge. From 1990 the silence is checked from 0 to 5 ms and the tone from 15 to 110 ms.
    EXPECT_LT(LoudnessBetween(samples, 0, c.silentMs - 5), 50) << c.from;
    EXPECT_GT(LoudnessBetween(samples, c.silentMs + 5, c.silentMs + 100), 5000) << c.from;
  }
  // Read from a place in the tone to the end: as long as the rest of the video.
  ASSERT_TRUE(sound->SeekMs(2500));
  QByteArray rest;
  while (!sound->Ended()) rest += sound->read(1 << 16);
  // The video lasts 4 seconds, so 1.5 remain from 2500 ms. A second is 44100 frames of 4 bytes.
  EXPECT_NEAR(double(rest.size()) / (44100 * 4), 1.5, 0.05);
  EXPECT_GT(LoudnessBetween(rest, 0, 100), 5000);
}

TEST_F(Video, SoundOfBrokenFilesIsRefusedOrReadToWhereItEnds) {
  const PcmFormat format{44100, 2, PcmFormat::Sample::Int16};
  EXPECT_FALSE(VideoSound::Open(Path("hundert.avi"), format)) << "a video without sound";
  ASSERT_TRUE(WriteFile(Path("brief.avi"), "Dies ist kein Film, nur ein Brief.\n"));
  EXPECT_FALSE(VideoSound::Open(Path("brief.avi"), format));

  ASSERT_TRUE(MakeVideo(Path("ganz.avi"), 100, 32, 24, 25, 0.0));
  QFile whole(Path("ganz.avi"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  QByteArray scrambled = bytes;
  // Spoils every seventh byte in the middle third. The values follow from the position, so each
  // run sees the same damage, and the header stays intact.
  for (qsizetype i = bytes.size() / 3; i < bytes.size() * 2 / 3; i += 7) scrambled[i] = char(i * 31);
  const struct {
    const char* name;
    QByteArray content;
  } files[] = {{"halb.avi", bytes.left(bytes.size() / 2)}, {"wirr.avi", scrambled}};
  for (const auto& f : files) {
    ASSERT_TRUE(WriteFile(Path(f.name), f.content));
    const auto sound = VideoSound::Open(Path(f.name), format);
    if (!sound) continue;  // refusing it is as good
    // Reading stops after ten seconds' worth of sound at the latest, so a stream that does not end
    // fails the check below instead of running on.
    QByteArray all;
    while (!sound->Ended() && all.size() < 10 * 44100 * 4) all += sound->read(1 << 16);
    EXPECT_TRUE(sound->Ended()) << f.name;
    // Four seconds of sound, the length of the undamaged file, plus 44100 bytes or a quarter of a
    // second of leeway.
    EXPECT_LE(all.size(), 4 * 44100 * 4 + 44100) << f.name;
  }
}

TEST_F(Video, DevicePlaysTheSoundWithThePictureAndNothingWhenPaused) {
  REQUIRE_AUDIO_OUTPUT();
  const QString path = Path("klang.avi");
  // 300 frames at 25 per second last 12 seconds, with the tone from the start, so any silence
  // recorded comes from the device and not from the file.
  ASSERT_TRUE(MakeVideo(path, 300, 32, 24, 25, 0.0));
  const auto device = CreateVideoDevice();
  ASSERT_EQ(device->Open(path), MediaError::None);
  ASSERT_TRUE(device->Play());
  // The picture follows what has been heard: once it has moved, the sound flows.
  ASSERT_TRUE(WaitUntil([&] { return device->Position() >= 1000; }));
  EXPECT_GT(Loudness(audio->Record(400, Pump)), 1000);
  EXPECT_EQ(device->Mode(), MediaMode::Playing);

  ASSERT_TRUE(device->Pause());
  // The recordings below keep the event loop running, so a picture that moved on during the pause
  // would change this position.
  const qint64 paused = device->Position();
  audio->Record(200, Pump);  // what was on its way to the sink
  EXPECT_LT(Loudness(audio->Record(300, Pump)), 10);
  EXPECT_EQ(device->Position(), paused);

  // Moved on and played from there: sound again, and the picture goes on from the new place.
  ASSERT_TRUE(device->Seek(6000));
  ASSERT_TRUE(device->Play());
  ASSERT_TRUE(WaitUntil([&] { return device->Position() >= 7000; }));
  EXPECT_GT(Loudness(audio->Record(400, Pump)), 1000);
  ASSERT_TRUE(device->Stop());
  // One second before the end, so that the wait for the end stays short.
  ASSERT_TRUE(device->Seek(11000));
  ASSERT_TRUE(device->Play());
  ASSERT_TRUE(WaitUntil([&] { return device->Mode() != MediaMode::Playing; }));
  device->SetTimeFormat(TimeFormat::Frames);
  // Frames are numbered from 0, so the video stops on 299.
  EXPECT_EQ(device->Position(), 299);
  audio->Record(200, Pump);
  EXPECT_LT(Loudness(audio->Record(300, Pump)), 10) << "the sound ends with the picture";
}

TEST(WaveOutput, PlaysAWaveFileToItsEnd) {
  REQUIRE_AUDIO_OUTPUT();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ton.wav"));
  ASSERT_TRUE(WriteWave(path, 1.5));
  Sounds().PlayWave(path);
  // The start is waited for and not checked at once, and the wait for the end below depends on it:
  // before the sound has begun, IsPlaying may still be false and would look like the end.
  ASSERT_TRUE(WaitUntil([] { return Sounds().IsPlaying(); }));
  EXPECT_GT(Loudness(audio->Record(300, Pump)), 1000) << "the tone reaches the sink";
  ASSERT_TRUE(WaitUntil([] { return !Sounds().IsPlaying(); }));
  audio->Record(200, Pump);  // what was on its way to the sink
  EXPECT_LT(Loudness(audio->Record(300, Pump)), 10);
}

// A sound that did not load once held up the window thread for good when the next one
// ended: nothing that fails to play may stand in the way of the sounds after it.
TEST(WaveOutput, AFileThatDoesNotPlayHoldsUpNeitherTheWindowNorTheNextSounds) {
  REQUIRE_AUDIO_OUTPUT();
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("leer.wav"));
  const QString tone = dir.filePath(QStringLiteral("ton.wav"));
  ASSERT_TRUE(WriteFile(empty, ""));
  ASSERT_TRUE(WriteWave(tone, 0.5));
  // Set up before the first PlayWave and in force until the test ends, as a blocked window thread
  // could not report its own failure.
  const HangGuard guard("the window thread waits for a sound");
  const MediaFailure failure = Sounds().PlayWave(empty);
  EXPECT_EQ(failure.error, MediaError::NotLoadable);
  EXPECT_EQ(failure.cause, "Die Datei ist leer.");
  Pump();
  // Two rounds, because a sound that starts well may still block when the one before it is cleared
  // away.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Sounds().PlayWave(tone).error, MediaError::None) << round;
    ASSERT_TRUE(WaitUntil([] { return Sounds().IsPlaying(); })) << round;
    EXPECT_GT(Loudness(audio->Record(200, Pump)), 1000) << round;
    ASSERT_TRUE(WaitUntil([] { return !Sounds().IsPlaying(); })) << round;
    // A full second of events after the end, so that the release of the sound also happens under
    // the guard.
    audio->Record(1000, Pump);  // the sound ends and is let go
  }
}

// Whatever stands under a wave file's name ends at once with its cause, and the output
// plays the next good file.
TEST(WaveOutput, HostileFilesAreRefusedWithTheirCause) {
  REQUIRE_AUDIO_OUTPUT();
  QTemporaryDir dir;
  const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  const QByteArray good = WaveBytes(0.2);
  // Overwrites one header field of a good file and leaves the rest, so each file has a single
  // fault. In the 44-byte header, offset 20 is the format number, 22 the channels, 24 the sampling
  // rate and 40 the length of the sound.
  const auto patched = [&](int at, quint32 value, int bytes) {
    QByteArray wave = good;
    if (bytes == 2)
      qToLittleEndian(quint16(value), wave.data() + at);
    else
      qToLittleEndian(value, wave.data() + at);
    return wave;
  };
  // The first 36 bytes are the RIFF header and the format chunk. The length at offset 4 excludes
  // the first 8 bytes, so it becomes 28, and the missing sound data is the one thing wrong with
  // the file.
  QByteArray noData = good.left(36);
  qToLittleEndian(quint32(28), noData.data() + 4);
  ASSERT_TRUE(WriteFile(path("leer.wav"), ""));
  ASSERT_TRUE(WriteFile(path("kopf.wav"), good.left(30)));
  ASSERT_TRUE(WriteFile(path("zufall.wav"), QByteArray(4096, '\x5a')));
  ASSERT_TRUE(WriteFile(path("text.wav"), "Dies ist ein Brief.\n"));
  ASSERT_TRUE(WriteFile(path("kanaele.wav"), patched(22, 60000, 2)));
  ASSERT_TRUE(WriteFile(path("rate.wav"), patched(24, 4000000000u, 4)));
  ASSERT_TRUE(WriteFile(path("mp3.wav"), patched(20, 0x55, 2)));
  ASSERT_TRUE(WriteFile(path("ohne-daten.wav"), noData));
  // Two GiB long but taking up hardly any disk space; it has to be refused by its beginning, not
  // read in full.
  ASSERT_TRUE(WriteSparseFile(path("sparse.wav"), 2LL * 1024 * 1024 * 1024));
  ASSERT_TRUE(MakeNotAFile(NotAFile::Pipe, path("rohr.wav")));
  ASSERT_TRUE(MakeNotAFile(NotAFile::ReadOnlyPipe, path("rohr-lesen.wav")));
  ASSERT_TRUE(MakeNotAFile(NotAFile::DeviceLink, path("null.wav")));
  // The causes are the German texts shown to the user, matched in part. The faulty value appears
  // in decimal: format 0x55 is reported as 85.
  const struct {
    const char* name;
    MediaError error;
    const char* cause;
  } cases[] = {
      {"leer.wav", MediaError::NotLoadable, "Die Datei ist leer."},
      {"kopf.wav", MediaError::NotLoadable, "abgeschnitten"},
      {"zufall.wav", MediaError::NotLoadable, "keine Wave-Datei"},
      {"text.wav", MediaError::NotLoadable, "keine Wave-Datei"},
      {"kanaele.wav", MediaError::NotLoadable, "60000 Kanäle"},
      {"rate.wav", MediaError::NotLoadable, "4000000000 Hz"},
      {"mp3.wav", MediaError::NotLoadable, "Formatnummer 85"},
      {"ohne-daten.wav", MediaError::NotLoadable, "keine Klangdaten"},
      {"sparse.wav", MediaError::NotLoadable, "keine Wave-Datei"},
      {"rohr.wav", MediaError::NotLoadable, kNotAFileText},
      {"rohr-lesen.wav", MediaError::NotLoadable, kNotAFileText},
      {"null.wav", MediaError::NotLoadable, kNotAFileText},
      {"fehlt.wav", MediaError::Access, "Die Datei ist nicht (mehr) vorhanden."},
  };
  const HangGuard guard("a hostile wave file holds up the output");
  for (const auto& c : cases) {
    const MediaFailure failure = Sounds().PlayWave(path(c.name));
    EXPECT_EQ(failure.error, c.error) << c.name;
    EXPECT_TRUE(failure.cause.contains(QString::fromUtf8(c.cause))) << c.name << ": " << qPrintable(failure.cause);
    // A refused file must not leave the output marked as playing, not even for the moment until
    // events are handled.
    EXPECT_FALSE(Sounds().IsPlaying()) << c.name;
  }
  // A length beyond the file's end plays the sound that is there.
  ASSERT_TRUE(WriteFile(path("zu-lang.wav"), patched(40, 0xFFFFFF00u, 4)));
  // The length field claims nearly 4 GiB while 0.2 seconds of sound are there. Playing has to end
  // with the file, or the wait below would fail.
  EXPECT_EQ(Sounds().PlayWave(path("zu-lang.wav")).error, MediaError::None);
  ASSERT_TRUE(WaitUntil([] { return Sounds().IsPlaying(); }));
  EXPECT_GT(Loudness(audio->Record(100, Pump)), 1000);
  ASSERT_TRUE(WaitUntil([] { return !Sounds().IsPlaying(); }));
}

// The sound as it is in the file, 24-bit samples widened to 32 bits.
TEST(WaveFiles, GiveTheirSoundInTheirFormat) {
  QTemporaryDir dir;
  const QByteArray wave = WaveBytes(0.1);
  const QString sixteen = dir.filePath(QStringLiteral("16.wav"));
  ASSERT_TRUE(WriteFile(sixteen, wave + "x"));  // a stray byte after the sound is no sample
  // The same samples at 24 bits: a low byte of 0x11 below each.
  QByteArray wide = wave.left(44);
  // Three bytes for each of two channels make 6 per frame, so the bytes per second, the frame size
  // and the bits per sample all have to change together.
  qToLittleEndian(quint32(44100 * 6), wide.data() + 28);
  qToLittleEndian(quint16(6), wide.data() + 32);
  qToLittleEndian(quint16(24), wide.data() + 34);
  // Samples are little-endian, so the added 0x11 goes in front of the two old bytes and becomes
  // the lowest: 0x1234 turns into 0x123411.
  for (qsizetype i = 44; i < wave.size(); i += 2) wide += QByteArray("\x11", 1) + wave.mid(i, 2);
  // Both lengths are set after the samples have been added: the sound is everything after the 44
  // header bytes, the RIFF length everything after the first 8.
  qToLittleEndian(quint32(wide.size() - 44), wide.data() + 40);
  qToLittleEndian(quint32(wide.size() - 8), wide.data() + 4);
  const QString twentyFour = dir.filePath(QStringLiteral("24.wav"));
  ASSERT_TRUE(WriteFile(twentyFour, wide));

  MediaFailure failure;
  const auto plain = WaveFile::Open(sixteen, &failure);
  ASSERT_TRUE(plain) << qPrintable(failure.cause);
  EXPECT_EQ(plain->Format(), (PcmFormat{44100, 2, PcmFormat::Sample::Int16}));
  // The sound must match byte for byte and without the stray "x", which is half a sample.
  EXPECT_EQ(plain->readAll(), wave.mid(44));

  const auto widened = WaveFile::Open(twentyFour, &failure);
  ASSERT_TRUE(widened) << qPrintable(failure.cause);
  EXPECT_EQ(widened->Format().sample, PcmFormat::Sample::Int32);
  const QByteArray samples = widened->readAll();
  // The expected size is taken from the 16-bit original: each sample grows from two bytes to four.
  ASSERT_EQ(samples.size(), (wave.size() - 44) * 2);
  for (qsizetype i = 0; i < samples.size(); i += 4) {
    // Widening moves the 24 bits to the top of the 32, so 0x123411 becomes 0x12341100. Offset i
    // here matches i / 2 in the original, and the detour over quint16 keeps the sign of a negative
    // sample from spilling into the upper bits before the shift.
    ASSERT_EQ(qFromLittleEndian<qint32>(samples.constData() + i),
              qint32(quint32(quint16(qFromLittleEndian<qint16>(wave.constData() + 44 + i / 2))) << 16 | 0x1100))
        << i;
  }
}

}  // namespace
