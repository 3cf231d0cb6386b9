#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <functional>

namespace werkbank::testing {

// What a child process ended with: its exit code (-1 when a signal ended it) and the text
// it handed back.
struct ChildResult {
  int code = -1;
  QByteArray text;
};

// Runs the body in a forked child process, which ends with the body's result as its exit
// code, or earlier when the body ends the process itself (as a test seam does to play a
// kill). Unprivileged, the child drops the superuser's rights first, so that a file
// without read permission cannot be read there as it cannot for a user.
inline ChildResult RunInChild(const std::function<int(QByteArray& text)>& body, bool unprivileged = false) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    constexpr uid_t kNobody = 65534;
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(125);
    QByteArray text;
    int code = 124;  // the body threw: the child ends here all the same, never in the test's loop
    try {
      code = body(text);
    } catch (...) {
    }
    for (qsizetype done = 0; done < text.size();) {
      const ssize_t put = ::write(channel[1], text.constData() + done, static_cast<size_t>(text.size() - done));
      if (put <= 0 && errno != EINTR) break;
      if (put > 0) done += put;
    }
    ::_exit(code);
  }
  ::close(channel[1]);
  ChildResult result;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.text.append(buffer, got);
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
  return result;
}

}  // namespace werkbank::testing
