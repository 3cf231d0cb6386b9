#include "support/audio_server.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

namespace werkbank::testing {
namespace {

// How long the server may take to accept clients. Generous: CI machines are slow and busy.
constexpr int kStartMs = 20000;

}  // namespace

AudioServer::AudioServer(Sink sink) {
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
  env.insert(QStringLiteral("HOME"), dir_.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
  env.remove(QStringLiteral("PULSE_SERVER"));
  server_->setProcessEnvironment(env);
  server_->setProcessChannelMode(QProcess::MergedChannels);
  server_->setStandardOutputFile(QDir(dir_.path()).filePath(QStringLiteral("server.log")));
  // A test program that crashes must not leave the server behind.
  server_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  server_->start(program,
                 {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                  QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket, QStringLiteral("-L"),
                  QStringLiteral("module-null-sink sink_name=werkbank_test") +
                      (sink == Sink::Keeping ? QStringLiteral(" norewinds=1") : QString())});
  if (!server_->waitForStarted()) {
    error_ = QStringLiteral("pulseaudio does not start: ") + server_->errorString();
    return;
  }
  const QDeadlineTimer deadline(kStartMs);
  while (!deadline.hasExpired() && server_->state() == QProcess::Running) {
    const auto info = Tool(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (info->waitForFinished() && info->exitStatus() == QProcess::NormalExit && info->exitCode() == 0) {
      qputenv("PULSE_SERVER", address_.toLocal8Bit());
      return;
    }
    QThread::msleep(50);
  }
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

MonitorRecording::MonitorRecording(const AudioServer& server, int latencyMs) {
  if (!server.Running()) return;
  const QString program = QStandardPaths::findExecutable(QStringLiteral("parec"));
  if (program.isEmpty()) return;
  // Everything the child needs is made before the fork: after it, only calls that are safe
  // in a copy of a process with threads.
  const QByteArray path = QFile::encodeName(program);
  const QByteArray address = "PULSE_SERVER=" + server.address_.toLocal8Bit();
  std::vector<QByteArray> arguments = {
      path, "--raw", "--device=werkbank_test.monitor", "--format=s16le", "--rate=44100", "--channels=2"};
  if (latencyMs > 0) arguments.push_back("--latency-msec=" + QByteArray::number(latencyMs));
  std::vector<char*> argv;
  for (QByteArray& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<QByteArray> environment;
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, "PULSE_SERVER=", 13) != 0) environment.emplace_back(*entry);
  environment.push_back(address);
  std::vector<char*> envp;
  for (QByteArray& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::dup2(pipe[1], STDOUT_FILENO);
    ::execve(path.constData(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(pipe[1]);
  if (pid_ < 0) {
    ::close(pipe[0]);
    return;
  }
  output_ = pipe[0];
  reader_ = std::thread([this] { Read(); });
  // The monitor gives samples all the time, silence too: the recording counts from the
  // first of them.
  const QDeadlineTimer connected(kStartMs);
  while (!connected.hasExpired()) {
    {
      std::lock_guard lock(mutex_);
      if (!samples_.isEmpty()) {
        started_ = true;
        return;
      }
    }
    QThread::msleep(5);
  }
}

MonitorRecording::~MonitorRecording() { Stop(); }

void MonitorRecording::Read() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    std::lock_guard lock(mutex_);
    samples_.append(buffer, got);
    pieces_.push_back({Clock::now(), samples_.size()});
  }
}

QByteArray MonitorRecording::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (reader_.joinable()) reader_.join();
  if (output_ >= 0) {
    ::close(output_);
    output_ = -1;
  }
  std::lock_guard lock(mutex_);
  return samples_.left(samples_.size() / 4 * 4);
}

QByteArray MonitorRecording::HeardSoFar() const {
  std::lock_guard lock(mutex_);
  return samples_.left(samples_.size() / 4 * 4);
}

std::optional<MonitorRecording::Clock::time_point> MonitorRecording::FirstSoundAfter(Clock::time_point since,
                                                                                     int threshold) const {
  std::lock_guard lock(mutex_);
  // From the first piece that arrived since: what came before was played before. The
  // pieces are in the order they arrived.
  auto piece = std::lower_bound(pieces_.begin(), pieces_.end(), since,
                                [](const Piece& p, Clock::time_point t) { return p.arrived < t; });
  for (; piece != pieces_.end(); ++piece) {
    const qsizetype begin = piece == pieces_.begin() ? 0 : std::prev(piece)->end / 4 * 4;
    // The last sample of a piece arrived with it; those before it were played a frame's
    // time earlier each.
    const qsizetype frames = (piece->end - begin) / 4;
    for (qsizetype f = 0; f < frames; ++f) {
      const auto played = piece->arrived - std::chrono::microseconds((frames - 1 - f) * 1000000 / 44100);
      if (played < since) continue;
      const int value = std::abs(int(qFromLittleEndian<qint16>(samples_.constData() + begin + f * 4)));
      if (value > threshold) return played;
    }
  }
  return std::nullopt;
}

std::vector<int> ToneSequence(const QByteArray& samples, const std::vector<int>& tones, int windowMs) {
  std::vector<int> heard;
  const qsizetype window = qsizetype(44100) * windowMs / 1000;
  const qsizetype frames = samples.size() / 4;
  for (qsizetype start = 0; start + window <= frames; start += window) {
    const QByteArray stretch = samples.mid(start * 4, window * 4);
    int tone = 0;
    if (Loudness(stretch) > 300) {
      // Goertzel's filter: the power of each tone in the stretch (the left channel).
      double strongest = -1;
      for (const int frequency : tones) {
        const double coefficient = 2 * std::cos(2 * M_PI * frequency / 44100.0);
        double previous = 0, beforePrevious = 0;
        for (qsizetype i = 0; i < window; ++i) {
          const double value = qFromLittleEndian<qint16>(stretch.constData() + i * 4);
          const double next = value + coefficient * previous - beforePrevious;
          beforePrevious = previous;
          previous = next;
        }
        const double power =
            previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        if (power > strongest) {
          strongest = power;
          tone = frequency;
        }
      }
    }
    if (heard.empty() || heard.back() != tone) heard.push_back(tone);
  }
  return heard;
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
