#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace werkbank::utilities {

// The kinds of data file a backup takes: settings and calendar, address data, letters,
// letterheads, label documents and pictures.
inline constexpr char kBackupPatterns[] = "*.ini;*.dat;*.hed;*.dru;*.lbl;*.bmp";

// True for a file name of the set's kinds, whatever the case of its letters (Werkbank.INI
// and werkbank.ini are the same kind of file).
bool InBackupSet(const QString& name);
// The names of the set among the names of a folder, in the order a file list shows them.
QStringList CollectBackupSet(const QStringList& names);

// The drive letter typed into the drive entry, trimmed and in capitals; nothing when it is
// not a letter from A to Z.
std::optional<QChar> DriveLetter(const QString& typed);

// What went wrong, sorted as the user is told about it.
enum class FailureKind {
  PathNotFound,  // no such folder, or no such drive
  NotReady,      // the drive has no medium, or the medium does not answer
  DiskFull,      // no room left, or a file may not grow further
  OutOfMemory,
  Other,        // any other system error: its number and description
  WrongMedium,  // a medium other than the one the set needs next
  Refused,      // a damaged or incomplete set, a target that cannot be one
};

struct BackupFailure {
  FailureKind kind = FailureKind::Other;
  int error = 0;  // the system's error number, 0 for the backup's own findings
  QString text;   // for Other, WrongMedium and Refused: what the user is told
};

// The kind of a system error number, and the failure with its German text.
FailureKind KindOfError(int error);
BackupFailure FailureOf(int error);
BackupFailure Refusal(FailureKind kind, const QString& text);

}  // namespace werkbank::utilities
