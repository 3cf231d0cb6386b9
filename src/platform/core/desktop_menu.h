#pragma once

#include <QString>
#include <QStringList>

namespace werkbank::platform {

// The desktop's application menu (freedesktop menus) in the user's own folders: a submenu
// is a directory entry in $XDG_DATA_HOME/desktop-directories and a merged menu file in
// $XDG_CONFIG_HOME/menus/applications-merged that gathers the entries of its category; an
// entry is a desktop entry in $XDG_DATA_HOME/applications. Each file is written whole
// (renamed into place) and replaces one of the same name. False when a file could not be
// written.
bool CreateMenu(const QString& menu);
// An entry with the title in the menu that runs the command (the program, then its
// arguments) in the working folder. With a window class, the windows of that class belong
// to the entry (StartupWMClass), so that task bars name them by its title.
bool CreateMenuEntry(const QString& menu, const QString& title, const QStringList& command,
                     const QString& workingDirectory, const QString& windowClass = {});

// Where the files live.
QString MenuDirectoryEntryPath(const QString& menu);
QString MenuFilePath(const QString& menu);
QString MenuEntryPath(const QString& menu, const QString& title);

}  // namespace werkbank::platform
