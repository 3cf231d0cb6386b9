/*
 * Translates between paths with drive letters and Linux paths. FromMounts collects the drives in a
 * map keyed by letter, so a later insert under the same letter replaces an earlier one and the
 * finished list comes out sorted; Current feeds it the running process's own mount list. After
 * that the table is only read: ToLocalPath goes from letter to folder through RootOf, and LetterOf
 * goes back from folder to letter.
 */
#include "platform/core/drive_table.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace werkbank::platform {
namespace {

// Mount points in /proc/self/mountinfo write blanks, tabs, newlines and backslashes as
// three octal digits after a backslash.
QString UnescapeMountPoint(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Three characters must follow the backslash; \040 is octal for 32, a blank. Anything that is
    // no such number is copied as it stands.
    if (text[i] == u'\\' && i + 3 < text.size()) {
      bool ok = false;
      const int code = text.mid(i + 1, 3).toInt(&ok, 8);
      if (ok && code > 0 && code < 256) {
        out += QChar(code);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool IsRemovableMountPoint(const QString& mountPoint) {
  for (const char* prefix : {"/media/", "/run/media/", "/mnt/"}) {
    if (mountPoint.startsWith(QLatin1String(prefix)) && mountPoint.size() > qsizetype(qstrlen(prefix))) return true;
  }
  return false;
}

bool HoldsPath(const QString& root, const QString& path) {
  // The root / needs its own case, as appending a slash would give //. Below, that slash keeps
  // /mnt/usb from holding /mnt/usb2.
  if (root == u"/") return path.startsWith(u'/');
  return path == root || path.startsWith(root + u'/');
}

}  // namespace

DriveTable DriveTable::FromMounts(const QString& mountInfoText, const QMap<QChar, QString>& overrides) {
  DriveTable table;
  QMap<QChar, Drive> byLetter;
  byLetter.insert(u'C', Drive{u'C', QStringLiteral("/"), false});
  QMap<QChar, QString> upperOverrides;
  for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
    const QChar letter = it.key().toUpper();
    // Keys d and D meet in one letter; the lower-case one comes later in the map and wins.
    if (letter >= u'A' && letter <= u'Z' && !it.value().isEmpty()) upperOverrides.insert(letter, it.value());
  }

  char16_t next = u'A';
  // With D overridden the media get A, B, E and so on; past Z there is no letter left.
  auto takeLetter = [&]() -> std::optional<QChar> {
    while (next <= u'Z' && (next == u'C' || upperOverrides.contains(QChar(next)))) ++next;
    if (next > u'Z') return std::nullopt;
    return QChar(next++);
  };
  const QStringList lines = mountInfoText.split(u'\n', Qt::SkipEmptyParts);
  QStringList seen;
  for (const QString& line : lines) {
    const QStringList fields = line.split(u' ');
    if (fields.size() < 5) continue;
    const QString mountPoint = UnescapeMountPoint(fields[4]);
    if (!IsRemovableMountPoint(mountPoint) || seen.contains(mountPoint)) continue;
    seen += mountPoint;
    const auto letter = takeLetter();
    if (!letter) break;
    byLetter.insert(*letter, Drive{*letter, QDir::cleanPath(mountPoint), true});
  }
  // Done last, so that an override of C replaces the / entry. A relative folder is resolved
  // against the working directory.
  for (auto it = upperOverrides.cbegin(); it != upperOverrides.cend(); ++it) {
    byLetter.insert(it.key(), Drive{it.key(), QDir::cleanPath(QDir(it.value()).absolutePath()), false});
  }
  for (const Drive& drive : byLetter) table.drives_.push_back(drive);
  return table;
}

DriveTable DriveTable::Current(const QMap<QChar, QString>& overrides) {
  QFile file(QStringLiteral("/proc/self/mountinfo"));
  QString text;
  // The kernel's own file, read in pieces; the cap only guards against a strange system.
  if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.read(4 * 1024 * 1024));
  // A list that cannot be opened leaves the text empty, which still yields C and the overrides.
  return FromMounts(text, overrides);
}

std::optional<QString> DriveTable::RootOf(QChar letter) const {
  const QChar upper = letter.toUpper();
  for (const Drive& drive : drives_) {
    if (drive.letter == upper) return drive.root;
  }
  return std::nullopt;
}

std::optional<QString> DriveTable::ToLocalPath(const QString& path) const {
  if (path.size() < 2 || path[1] != u':' || !path[0].isLetter() || path[0].unicode() > 127) return path;
  const auto root = RootOf(path[0]);
  if (!root) return std::nullopt;
  QString rest = path.mid(2);
  rest.replace(u'\\', u'/');
  if (rest.isEmpty()) return *root;
  // The rest usually starts with a slash of its own; cleanPath folds the double one.
  return QDir::cleanPath(*root + u'/' + rest);
}

std::optional<QChar> DriveTable::LetterOf(const QString& localPath) const {
  const QString path = QDir::cleanPath(localPath);
  std::optional<QChar> best;
  qsizetype bestLength = -1;
  for (const Drive& drive : drives_) {
    // For /media/u/stick/a the root /media/u/stick (14 characters) beats / (1); of equal roots the
    // earlier letter stays.
    if (HoldsPath(drive.root, path) && drive.root.size() > bestLength) {
      best = drive.letter;
      bestLength = drive.root.size();
    }
  }
  return best;
}

QString DefaultDirectory(const QString& oldDefault) {
  QString text = oldDefault;
  text.replace(u'\\', u'/');
  if (text.size() >= 2 && text[1] == u':' && text[0].toUpper() == u'C') {
    const QString rest = text.mid(2);
    const QString home = QDir::homePath();
    if (rest.isEmpty() || rest == u"/") return home;
    return QDir::cleanPath(home + u'/' + rest);
  }
  return text;
}

}  // namespace werkbank::platform
