/*
 * Starts a PulseAudio server of its own in a temporary folder, records what its null sink plays
 * and measures how loud that was. The constructor launches the server, asks it for information
 * with pactl until it answers, and then points this process at it through PULSE_SERVER. Whether
 * the server counts as running is decided by error_ alone, which Record checks before it starts
 * parec. Both client tools go through Tool, which hands them the socket's address.
 */
#include "support/audio_server.h"

#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <csignal>

namespace werkbank::testing {
namespace {

// How long the server may take to accept clients. Generous: CI machines are slow and busy.
constexpr int kStartMs = 20000;

}  // namespace

AudioServer::AudioServer() {
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder for the sound server");
    return;
  }
  const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
  if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
    error_ = QStringLiteral("pulseaudio or pactl is not installed (scripts/install-deps installs them)");
    return;
  }
  const QString socket = QDir(dir_.path()).filePath(QStringLiteral("native"));
  address_ = QStringLiteral("unix:") + socket;

  server_ = std::make_unique<QProcess>();
  // Its own folders, so that it neither meets nor changes a sound server of the user's.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // These folders keep the server's settings and runtime files inside dir_, which goes away with
  // this object.
  env.insert(QStringLiteral("HOME"), dir_.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
  env.remove(QStringLiteral("PULSE_SERVER"));
  server_->setProcessEnvironment(env);
  server_->setProcessChannelMode(QProcess::MergedChannels);
  server_->setStandardOutputFile(QDir(dir_.path()).filePath(QStringLiteral("server.log")));
  // A test program that crashes must not leave the server behind.
  server_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // With -n no default script is read, so the two modules given here are the ones loaded at
  // startup. The idle time of -1 keeps the server alive while no client is connected, as between
  // two recordings.
  server_->start(program,
                 {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                  QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                  // Rewinding made the sink stall for a second whenever a stream began.
                  QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=werkbank_test norewinds=1")});
  if (!server_->waitForStarted()) {
    error_ = QStringLiteral("pulseaudio does not start: ") + server_->errorString();
    return;
  }
  // A started process does not yet listen on its socket, so pactl is run again and again, with 50
  // ms between tries, until it succeeds. The loop also ends as soon as the server exits, which
  // saves waiting out the deadline.
  const QDeadlineTimer deadline(kStartMs);
  while (!deadline.hasExpired() && server_->state() == QProcess::Running) {
    const auto info = Tool(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (info->waitForFinished() && info->exitStatus() == QProcess::NormalExit && info->exitCode() == 0) {
      // Set only once the server has answered: after a failed start this process keeps the audio
      // server it had.
      qputenv("PULSE_SERVER", address_.toLocal8Bit());
      return;
    }
    QThread::msleep(50);
  }
  // Reached on a timeout or an early exit. Both output channels of the server go to this log, so
  // its own messages become part of the error.
  QFile log(QDir(dir_.path()).filePath(QStringLiteral("server.log")));
  error_ = QStringLiteral("pulseaudio did not come up: ") +
           (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString());
}

AudioServer::~AudioServer() {
  // There is no process when the constructor gave up before creating one. Otherwise the server is
  // ended here, before the members are destroyed and the folder with its socket and log is
  // removed.
  if (!server_ || server_->state() == QProcess::NotRunning) return;
  qunsetenv("PULSE_SERVER");
  server_->terminate();
  if (!server_->waitForFinished(5000)) {
    server_->kill();
    server_->waitForFinished();
  }
}

// Returns without waiting, so the caller has to wait for the start or the end. The address goes
// into the tool's environment because the constructor calls this before PULSE_SERVER is set for
// this process.
std::unique_ptr<QProcess> AudioServer::Tool(const QString& program, const QStringList& arguments) const {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PULSE_SERVER"), address_);
  process->setProcessEnvironment(env);
  process->start(program, arguments);
  return process;
}

QByteArray AudioServer::Record(int ms, const std::function<void()>& pump) const {
  if (!Running()) return {};
  const auto recorder =
      Tool(QStringLiteral("parec"),
           {QStringLiteral("--raw"), QStringLiteral("--device=werkbank_test.monitor"), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=44100"), QStringLiteral("--channels=2")});
  if (!recorder->waitForStarted()) return {};
  // The sink's monitor gives samples all the time, silence too: the time counts from the
  // first of them, once the recorder is connected. It runs until it is ended.
  QByteArray samples;
  const QDeadlineTimer connected(kStartMs);
  while (samples.isEmpty() && !connected.hasExpired() && recorder->state() == QProcess::Running) {
    if (pump) pump();
    recorder->waitForReadyRead(10);
    samples += recorder->readAllStandardOutput();
  }
  // What came while connecting is dropped, so that the recording covers the time from here on.
  samples.clear();
  const QDeadlineTimer until(ms);
  while (!until.hasExpired()) {
    if (pump) pump();
    recorder->waitForReadyRead(10);
    samples += recorder->readAllStandardOutput();
  }
  recorder->terminate();
  recorder->waitForFinished();
  samples += recorder->readAllStandardOutput();
  // A stereo frame has 4 bytes, and ending the recorder can cut one in half: 1003 bytes become
  // 1000.
  return samples.left(samples.size() / 4 * 4);
}

// Left and right samples count alike: 3 and -4 give the root of (9 + 16) / 2, about 3.54. An odd
// last byte is ignored, and empty input gives 0 instead of a division by zero.
double Loudness(const QByteArray& samples) {
  double sum = 0;
  const qsizetype count = samples.size() / 2;
  for (qsizetype i = 0; i < count; ++i) {
    const double value = qFromLittleEndian<qint16>(samples.constData() + i * 2);
    sum += value * value;
  }
  return count ? std::sqrt(sum / double(count)) : 0;
}

}  // namespace werkbank::testing
