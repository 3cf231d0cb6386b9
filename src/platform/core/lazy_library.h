#pragma once

#include <QString>
#include <mutex>

namespace werkbank::platform {

// A shared library opened when a function of it is first needed rather than when the
// program starts: most sessions never play a video or a CD, and loading the codecs and
// their hundred dependencies at every start would cost more than the rest of the start.
// The program is compiled against the library's headers, but not linked to it.
class LazyLibrary {
 public:
  explicit LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // Opens the library on the first call; false when it is not installed (Error() says why).
  bool Open();
  QString Error();
  const char* Soname() const { return soname_; }
  // A function of the opened library. One that is missing ends the program with its
  // name: a library of the soname the program was built against has all of them, and
  // calling through a null pointer would end it without a word.
  void* Function(const char* name);

 private:
  const char* soname_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  QString error_;
};

}  // namespace werkbank::platform

// Defines `name()`, the one LazyLibrary of that soname in the program.
#define WERKBANK_LAZY_LIBRARY(name, soname)                   \
  inline ::werkbank::platform::LazyLibrary& name() {          \
    static ::werkbank::platform::LazyLibrary library(soname); \
    return library;                                           \
  }

// The function `name` of `library`, resolved once per place of call. The per-library
// headers (lazy_ffmpeg.h and the like) define each function's name as this, so that the
// calls read as they would with the library linked.
#define WERKBANK_LAZY(library, name)                                                             \
  ([]() noexcept {                                                                               \
    static const auto resolved = reinterpret_cast<decltype(&::name)>((library).Function(#name)); \
    return resolved;                                                                             \
  }())
