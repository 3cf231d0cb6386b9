#pragma once
// Test doubles of the platform's sound output and music player: they ship in no program.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/media/media_device.h"
#include "platform/media/music_player.h"
#include "platform/media/sound_output.h"
#include "platform/ui/mouse_pointer.h"

namespace werkbank::platform {

// The test double: records every sound handed to it and answers as the real output would
// about the file (it reads the file, and plays nothing). While it lives it is the output in use.
class RecordingSoundOutput final : public SoundOutput {
 public:
  explicit RecordingSoundOutput(bool hasDevice = true);
  ~RecordingSoundOutput() override;
  RecordingSoundOutput(const RecordingSoundOutput&) = delete;
  RecordingSoundOutput& operator=(const RecordingSoundOutput&) = delete;

  bool HasWaveDevice() override { return hasDevice_; }
  MediaFailure PlayWave(const QString& path) override;
  const QStringList& Played() const { return played_; }
  // The program's pointer at each play.
  const std::vector<MousePointer>& Pointers() const { return pointers_; }
  void SetHasDevice(bool hasDevice) { hasDevice_ = hasDevice; }

 private:
  bool hasDevice_;
  QStringList played_;
  std::vector<MousePointer> pointers_;
};

// The test double: records the calls; FinishNow() plays the file to its end at once.
class FakeMusicPlayer final : public MusicPlayer {
  Q_OBJECT
 public:
  using MusicPlayer::MusicPlayer;
  bool Open(const QString& file) override;
  bool Play() override;
  void Close() override;
  bool IsPlaying() const override { return playing_; }

  void FinishNow();
  const QStringList& Calls() const { return calls_; }  // "Open <file>", "Play", "Close"
  void ClearCalls() { calls_.clear(); }

 private:
  QString file_;
  bool playing_ = false;
  QStringList calls_;
};

// The test double of a media device: a medium of tracks and frames that the test sets up
// and that moves only when told. Every command is recorded ("Open <name>", "Close",
// "Play", "Pause", "Stop", "Seek <n>", "Prev", "Next", "Eject", "Track <n>").
class FakeMediaDevice final : public MediaDevice {
  Q_OBJECT
 public:
  struct Medium {
    std::vector<qint64> trackLengths{240000};  // milliseconds
    qint64 frames = 0;                         // video only
    QSize frameSize;
    QImage picture;
  };
  using MediaDevice::MediaDevice;

  // What the next opens find; Access stands for "no drive, no disc".
  void SetMedium(const Medium& medium) { medium_ = medium; }
  void SetDisc(std::vector<qint64> trackLengths) { medium_ = Medium{std::move(trackLengths), 0, {}, {}}; }
  void SetOpenResult(MediaError result, const QString& cause = {}) {
    openResult_ = result;
    openCause_ = cause;
  }
  // Where playing has got to (the time format's unit).
  void SetPosition(qint64 position) { position_ = position; }
  const QStringList& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  MediaError Open(const QString& name) override;
  void Close() override;
  bool Play() override;
  bool Pause() override;
  bool Stop() override;
  bool Seek(qint64 position) override;
  bool Prev() override;
  bool Next() override;
  bool Eject() override;
  MediaMode Mode() const override { return mode_; }
  qint64 Length() const override;
  qint64 Position() const override { return IsOpen() ? position_ : 0; }
  int TrackCount() const override { return IsOpen() ? int(medium_.trackLengths.size()) : 0; }
  int CurrentTrack() const override;
  bool SetCurrentTrack(int track) override;
  qint64 TrackLength() const override;
  qint64 TrackStart() const override;
  QSize FrameSize() const override { return IsOpen() ? medium_.frameSize : QSize(); }
  QImage Picture() const override { return IsOpen() ? medium_.picture : QImage(); }

 private:
  bool IsOpen() const { return mode_ != MediaMode::NotOpen; }
  qint64 StartOf(int trackIndex) const;

  Medium medium_;
  MediaError openResult_ = MediaError::None;
  QString openCause_;
  MediaMode mode_ = MediaMode::NotOpen;
  qint64 position_ = 0;
  QStringList calls_;
};

}  // namespace werkbank::platform
