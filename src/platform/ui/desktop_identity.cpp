#include "platform/ui/desktop_identity.h"

#include <QGuiApplication>

namespace werkbank::platform {

void BelongToSuiteDesktopEntry() {
  const QString entry = QString::fromLatin1(kSuiteDesktopEntry);
  // X11 window managers know a window's entry only by the class part of WM_CLASS, which Qt
  // takes from the application name; Wayland compositors by the desktop file name.
  QGuiApplication::setApplicationName(entry);
  QGuiApplication::setDesktopFileName(entry);
}

}  // namespace werkbank::platform
