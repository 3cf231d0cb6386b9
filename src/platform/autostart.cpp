#include "platform/autostart.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>

namespace werkbank::platform {
namespace {

QString AutostartDirectory() {
  // A relative XDG_CONFIG_HOME is invalid and must be ignored, like an unset one.
  const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString base = !configHome.isEmpty() && QDir::isAbsolutePath(configHome)
                           ? configHome
                           : QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/autostart");
}

// The escapes every string value of a desktop entry needs, so that line breaks and
// backslashes survive the reader.
QString EscapeValue(const QString& value) {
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

// The program as the one argument of an Exec line. Readers first undo the string escapes
// and then the quoting, so the quoting is applied first here; a literal percent sign would
// otherwise be taken for a field code.
QString ExecArgument(const QString& program) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  const bool needsQuotes = std::any_of(program.begin(), program.end(), [](QChar c) { return reserved.contains(c); });
  QString argument;
  if (needsQuotes) argument += u'"';
  for (const QChar c : program) {
    if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) argument += u'\\';
    argument += c;
    if (c == u'%') argument += u'%';
  }
  if (needsQuotes) argument += u'"';
  return EscapeValue(argument);
}

}  // namespace

QString AutostartEntryPath(const QString& itemName) {
  return AutostartDirectory() + u'/' + itemName + QStringLiteral(".desktop");
}

bool CreateAutostartEntry(const QString& itemName, const QString& programPath) {
  if (!QDir().mkpath(AutostartDirectory())) return false;
  const QString entry = QStringLiteral("[Desktop Entry]\n") + QStringLiteral("Type=Application\n") +
                        QStringLiteral("Name=") + EscapeValue(itemName) + u'\n' + QStringLiteral("Exec=") +
                        ExecArgument(programPath) + u'\n' + QStringLiteral("X-GNOME-Autostart-enabled=true\n") +
                        QStringLiteral("Terminal=false\n");
  // Written beside the old entry and renamed over it: a session starting meanwhile sees
  // either the old entry or the new one, never half of one.
  QSaveFile file(AutostartEntryPath(itemName));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = entry.toUtf8();
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace werkbank::platform
