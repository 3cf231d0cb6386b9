// Preloaded into a Qt program by bench/first-frame: the first time the program hands a
// window's picture to the window system (QBackingStore::flush, the same symbol in Qt 5 and
// Qt 6), it writes the nanoseconds since FIRST_FRAME_T0 (CLOCK_MONOTONIC, set by the
// launching script just before it starts the program) to the file FIRST_FRAME_OUT and ends
// the program.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// The mangled name itself, so that the loader finds it before Qt's.
extern "C" void _ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint(void*, const void*, void*, const void*) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* start = getenv("FIRST_FRAME_T0");
  const char* out = getenv("FIRST_FRAME_OUT");
  const long long elapsed =
      static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec - (start ? std::atoll(start) : 0);
  if (out) {
    const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      char text[32];
      const int length = std::snprintf(text, sizeof text, "%lld\n", elapsed);
      if (write(fd, text, static_cast<size_t>(length)) != length) _exit(3);
      close(fd);
    }
  }
  _exit(0);
}
