/*
 * Finds the audio module, loads it and passes the program's calls on through the table of
 * functions it returns. Every public call but AlsoLookForModulesIn goes through Backend(), which
 * searches on its first use and keeps the result, a failure included. An extra folder therefore
 * has to be named before the first of those calls.
 */
#include "platform/media/audio_output.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <mutex>

namespace werkbank::platform {
namespace {

// Only the pointer is kept, so the string must live until the search has run.
std::atomic<const char*> extraFolder{nullptr};

const AudioBackend* LoadBackend() {
  QStringList folders{QCoreApplication::applicationDirPath()};
  if (const char* extra = extraFolder.load()) folders << QFile::decodeName(extra);
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kAudioModuleFile));
    if (!QFileInfo(path).isFile()) continue;
    // Kept for the rest of the run: sounds may still be playing while the program ends.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    // A module that does not load, or lacks the entry function, passes the search on to the next
    // folder.
    if (!module) continue;
    using Entry = const AudioBackend* (*)();
    if (const auto entry = reinterpret_cast<Entry>(::dlsym(module, kAudioBackendFunction))) return entry();
  }
  return nullptr;
}

const AudioBackend* Backend() {
  static std::once_flag loaded;
  static const AudioBackend* backend = nullptr;
  // Threads that arrive during the first search wait for its result.
  std::call_once(loaded, [] { backend = LoadBackend(); });
  return backend;
}

}  // namespace

void AlsoLookForModulesIn(const char* folder) { extraFolder = folder; }

bool HasAudioOutput() {
  const AudioBackend* backend = Backend();
  return backend && backend->hasOutput();
}

bool OutputSupports(const PcmFormat& format) {
  const AudioBackend* backend = Backend();
  return backend && backend->supports(format);
}

PcmFormat PreferredOutputFormat() {
  const AudioBackend* backend = Backend();
  return backend ? backend->preferred() : PcmFormat{};
}

std::unique_ptr<AudioStream> OpenAudioStream(const PcmFormat& format) {
  const AudioBackend* backend = Backend();
  return std::unique_ptr<AudioStream>(backend ? backend->open(format) : nullptr);
}

}  // namespace werkbank::platform
