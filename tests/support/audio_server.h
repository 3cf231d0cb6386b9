#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace werkbank::testing {

// A sound server of the test's own (PulseAudio) with one sink that plays into nothing, so
// that audio output works where there is no sound card, as on CI. While it runs, this
// process's audio goes to it: start it before anything asks Qt for audio devices, since Qt
// connects once. The server ends with this object, or with the test program.
class AudioServer {
 public:
  // How the sink treats sound it has mixed ahead. The tests' usual sink keeps it: a new
  // stream is heard after it. A rewinding sink, as real sound cards have, takes it back for
  // a new stream, but a virtual one no further than the latency the streams now ask for: a
  // stream of low latency that replaced one of long latency (a recorder's) waited behind
  // the rest.
  enum class Sink { Keeping, Rewinding };
  explicit AudioServer(Sink sink = Sink::Keeping);
  ~AudioServer();
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;

  bool Running() const { return error_.isEmpty(); }
  QString Error() const { return error_; }

  // What the sink plays during the next `ms` milliseconds, while `pump` keeps the caller's
  // events running: 16-bit stereo samples at 44.1 kHz. Empty when it cannot be recorded.
  QByteArray Record(int ms, const std::function<void()>& pump) const;

 private:
  friend class MonitorRecording;
  // A program of the server's tools started against this server.
  std::unique_ptr<QProcess> Tool(const QString& program, const QStringList& arguments) const;

  QTemporaryDir dir_;
  QString address_;
  QString error_;
  std::unique_ptr<QProcess> server_;
};

// What the sink plays, recorded from its monitor in the background from construction until
// Stop, so that the caller may block or run an event loop of its own meanwhile (a preview
// run, a modal window). Each piece is kept with the time it arrived: when a sound reached
// the sink can be told afterwards. 16-bit stereo samples at 44.1 kHz.
class MonitorRecording {
 public:
  using Clock = std::chrono::steady_clock;
  // Returns once the recorder hears the monitor, or has failed (Running() says which).
  // `latencyMs` is what the recorder asks of the sink; small pieces date each sample
  // closely. 0 leaves it to the recorder, which asks for a long one.
  explicit MonitorRecording(const AudioServer& server, int latencyMs = 5);
  ~MonitorRecording();
  MonitorRecording(const MonitorRecording&) = delete;
  MonitorRecording& operator=(const MonitorRecording&) = delete;

  bool Running() const { return started_; }
  // Ends the recording and gives what it heard.
  QByteArray Stop();
  // What it has heard so far, while it goes on.
  QByteArray HeardSoFar() const;
  // When the first sample louder than `threshold` that was played at or after `since` reached
  // the monitor; nothing while none has.
  std::optional<Clock::time_point> FirstSoundAfter(Clock::time_point since, int threshold = 1000) const;

 private:
  struct Piece {
    Clock::time_point arrived;
    qsizetype end;  // bytes recorded up to and with this piece
  };
  void Read();

  int pid_ = -1;
  int output_ = -1;
  bool started_ = false;
  mutable std::mutex mutex_;
  QByteArray samples_;
  std::vector<Piece> pieces_;
  std::thread reader_;
};

// The dominant one of the `tones` (in Hz) in each stretch of `windowMs` of 16-bit stereo
// samples at 44.1 kHz, 0 where the stretch is silent; neighbouring stretches of the same tone
// merged, so that "300, 0, 400" means a tone of 300 Hz, silence, then one of 400 Hz.
std::vector<int> ToneSequence(const QByteArray& samples, const std::vector<int>& tones, int windowMs = 50);

// The loudness of 16-bit samples (root mean square); 0 for silence.
double Loudness(const QByteArray& samples);

}  // namespace werkbank::testing
