#include "platform/core/lazy_library.h"

#include <dlfcn.h>

#include <QtGlobal>

namespace werkbank::platform {

bool LazyLibrary::Open() {
  std::call_once(opened_, [this] {
    // Local: the library's symbols must not take the place of anyone else's.
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = QString::fromLocal8Bit(::dlerror());
  });
  return handle_ != nullptr;
}

QString LazyLibrary::Error() {
  Open();
  return error_;
}

void* LazyLibrary::Function(const char* name) {
  void* function = Open() ? ::dlsym(handle_, name) : nullptr;
  if (!function) qFatal("%s: %s fehlt (%s)", soname_, name, qPrintable(error_));
  return function;
}

}  // namespace werkbank::platform
