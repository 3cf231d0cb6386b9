#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

#include "platform/core/regular_file.h"
#include "platform/media/audio_output.h"
#include "platform/media/media_device.h"

namespace werkbank::platform {

// A wave file (RIFF WAVE, uncompressed PCM or floating point) opened for playing: its
// format, and its sound read piece by piece from the file, so that a long recording never
// has to fit in memory. The header is believed only as far as the file reaches: a data
// length beyond the file's end plays what is there.
class WaveFile final : public QIODevice {
 public:
  // Nothing, with the reason in `failure`, when the file cannot be read or is no wave file
  // that plays. A pipe or a device is refused without blocking.
  static std::unique_ptr<WaveFile> Open(const QString& path, MediaFailure* failure);
  ~WaveFile() override;

  // The format of what read() gives: 24-bit samples come out as 32-bit ones.
  const PcmFormat& Format() const { return format_; }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  WaveFile(RegularFile file, const PcmFormat& format, int bytesPerSample, qint64 start, qint64 end);

  RegularFile file_;
  PcmFormat format_;
  int bytesPerSample_;  // in the file
  qint64 position_;     // the next byte of sound in the file
  qint64 end_;
};

}  // namespace werkbank::platform
