#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/media/media_device.h"

namespace werkbank::platform {

// A video file read through FFmpeg's libraries: its exact frame count, its frame size and
// rate, and any frame as a picture. Any container FFmpeg reads will do.
class VideoFile {
 public:
  // Nothing, with the reason in `error`, when the file cannot be read or holds no video
  // that decodes. Pipes and devices are refused without being opened for reading.
  static std::unique_ptr<VideoFile> Open(const QString& path, MediaFailure* failure);
  static std::unique_ptr<VideoFile> Open(const QString& path, MediaError* error = nullptr);
  ~VideoFile();
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  qint64 FrameCount() const { return frameCount_; }
  QSize FrameSize() const { return size_; }
  double FramesPerSecond() const { return fps_; }
  qint64 LengthMs() const;

  // The frame shown: 0 to FrameCount() - 1.
  qint64 Frame() const { return frame_; }
  // Makes frame n (clamped into the video) the one shown, exactly. False when the file
  // gives no frame there (a damaged file); the frame shown before stays.
  bool SeekToFrame(qint64 n);
  // The next frame; false at the end.
  bool Advance();
  // The frame shown as a picture (null when none was decoded).
  QImage Picture() const;

 private:
  struct Decoder;
  explicit VideoFile(std::unique_ptr<Decoder> decoder);
  bool DecodeNext();

  std::unique_ptr<Decoder> d_;
  qint64 frameCount_ = 0;
  QSize size_;
  double fps_ = 25;
  qint64 frame_ = -1;
};

}  // namespace werkbank::platform
