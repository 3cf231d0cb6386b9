// The audio output through Qt Multimedia, as a module the programs load with their first
// sound (see audio_output.h). It uses nothing of the suite but the interface it implements.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "platform/media/audio_output.h"

namespace werkbank::platform {
namespace {

QAudioFormat ToQt(const PcmFormat& format) {
  QAudioFormat qt;
  qt.setSampleRate(format.sampleRate);
  qt.setChannelCount(format.channels);
  switch (format.sample) {
    case PcmFormat::Sample::UInt8:
      qt.setSampleFormat(QAudioFormat::UInt8);
      break;
    case PcmFormat::Sample::Int16:
      qt.setSampleFormat(QAudioFormat::Int16);
      break;
    case PcmFormat::Sample::Int32:
      qt.setSampleFormat(QAudioFormat::Int32);
      break;
    case PcmFormat::Sample::Float:
      qt.setSampleFormat(QAudioFormat::Float);
      break;
  }
  return qt;
}

// Formats the suite cannot feed come out as an empty format.
PcmFormat FromQt(const QAudioFormat& qt) {
  // Int16 is preset, so its case below has nothing to set and the other samples overwrite it.
  PcmFormat format{qt.sampleRate(), qt.channelCount(), PcmFormat::Sample::Int16};
  switch (qt.sampleFormat()) {
    case QAudioFormat::UInt8:
      format.sample = PcmFormat::Sample::UInt8;
      break;
    case QAudioFormat::Int16:
      break;
    case QAudioFormat::Int32:
      format.sample = PcmFormat::Sample::Int32;
      break;
    case QAudioFormat::Float:
      format.sample = PcmFormat::Sample::Float;
      break;
    default:
      // The empty format has rate 0 and no channels, so its BytesPerFrame() is 0.
      return {};
  }
  return format;
}

AudioStream::State FromQt(QAudio::State state) {
  switch (state) {
    case QAudio::ActiveState:
      return AudioStream::State::Active;
    case QAudio::SuspendedState:
      return AudioStream::State::Suspended;
    case QAudio::IdleState:
      return AudioStream::State::Idle;
    // Stopped leaves the switch and shares the last return with a value outside the four named
    // ones.
    case QAudio::StoppedState:
      break;
  }
  return AudioStream::State::Stopped;
}

class QtAudioStream final : public AudioStream {
 public:
  QtAudioStream(const QAudioDevice& device, const PcmFormat& format) : sink_(new QAudioSink(device, ToQt(format))) {}
  // Qt's PulseAudio sink runs the pending events in its destructor, after it has closed its
  // stream: a refill it had queued for itself then wrote to the closed stream, and the
  // sound library ended the program. Stopped first, the refill finds nothing to do; and
  // deleted from the event loop, no handler of a window runs inside the call that cut the
  // sound off.
  ~QtAudioStream() override {
    QObject::disconnect(connection_);
    sink_->stop();
    sink_->deleteLater();
  }

  void Start(QIODevice* source) override { sink_->start(source); }
  void Stop() override { sink_->stop(); }
  void Suspend() override { sink_->suspend(); }
  void Resume() override { sink_->resume(); }
  State CurrentState() const override { return FromQt(sink_->state()); }
  bool Failed() const override { return sink_->error() != QAudio::NoError; }
  qint64 ProcessedUSecs() const override { return sink_->processedUSecs(); }
  qint64 BufferSize() const override { return sink_->bufferSize(); }
  void SetBufferSize(qint64 bytes) override { sink_->setBufferSize(bytes); }
  void OnStateChanged(std::function<void(State)> changed) override {
    QObject::disconnect(connection_);
    connection_ = QObject::connect(sink_, &QAudioSink::stateChanged,
                                   [changed = std::move(changed)](QAudio::State state) { changed(FromQt(state)); });
  }

 private:
  QAudioSink* sink_;  // deleted later, see the destructor
  QMetaObject::Connection connection_;
};

bool HasOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool Supports(const PcmFormat& format) {
  // The default device is looked up anew in each call, so a change of the user's default output
  // counts from the next call on.
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  return !device.isNull() && device.isFormatSupported(ToQt(format));
}

PcmFormat Preferred() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  return device.isNull() ? PcmFormat{} : FromQt(device.preferredFormat());
}

// The caller owns the stream. It crosses the function table as a plain pointer, and
// OpenAudioStream wraps it at once.
AudioStream* Open(const PcmFormat& format) {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  return device.isNull() ? nullptr : new QtAudioStream(device, format);
}

// The order is that of the fields in AudioBackend. The four signatures differ, so a mix-up does
// not compile.
constexpr AudioBackend kBackend{HasOutput, Supports, Preferred, Open};

}  // namespace
}  // namespace werkbank::platform

// C linkage keeps the name unmangled and the visibility exports it, both needed for dlsym to find
// it under kAudioBackendFunction. The table is static and stays valid while the module is loaded.
extern "C" __attribute__((visibility("default"))) const werkbank::platform::AudioBackend* werkbank_audio_backend() {
  return &werkbank::platform::kBackend;
}
