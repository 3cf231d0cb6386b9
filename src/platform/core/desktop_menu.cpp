#include "platform/core/desktop_menu.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/desktop_entry.h"
#include "platform/core/regular_file.h"

namespace werkbank::platform {
namespace {

QString DataHome() { return XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")); }

// The menu's own file names and category: lower case, so that two spellings of one name
// share them.
QString MenuId(const QString& menu) { return menu.toLower(); }
QString Category(const QString& menu) { return QStringLiteral("X-") + menu; }

// Creates the parent folders first, as a fresh home may lack them; ReplaceFile reports success as
// 0.
bool WriteWhole(const QString& path, const QString& text) {
  return QDir().mkpath(QFileInfo(path).absolutePath()) && ReplaceFile(path, text.toUtf8()) == 0;
}

}  // namespace

QString MenuDirectoryEntryPath(const QString& menu) {
  return DataHome() + QStringLiteral("/desktop-directories/") + MenuId(menu) + QStringLiteral(".directory");
}

QString MenuFilePath(const QString& menu) {
  return XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/menus/applications-merged/") +
         MenuId(menu) + QStringLiteral(".menu");
}

// Menu "Werkbank" and title "Termin" give "werkbank-termin.desktop". Titles that differ only in
// case share one file, and the later one replaces the earlier.
QString MenuEntryPath(const QString& menu, const QString& title) {
  return DataHome() + QStringLiteral("/applications/") + MenuId(menu) + u'-' + title.toLower() +
         QStringLiteral(".desktop");
}

bool CreateMenu(const QString& menu) {
  const QString directory = QStringLiteral("[Desktop Entry]\nType=Directory\nName=") + EscapeEntryValue(menu) + u'\n';
  // This file is XML, so its values are HTML-escaped, unlike those of the desktop entries. All
  // three go in through a single arg call, so a menu name containing "%2" is not substituted
  // again.
  const QString menuFile =
      QStringLiteral(
          "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
          " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
          "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>%1</Name>\n    <Directory>%2</Directory>\n"
          "    <Include>\n      <Category>%3</Category>\n    </Include>\n  </Menu>\n</Menu>\n")
          .arg(menu.toHtmlEscaped(), QFileInfo(MenuDirectoryEntryPath(menu)).fileName().toHtmlEscaped(),
               Category(menu).toHtmlEscaped());
  // The directory entry comes first, so the menu file is not written if the entry it refers to by
  // file name could not be.
  return WriteWhole(MenuDirectoryEntryPath(menu), directory) && WriteWhole(MenuFilePath(menu), menuFile);
}

bool CreateMenuEntry(const QString& menu, const QString& title, const QStringList& command,
                     const QString& workingDirectory, const QString& windowClass) {
  QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + EscapeEntryValue(title) + u'\n' +
                  ExecLine(command) + QStringLiteral("\nPath=") + EscapeEntryValue(workingDirectory) +
                  QStringLiteral("\nCategories=") + EscapeEntryValue(Category(menu)) +
                  QStringLiteral(";\nTerminal=false\n");
  if (!windowClass.isEmpty()) entry += QStringLiteral("StartupWMClass=") + EscapeEntryValue(windowClass) + u'\n';
  return WriteWhole(MenuEntryPath(menu, title), entry);
}

}  // namespace werkbank::platform
