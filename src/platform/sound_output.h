#pragma once

#include <QString>
#include <QStringList>

namespace werkbank::platform {

// Event sounds: short wave files played asynchronously while the caller goes on.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // At least one audio output exists (the old "a wave output device exists").
  virtual bool HasWaveDevice() = 0;
  // Starts playing the wave file and returns at once. A missing or unreadable file plays
  // nothing and reports nothing.
  virtual void PlayWave(const QString& path) = 0;
};

// The output in use: Qt Multimedia unless a test has put its own in place.
SoundOutput& Sounds();
void SetSounds(SoundOutput* output);  // nullptr restores the real one; the caller keeps ownership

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

}  // namespace werkbank::platform
