#include "platform/media/sound_output.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "platform/media/audio_output.h"
#include "platform/media/wave_file.h"

namespace werkbank::platform {
namespace {

// After the last sound has been handed to the output, what is still on its way there.
constexpr int kTailMs = 500;

// One sound on its way through the audio output. The file is read here, piece by piece, as
// the output asks for it: there is no loader in the background that anything would have to
// wait for, so starting, cutting off and ending a sound never holds up the window thread.
class PlayingSound final : public QObject {
 public:
  PlayingSound(std::unique_ptr<WaveFile> wave, std::unique_ptr<AudioStream> stream, QObject* parent)
      : QObject(parent), wave_(std::move(wave)), stream_(std::move(stream)) {
    tail_.setSingleShot(true);
    connect(&tail_, &QTimer::timeout, this, &QObject::deleteLater);
    stream_->OnStateChanged([this](AudioStream::State state) {
      // Idle once the file is read to its end: the output plays out what it holds, then the
      // sound is done.
      if (state == AudioStream::State::Idle && wave_->atEnd() && !tail_.isActive()) {
        tail_.start(kTailMs + int(wave_->Format().DurationForBytes(stream_->BufferSize()) / 1000));
      } else if (state == AudioStream::State::Stopped && stream_->Failed()) {
        deleteLater();
      }
    });
  }
  ~PlayingSound() override { stream_.reset(); }  // reads wave_: goes first

  bool Start() {
    stream_->Start(wave_.get());
    return !stream_->Failed() && stream_->CurrentState() != AudioStream::State::Stopped;
  }
  bool Playing() const { return stream_->CurrentState() == AudioStream::State::Active; }

 private:
  std::unique_ptr<WaveFile> wave_;
  std::unique_ptr<AudioStream> stream_;
  QTimer tail_;
};

class QtSoundOutput final : public SoundOutput {
 public:
  bool HasWaveDevice() override { return HasAudioOutput(); }

  MediaFailure PlayWave(const QString& path) override {
    // One sound at a time: a new one cuts off the one before, as the old asynchronous play
    // did; a file that does not play cuts it off too.
    std::unique_ptr<PlayingSound> before(current_.data());
    MediaFailure failure;
    std::unique_ptr<WaveFile> wave = WaveFile::Open(path, &failure);
    if (!wave) return failure;
    const PcmFormat format = wave->Format();
    const MediaFailure noOutput{MediaError::NotLoadable, QStringLiteral("Es ist keine Klangausgabe vorhanden.")};
    if (!HasAudioOutput()) return noOutput;
    if (!OutputSupports(format)) return Unplayable(format);
    std::unique_ptr<AudioStream> stream = OpenAudioStream(format);
    if (!stream) return noOutput;
    // Sounds live with the application, so that none outlives the audio system.
    auto* sound = new PlayingSound(std::move(wave), std::move(stream), QCoreApplication::instance());
    if (!sound->Start()) {
      delete sound;
      return Unplayable(format);
    }
    // The sound before goes only now that the new one plays: while the sink had no stream of
    // ours, it fell back to the latency its other clients asked for and mixed that far
    // ahead, and the new stream was heard only after what the sink had mixed already.
    before.reset();
    current_ = sound;
    return {};
  }

  bool IsPlaying() const override { return current_ && current_->Playing(); }

 private:
  static MediaFailure Unplayable(const PcmFormat& format) {
    return {MediaError::NotLoadable,
            QStringLiteral("Die Klangausgabe spielt dieses Format nicht ab (%1 Kanäle, %2 Hz).")
                .arg(format.channels)
                .arg(format.sampleRate)};
  }

  QPointer<PlayingSound> current_;
};

SoundOutput*& Current() {
  static SoundOutput* output = nullptr;
  return output;
}

}  // namespace

SoundOutput& Sounds() {
  static QtSoundOutput real;
  SoundOutput* output = Current();
  return output ? *output : real;
}

void SetSounds(SoundOutput* output) { Current() = output; }

}  // namespace werkbank::platform
