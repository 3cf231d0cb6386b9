#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class QIODevice;

namespace werkbank::platform {

// The shape of uncompressed sound: what a wave file holds and what the output is fed.
struct PcmFormat {
  enum class Sample { UInt8, Int16, Int32, Float };
  int sampleRate = 0;
  int channels = 0;
  Sample sample = Sample::Int16;

  int BytesPerSample() const { return sample == Sample::UInt8 ? 1 : sample == Sample::Int16 ? 2 : 4; }
  int BytesPerFrame() const { return BytesPerSample() * channels; }
  qint64 BytesForDuration(qint64 microseconds) const {
    return qint64(BytesPerFrame()) * (microseconds * sampleRate / 1000000);
  }
  qint64 DurationForBytes(qint64 bytes) const {
    return BytesPerFrame() > 0 && sampleRate > 0 ? bytes / BytesPerFrame() * 1000000 / sampleRate : 0;
  }
  bool operator==(const PcmFormat&) const = default;
};

// One stream of sound to the default audio output, pulled from a device as the output
// asks for more.
class AudioStream {
 public:
  enum class State { Active, Suspended, Stopped, Idle };
  virtual ~AudioStream() = default;
  // Starts pulling from `source`, which must outlive the stream's playing.
  virtual void Start(QIODevice* source) = 0;
  virtual void Stop() = 0;
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  virtual State CurrentState() const = 0;
  // The output reported an error (it is then stopped).
  virtual bool Failed() const = 0;
  // How much sound the output has played since Start.
  virtual qint64 ProcessedUSecs() const = 0;
  virtual qint64 BufferSize() const = 0;
  virtual void SetBufferSize(qint64 bytes) = 0;
  // Called on the window thread whenever the state changes.
  virtual void OnStateChanged(std::function<void(State)> changed) = 0;
};

// The audio output lives in a module of its own (libwerkbank_audio.so beside the program),
// loaded with the first sound: Qt's multimedia library and its sound-server clients cost a
// sixth of the start and most sessions play nothing. Without the module there is no output.
bool HasAudioOutput();
bool OutputSupports(const PcmFormat& format);
// What the output plays best; an empty format when there is none.
PcmFormat PreferredOutputFormat();
// A stream in this format to the default output; nothing when there is no output.
std::unique_ptr<AudioStream> OpenAudioStream(const PcmFormat& format);

// Another folder to look for the audio module in after the program's own: where the build
// puts it, for test programs that live elsewhere.
void AlsoLookForModulesIn(const char* folder);

// What the module hands the program, found under the name kAudioBackendFunction.
struct AudioBackend {
  bool (*hasOutput)();
  bool (*supports)(const PcmFormat& format);
  PcmFormat (*preferred)();
  AudioStream* (*open)(const PcmFormat& format);
};
inline constexpr char kAudioModuleFile[] = "libwerkbank_audio.so";
inline constexpr char kAudioBackendFunction[] = "werkbank_audio_backend";

}  // namespace werkbank::platform
