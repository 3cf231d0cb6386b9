#include <QElapsedTimer>
#include <QTimer>
#include <cmath>

#include "platform/media/audio_output.h"
#include "platform/media/media_device.h"
#include "platform/media/video_file.h"
#include "platform/media/video_sound.h"

namespace werkbank::platform {
namespace {

// CD quality when the output takes it, else what the output likes best.
PcmFormat SoundFormat() {
  const PcmFormat format{44100, 2, PcmFormat::Sample::Int16};
  return OutputSupports(format) ? format : PreferredOutputFormat();
}

// Plays a video file by showing its frames at their rate, and its sound through the audio
// output. Frames that decoding could not keep up with are skipped, so a video lasts as long
// as it should. While sound plays, the picture follows what has been heard; without sound
// (none in the file, no audio output) it follows the clock.
class VideoDevice final : public MediaDevice {
 public:
  explicit VideoDevice(QObject* parent) : MediaDevice(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  }

  MediaError Open(const QString& name) override {
    Close();
    MediaFailure failure;
    video_ = VideoFile::Open(name, &failure);
    SetFailureCause(failure.cause);
    if (!video_) return failure.error;
    if (HasAudioOutput()) sound_ = VideoSound::Open(name, SoundFormat());
    timer_.setInterval(std::max(1, int(1000.0 / video_->FramesPerSecond())));
    emit PictureChanged();
    return MediaError::None;
  }

  void Close() override {
    StopPlaying();
    sound_.reset();
    video_.reset();
  }

  bool Play() override {
    if (!video_) return false;
    if (video_->Frame() + 1 >= video_->FrameCount()) video_->SeekToFrame(0);
    playFrom_ = video_->Frame();
    heardOffsetMs_ = 0;
    StartSound();
    clock_.start();
    timer_.start();
    return true;
  }

  bool Pause() override { return Stop(); }

  bool Stop() override {
    if (!video_) return false;
    StopPlaying();
    return true;
  }

  bool Seek(qint64 position) override {
    if (!video_) return false;
    StopPlaying();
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
    return Format() == TimeFormat::Frames ? video_->Frame() : FrameMs(video_->Frame());
  }

  QSize FrameSize() const override { return video_ ? video_->FrameSize() : QSize(); }
  QImage Picture() const override { return video_ ? video_->Picture() : QImage(); }

 private:
  qint64 ToFrame(qint64 position) const {
    return Format() == TimeFormat::Frames ? position
                                          : std::llround(double(position) * video_->FramesPerSecond() / 1000.0);
  }

  qint64 FrameMs(qint64 frame) const { return std::llround(double(frame) * 1000.0 / video_->FramesPerSecond()); }

  // The sound from the frame shown on, when the video has sound and the output takes it;
  // otherwise the picture plays alone.
  void StartSound() {
    if (!sound_ || !sound_->SeekMs(FrameMs(playFrom_))) return;
    sink_ = OpenAudioStream(sound_->Format());
    if (!sink_) return;
    // The sound is read on the thread that decodes the picture: room for a slow frame.
    sink_->SetBufferSize(sound_->Format().BytesForDuration(250000));
    sink_->Start(sound_.get());
    if (sink_->Failed()) sink_.reset();
  }

  void StopPlaying() {
    timer_.stop();
    if (sink_) sink_->Stop();
    sink_.reset();
  }

  // How far playing has come since Play: what the output has played while the sound goes
  // on; once it has ended (or the output failed) the clock takes over from where it was.
  qint64 PlayedMs() {
    if (sink_ && !sound_->Ended() && sink_->CurrentState() != AudioStream::State::Stopped) {
      const qint64 heard = sink_->ProcessedUSecs() / 1000;
      heardOffsetMs_ = heard - clock_.elapsed();
      return heard;
    }
    return clock_.elapsed() + heardOffsetMs_;
  }

  void Tick() {
    const qint64 due = playFrom_ + qint64(double(PlayedMs()) * video_->FramesPerSecond() / 1000.0);
    if (due >= video_->FrameCount()) {
      video_->SeekToFrame(video_->FrameCount() - 1);
      StopPlaying();
    } else if (due > video_->Frame()) {
      video_->SeekToFrame(due);
    }
    emit PictureChanged();
  }

  std::unique_ptr<VideoFile> video_;
  std::unique_ptr<VideoSound> sound_;
  std::unique_ptr<AudioStream> sink_;  // reads sound_: goes first
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 playFrom_ = 0;
  qint64 heardOffsetMs_ = 0;  // what was heard ahead of the clock, when the sound stopped
};

}  // namespace

std::unique_ptr<MediaDevice> CreateVideoDevice(QObject* parent) { return std::make_unique<VideoDevice>(parent); }

}  // namespace werkbank::platform
