#include "platform/core/desktop_entry.h"

#include <QDir>
#include <algorithm>

namespace werkbank::platform {
namespace {

// One argument of an Exec line. Readers first undo the string escapes and then the quoting,
// so the quoting is applied first here; a literal percent sign would otherwise be taken for
// a field code.
QString ExecArgument(const QString& argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  const bool needsQuotes =
      argument.isEmpty() || std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
  QString quoted;
  if (needsQuotes) quoted += u'"';
  for (const QChar c : argument) {
    if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) quoted += u'\\';
    quoted += c;
    if (c == u'%') quoted += u'%';
  }
  if (needsQuotes) quoted += u'"';
  return EscapeEntryValue(quoted);
}

}  // namespace

QString XdgFolder(const char* variable, const QString& fallbackBelowHome) {
  const QString value = qEnvironmentVariable(variable);
  return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QDir::homePath() + u'/' + fallbackBelowHome;
}

QString EscapeEntryValue(const QString& value) {
  QString escaped;
  for (const QChar c : value) {
    switch (c.unicode()) {
      case u'\\':
        escaped += QStringLiteral("\\\\");
        break;
      case u'\n':
        escaped += QStringLiteral("\\n");
        break;
      case u'\t':
        escaped += QStringLiteral("\\t");
        break;
      case u'\r':
        escaped += QStringLiteral("\\r");
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

QString ExecLine(const QStringList& command) {
  QStringList arguments;
  for (const QString& argument : command) arguments << ExecArgument(argument);
  return QStringLiteral("Exec=") + arguments.join(u' ');
}

}  // namespace werkbank::platform
