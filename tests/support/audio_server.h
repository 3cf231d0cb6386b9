#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace werkbank::testing {

// A sound server of the test's own (PulseAudio) with one sink that plays into nothing, so
// that audio output works where there is no sound card, as on CI. While it runs, this
// process's audio goes to it: start it before anything asks Qt for audio devices, since Qt
// connects once. The server ends with this object, or with the test program.
class AudioServer {
 public:
  AudioServer();
  ~AudioServer();
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;

  bool Running() const { return error_.isEmpty(); }
  QString Error() const { return error_; }

  // What the sink plays during the next `ms` milliseconds, while `pump` keeps the caller's
  // events running: 16-bit stereo samples at 44.1 kHz. Empty when it cannot be recorded.
  QByteArray Record(int ms, const std::function<void()>& pump) const;

 private:
  // A program of the server's tools started against this server.
  std::unique_ptr<QProcess> Tool(const QString& program, const QStringList& arguments) const;

  QTemporaryDir dir_;
  QString address_;
  QString error_;
  std::unique_ptr<QProcess> server_;
};

// The loudness of 16-bit samples (root mean square); 0 for silence.
double Loudness(const QByteArray& samples);

}  // namespace werkbank::testing
