#include "platform/sound_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include "platform/wave_file.h"

namespace werkbank::platform {
namespace {

// After the last sound has been handed to the output, what is still on its way there.
constexpr int kTailMs = 500;

// One sound on its way through the audio output. The file is read here, piece by piece, as
// the output asks for it: there is no loader in the background that anything would have to
// wait for, so starting, cutting off and ending a sound never holds up the window thread.
class PlayingSound final : public QObject {
 public:
  PlayingSound(std::unique_ptr<WaveFile> wave, const QAudioDevice& device, QObject* parent)
      : QObject(parent), wave_(std::move(wave)), sink_(device, wave_->Format()) {
    tail_.setSingleShot(true);
    connect(&tail_, &QTimer::timeout, this, &QObject::deleteLater);
    connect(&sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      // Idle once the file is read to its end: the output plays out what it holds, then the
      // sound is done.
      if (state == QAudio::IdleState && wave_->atEnd() && !tail_.isActive()) {
        tail_.start(kTailMs + int(wave_->Format().durationForBytes(sink_.bufferSize()) / 1000));
      } else if (state == QAudio::StoppedState && sink_.error() != QAudio::NoError) {
        deleteLater();
      }
    });
  }

  bool Start() {
    sink_.start(wave_.get());
    return sink_.error() == QAudio::NoError && sink_.state() != QAudio::StoppedState;
  }
  bool Playing() const { return sink_.state() == QAudio::ActiveState; }

 private:
  std::unique_ptr<WaveFile> wave_;
  QAudioSink sink_;  // reads wave_: goes first
  QTimer tail_;
};

class QtSoundOutput final : public SoundOutput {
 public:
  bool HasWaveDevice() override { return !QMediaDevices::audioOutputs().isEmpty(); }

  MediaFailure PlayWave(const QString& path) override {
    // One sound at a time: a new one cuts off the one before, as the old asynchronous play
    // did.
    delete current_;
    MediaFailure failure;
    std::unique_ptr<WaveFile> wave = WaveFile::Open(path, &failure);
    if (!wave) return failure;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return {MediaError::NotLoadable, QStringLiteral("Es ist keine Klangausgabe vorhanden.")};
    const QAudioFormat format = wave->Format();
    if (!device.isFormatSupported(format)) return Unplayable(format);
    // Sounds live with the application, so that none outlives the audio system.
    auto* sound = new PlayingSound(std::move(wave), device, QCoreApplication::instance());
    if (!sound->Start()) {
      delete sound;
      return Unplayable(format);
    }
    current_ = sound;
    return {};
  }

  bool IsPlaying() const override { return current_ && current_->Playing(); }

 private:
  static MediaFailure Unplayable(const QAudioFormat& format) {
    return {MediaError::NotLoadable,
            QStringLiteral("Die Klangausgabe spielt dieses Format nicht ab (%1 Kanäle, %2 Hz).")
                .arg(format.channelCount())
                .arg(format.sampleRate())};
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
