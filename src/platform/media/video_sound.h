#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

#include "platform/media/audio_output.h"

namespace werkbank::platform {

// The sound of a video file, decoded by FFmpeg and converted (libswresample) into the
// audio output's format: the stream an audio sink reads while the picture plays. Times
// count from the video's first frame, so that sound and picture meet.
class VideoSound final : public QIODevice {
 public:
  // Nothing when the file has no sound that decodes, or it cannot be converted into the
  // format.
  static std::unique_ptr<VideoSound> Open(const QString& path, const PcmFormat& format);
  ~VideoSound() override;

  // The next read gives the sound from this time on.
  bool SeekMs(qint64 ms);
  const PcmFormat& Format() const { return format_; }
  // The sound has been read to its end.
  bool Ended() const { return ended_; }

  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  struct Decoder;
  VideoSound(std::unique_ptr<Decoder> decoder, const PcmFormat& format);
  // Decodes the next piece of sound into pending_; false at the end.
  bool DecodeMore();

  std::unique_ptr<Decoder> d_;
  PcmFormat format_;
  QByteArray pending_;
  qint64 skipFrames_ = 0;  // output frames before a seek's target still to be dropped
  qint64 targetMs_ = 0;
  bool ended_ = false;
};

}  // namespace werkbank::platform
