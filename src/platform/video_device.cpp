/*
 * Plays a video by letting a timer ask, on each tick, which frame is due by the clock. Open sets
 * the timer's pace from the frame rate, Play notes the starting frame and starts the clock, and
 * Tick moves to the due frame and announces it. The timer is also the state: the device counts as
 * playing while it runs.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <cmath>

#include "platform/media_device.h"
#include "platform/video_file.h"

namespace werkbank::platform {
namespace {

// Plays a video file by showing its frames at their rate. Frames that decoding could not
// keep up with are skipped, so a video lasts as long as it should.
class VideoDevice final : public MediaDevice {
 public:
  explicit VideoDevice(QObject* parent) : MediaDevice(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  }

  MediaError Open(const QString& name) override {
    Close();
    MediaError error = MediaError::NotLoadable;
    video_ = VideoFile::Open(name, &error);
    if (!video_) return error;
    // At 30 frames a second this is 33 ms, cut from 33.3. The minimum of 1 keeps a very high rate
    // from giving an interval of 0.
    timer_.setInterval(std::max(1, int(1000.0 / video_->FramesPerSecond())));
    emit PictureChanged();
    return MediaError::None;
  }

  void Close() override {
    timer_.stop();
    video_.reset();
  }

  bool Play() override {
    if (!video_) return false;
    // On the last frame nothing is left to play, so it starts over; elsewhere it goes on from the
    // current frame.
    if (video_->Frame() + 1 >= video_->FrameCount()) video_->SeekToFrame(0);
    playFrom_ = video_->Frame();
    clock_.start();
    timer_.start();
    return true;
  }

  bool Pause() override { return Stop(); }

  bool Stop() override {
    if (!video_) return false;
    timer_.stop();
    return true;
  }

  bool Seek(qint64 position) override {
    if (!video_) return false;
    // Seeking ends playback: playFrom_ and the clock no longer fit the new position, and the next
    // tick would jump away from it.
    timer_.stop();
    const bool done = video_->SeekToFrame(ToFrame(position));
    emit PictureChanged();
    return done;
  }

  MediaMode Mode() const override {
    if (!video_) return MediaMode::NotOpen;
    return timer_.isActive() ? MediaMode::Playing : MediaMode::Stopped;
  }

  qint64 Length() const override {
    if (!video_) return 0;
    return Format() == TimeFormat::Frames ? video_->FrameCount() : video_->LengthMs();
  }

  qint64 Position() const override {
    if (!video_) return 0;
    return Format() == TimeFormat::Frames ? video_->Frame()
                                          : std::llround(double(video_->Frame()) * 1000.0 / video_->FramesPerSecond());
  }

  QSize FrameSize() const override { return video_ ? video_->FrameSize() : QSize(); }
  QImage Picture() const override { return video_ ? video_->Picture() : QImage(); }

 private:
  qint64 ToFrame(qint64 position) const {
    return Format() == TimeFormat::Frames ? position
                                          : std::llround(double(position) * video_->FramesPerSecond() / 1000.0);
  }

  void Tick() {
    // Started at frame 10 with 25 frames a second, 200 ms later frame 15 is due; if 12 is showing,
    // 13 and 14 are skipped. Counting from the start keeps late ticks from adding up.
    const qint64 due = playFrom_ + qint64(double(clock_.elapsed()) * video_->FramesPerSecond() / 1000.0);
    if (due >= video_->FrameCount()) {
      video_->SeekToFrame(video_->FrameCount() - 1);
      // Stopped before the signal below, so a listener that asks for the mode already gets
      // Stopped.
      timer_.stop();
    } else if (due > video_->Frame()) {
      video_->SeekToFrame(due);
    }
    emit PictureChanged();
  }

  std::unique_ptr<VideoFile> video_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 playFrom_ = 0;
};

}  // namespace

std::unique_ptr<MediaDevice> CreateVideoDevice(QObject* parent) { return std::make_unique<VideoDevice>(parent); }

}  // namespace werkbank::platform
