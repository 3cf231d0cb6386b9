/*
 * Picks the files of a backup by the ending of their names and sorts them, reads the typed drive
 * letter, and sorts system error numbers into the kinds of failure told to the user.
 */
#include "utilities/backup_set.h"

#include <cerrno>

#include "platform/core/regular_file.h"

namespace werkbank::utilities {

bool InBackupSet(const QString& name) {
  // Without its star "*.ini" is the plain ending ".ini", which Werkbank.INI matches.
  for (const QString& pattern : QString::fromLatin1(kBackupPatterns).split(QLatin1Char(';')))
    if (name.endsWith(pattern.mid(1), Qt::CaseInsensitive)) return true;
  return false;
}

QStringList CollectBackupSet(const QStringList& names) {
  QStringList set;
  for (const QString& name : names)
    if (InBackupSet(name)) set.append(name);
  // Names that differ only in case tie at first; the second comparison gives them a fixed order,
  // A.INI before a.ini.
  std::sort(set.begin(), set.end(), [](const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
  });
  return set;
}

std::optional<QChar> DriveLetter(const QString& typed) {
  const QString letter = typed.trimmed().toUpper();
  // The length is tested before the first character is read. A "c" between blanks gives C, but
  // "c:" has two characters and is refused.
  if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z')) return std::nullopt;
  return letter[0];
}

FailureKind KindOfError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
      return FailureKind::PathNotFound;
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
    case EAGAIN:
      return FailureKind::NotReady;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FailureKind::DiskFull;
    case ENOMEM:
      return FailureKind::OutOfMemory;
    default:
      return FailureKind::Other;
  }
}

BackupFailure FailureOf(int error) {
  // Only the kind Other gets a text here; ENOSPC, for one, leaves it empty and is told by
  // DiskFull.
  BackupFailure failure{KindOfError(error), error, {}};
  // Our own numbers (a pipe where a file should be) are no system's: the description alone.
  if (failure.kind == FailureKind::Other)
    failure.text = error > 0 ? QStringLiteral("Fehlernummer %1\n%2").arg(error).arg(platform::FileErrorText(error))
                             : platform::FileErrorText(error);
  return failure;
}

BackupFailure Refusal(FailureKind kind, const QString& text) { return BackupFailure{kind, 0, text}; }

}  // namespace werkbank::utilities
