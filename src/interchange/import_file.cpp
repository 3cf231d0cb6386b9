/*
 * Turns the outcome of one size-limited read into either the file's bytes or a German sentence in
 * `why`, which is left untouched on success.
 */
#include "interchange/import_file.h"

#include <cerrno>

#include "platform/core/read_whole_file.h"
#include "platform/core/regular_file.h"

namespace werkbank::interchange {

std::optional<QByteArray> ReadImportFile(const QString& path, qint64 maxSize, QString& why) {
  platform::WholeFile file = platform::ReadWholeFile(path, maxSize);
  if (file.error == 0) return std::move(file.content);
  // The limit is shown in whole megabytes, rounded down: 16777216 bytes read as 16 MB.
  if (file.error == EFBIG)
    why = QStringLiteral("Die Datei %1 ist zu groß: eingelesen werden Dateien bis %2 MB.")
              .arg(path)
              .arg(maxSize / (1024 * 1024));
  else
    why = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
              .arg(path, platform::ReadErrorText(file.error, path));
  return std::nullopt;
}

}  // namespace werkbank::interchange
