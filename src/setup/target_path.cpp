#include "setup/target_path.h"

#include <QRegularExpression>
#include <QStringList>
#include <cerrno>

namespace werkbank::setup {
namespace {

using Outcome = TargetCheck::Outcome;

bool IsDriveForm(const QString& text) {
  return text.size() >= 2 && text[0].isLetter() && text[0].unicode() < 128 && text[1] == u':';
}

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// The parts of a checked target: where its levels start, how they are written, and how the
// user wrote the levels so far.
struct Levels {
  QString base;       // the drive's folder, or "/"
  QString shownBase;  // "D:\" or "/"
  QChar separator;    // as the user separates levels
  QStringList names;
};

TargetCheck Fail(Outcome outcome, const QString& shown) {
  TargetCheck check;
  check.outcome = outcome;
  check.shown = shown;
  return check;
}

QString Joined(const QString& base, const QString& name) {
  return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

TargetCheck Correct(const QString& text, const RootOfDrive& rootOf, Levels& levels) {
  QString shown = text;
  if (IsDriveForm(shown)) {
    if (shown.size() <= 3) return Fail(Outcome::MissingName, shown);
    if (!IsSeparator(shown[2])) shown.insert(2, u'\\');
    if (IsSeparator(shown.back())) shown.chop(1);
    if (shown.size() <= 3) return Fail(Outcome::MissingName, shown);
    const std::optional<QString> root = rootOf(shown[0].toUpper());
    if (!root) {
      TargetCheck check = Fail(Outcome::DriveInvalid, shown);
      check.pathSoFar = shown.left(3);
      return check;
    }
    levels.base = *root;
    levels.shownBase = shown.left(3);
    levels.separator = shown[2];
  } else if (shown.startsWith(u'/')) {
    if (shown.size() > 1 && shown.endsWith(u'/')) shown.chop(1);
    if (shown == QStringLiteral("/")) return Fail(Outcome::MissingName, shown);
    levels.base = QStringLiteral("/");
    levels.shownBase = QStringLiteral("/");
    levels.separator = u'/';
  } else {
    // Neither a drive nor a folder from the root: a name relative to nothing in particular.
    return Fail(shown.size() <= 3 ? Outcome::MissingName : Outcome::Invalid, shown);
  }
  static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
  const QString below = shown.mid(static_cast<int>(levels.shownBase.size()));
  levels.names =
      levels.separator == u'/' ? below.split(u'/', Qt::SkipEmptyParts) : below.split(separators, Qt::SkipEmptyParts);
  // Steps up or in place would let the folder land elsewhere than the text says.
  for (const QString& name : levels.names)
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) return Fail(Outcome::Invalid, shown);
  if (levels.names.isEmpty()) return Fail(Outcome::MissingName, shown);

  TargetCheck check;
  check.outcome = Outcome::Ready;
  check.shown = shown;
  check.directory = levels.base;
  for (const QString& name : levels.names) check.directory = Joined(check.directory, name);
  return check;
}

}  // namespace

TargetCheck CorrectTarget(const QString& text, const RootOfDrive& rootOf) {
  Levels levels;
  return Correct(text, rootOf, levels);
}

TargetCheck PrepareTarget(const QString& text, const RootOfDrive& rootOf, InstallSystem& system, bool overwriteAgreed) {
  Levels levels;
  TargetCheck check = Correct(text, rootOf, levels);
  if (check.outcome != Outcome::Ready) return check;
  const auto stop = [&check](Outcome outcome, const QString& pathSoFar = {}) {
    check.outcome = outcome;
    check.pathSoFar = pathSoFar;
    check.directory.clear();
    return check;
  };
  if (!system.IsDirectory(levels.base)) return stop(Outcome::DriveInvalid, levels.shownBase);

  QString path = levels.base;
  QString shownSoFar = levels.shownBase;
  for (qsizetype i = 0; i < levels.names.size(); ++i) {
    const bool last = i + 1 == levels.names.size();
    path = Joined(path, levels.names[i]);
    shownSoFar += (i > 0 ? QString(levels.separator) : QString()) + levels.names[i];
    const int error = system.MakeDirectory(path);
    if (error == 0) continue;
    if (error == EEXIST) {
      // A file of that name is in the way at any level.
      if (!system.IsDirectory(path)) return stop(Outcome::Invalid);
      if (last && !overwriteAgreed) check.outcome = Outcome::Exists;
      continue;
    }
    return error == ENOENT ? stop(Outcome::DriveInvalid, shownSoFar) : stop(Outcome::Invalid);
  }
  return check;
}

}  // namespace werkbank::setup
