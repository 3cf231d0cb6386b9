#include "platform/ui/desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>

// Outside any namespace: the resource's initialiser is looked up by its plain name.
static void InitSuiteIcon() { Q_INIT_RESOURCE(suite_icon); }

namespace werkbank::platform {

void BelongToSuiteDesktopEntry() {
  const QString entry = QString::fromLatin1(kSuiteDesktopEntry);
  // X11 window managers know a window's entry only by the class part of WM_CLASS, which Qt
  // takes from the application name; Wayland compositors by the desktop file name.
  QGuiApplication::setApplicationName(entry);
  QGuiApplication::setDesktopFileName(entry);
  // The entry's icon on every window, for window managers that do not read desktop entries:
  // the installed theme's, or the program's own copy of it.
  InitSuiteIcon();
  QGuiApplication::setWindowIcon(QIcon::fromTheme(entry, QIcon(QStringLiteral(":/suite/werkbank.svg"))));
}

}  // namespace werkbank::platform
