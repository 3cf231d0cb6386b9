#include "platform/sound_output.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace werkbank::platform {
namespace {

class QtSoundOutput final : public SoundOutput {
 public:
  bool HasWaveDevice() override { return !QMediaDevices::audioOutputs().isEmpty(); }

  void PlayWave(const QString& path) override {
    // One sound at a time: a new one cuts off the one before, as the old asynchronous play
    // did.
    if (current_) {
      current_->stop();
      current_->deleteLater();
    }
    // Each sound lives until it has played (or failed to load), so that the caller can go on.
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
      if (!effect->isPlaying()) effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
      if (effect->status() == QSoundEffect::Error) effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    current_ = effect;
  }

  bool IsPlaying() const override { return current_ && current_->isPlaying(); }

 private:
  QPointer<QSoundEffect> current_;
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
