#include "platform/core/autostart.h"

#include <QDir>

#include "platform/core/desktop_entry.h"
#include "platform/core/regular_file.h"

namespace werkbank::platform {
namespace {

QString AutostartDirectory() {
  return XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/autostart");
}

}  // namespace

QString AutostartEntryPath(const QString& itemName) {
  return AutostartDirectory() + u'/' + itemName + QStringLiteral(".desktop");
}

bool CreateAutostartEntry(const QString& itemName, const QString& programPath) {
  if (!QDir().mkpath(AutostartDirectory())) return false;
  const QString entry = QStringLiteral("[Desktop Entry]\n") + QStringLiteral("Type=Application\n") +
                        QStringLiteral("Name=") + EscapeEntryValue(itemName) + u'\n' + ExecLine({programPath}) + u'\n' +
                        QStringLiteral("X-GNOME-Autostart-enabled=true\n") + QStringLiteral("Terminal=false\n");
  // Written beside the old entry and renamed over it: a session starting meanwhile sees
  // either the old entry or the new one, never half of one.
  return ReplaceFile(AutostartEntryPath(itemName), entry.toUtf8()) == 0;
}

}  // namespace werkbank::platform
