#pragma once
// Test doubles of the platform's sound output and music player: they ship in no program.

#include <QString>
#include <QStringList>

#include "platform/music_player.h"
#include "platform/sound_output.h"

namespace werkbank::platform {

// The test double: records what would have played. While it lives it is the output in use.
class RecordingSoundOutput final : public SoundOutput {
 public:
  explicit RecordingSoundOutput(bool hasDevice = true);
  ~RecordingSoundOutput() override;
  RecordingSoundOutput(const RecordingSoundOutput&) = delete;
  RecordingSoundOutput& operator=(const RecordingSoundOutput&) = delete;

  bool HasWaveDevice() override { return hasDevice_; }
  void PlayWave(const QString& path) override { played_ << path; }
  const QStringList& Played() const { return played_; }
  void SetHasDevice(bool hasDevice) { hasDevice_ = hasDevice; }

 private:
  bool hasDevice_;
  QStringList played_;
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

}  // namespace werkbank::platform
