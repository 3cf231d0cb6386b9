// libFuzzer target for the expansion of the media's compressed files: any bytes as a
// medium file. The expansion must never crash, and it either installs exactly as many bytes
// as the header promises or leaves no file under the target's name.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/install/install_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("quelle.wa_"));
  const QString target = dir.filePath(QStringLiteral("ziel.wav"));
  QFile::remove(target);
  {
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const auto result = werkbank::platform::InstallFile(source, target, true, false);
  if (!result.Ok()) {
    if (QFileInfo::exists(target)) {
      std::fprintf(stderr, "a failed expansion left a file behind\n");
      std::abort();
    }
  } else {
    const qint64 promised =
        size >= 14 ? qint64(data[10]) | qint64(data[11]) << 8 | qint64(data[12]) << 16 | qint64(data[13]) << 24 : -1;
    if (QFileInfo(target).size() != promised) {
      std::fprintf(stderr, "installed %lld bytes, the header promised %lld\n", QFileInfo(target).size(), promised);
      std::abort();
    }
  }
  if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() > 2) {
    std::fprintf(stderr, "a temporary file was left\n");
    std::abort();
  }
  return 0;
}
