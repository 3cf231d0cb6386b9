#pragma once

#include <QChar>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace werkbank::platform {

// A drive letter as the windows show it, and the folder that stands for it here.
struct Drive {
  QChar letter;  // upper case
  QString root;  // an absolute folder
  bool removable = false;
};

// The drive letters of the old platform on a Linux desktop: C: is the file-system root;
// the mounted removable media take A:, B:, D:, E: … in the order they were mounted; an
// override (letter -> folder, from the settings) replaces a letter or adds one. Media never
// take a letter that an override holds, so an override hides no medium.
class DriveTable {
 public:
  // mountInfoText is the text of /proc/self/mountinfo.
  static DriveTable FromMounts(const QString& mountInfoText, const QMap<QChar, QString>& overrides);
  static DriveTable Current(const QMap<QChar, QString>& overrides);

  const std::vector<Drive>& Drives() const { return drives_; }  // sorted by letter
  std::optional<QString> RootOf(QChar letter) const;            // letter in either case
  // "D:\Musik\a.wav" -> root of D: + "/Musik/a.wav"; "D:" -> the root; a path without a drive
  // letter (a Linux path) comes back unchanged; an unknown letter gives nothing.
  std::optional<QString> ToLocalPath(const QString& path) const;
  // The letter whose root holds the local path; the longest root wins.
  std::optional<QChar> LetterOf(const QString& localPath) const;

 private:
  std::vector<Drive> drives_;
};

// A default directory written as "C:\" or "C:\X" by the old program: the user's home folder
// (with "/X"). Other texts come back with "/" for "\".
QString DefaultDirectory(const QString& oldDefault);

}  // namespace werkbank::platform
