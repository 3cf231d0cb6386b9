#include "platform/core/termination_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#endif

namespace werkbank::platform {

#ifdef Q_OS_UNIX

namespace {

int signalPipe[2] = {-1, -1};

void HandleSignal(int) {
  // Only async-signal-safe work here: wake the GUI thread.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void OnTerminationRequest(std::function<void()> action) {
  // Not inherited by the programs the suite starts (the desktop's opener), never blocking.
  if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
    return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [action = std::move(action)] {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    // The request is passed on once; when the program does not end (the user kept a window
    // open), a second signal ends it the ordinary way.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    action();
  });
  struct sigaction sa {};
  sa.sa_handler = HandleSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &sa, nullptr);
}

#else

void OnTerminationRequest(std::function<void()>) {}

#endif

}  // namespace werkbank::platform
