#pragma once

#include <QString>
#include <QStringList>

#include "platform/media/media_device.h"

namespace werkbank::platform {

// Event sounds: short wave files played asynchronously while the caller goes on.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // At least one audio output exists (the old "a wave output device exists").
  virtual bool HasWaveDevice() = 0;
  // Starts playing the wave file and returns at once; a new sound cuts off the one before.
  // Why nothing plays when the file cannot be read or is no wave file that plays (the
  // callers decide whether to tell anyone).
  virtual MediaFailure PlayWave(const QString& path) = 0;
  // The sound started last is still playing.
  virtual bool IsPlaying() const { return false; }
};

// The output in use: Qt Multimedia unless a test has put its own in place.
SoundOutput& Sounds();
void SetSounds(SoundOutput* output);  // nullptr restores the real one; the caller keeps ownership

}  // namespace werkbank::platform
