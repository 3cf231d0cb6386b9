#pragma once

#include <QString>

namespace werkbank::platform {

// The start-up entry that runs a program at log-on: an XDG autostart desktop entry named
// after the item ("Werkbanker.desktop" in $XDG_CONFIG_HOME/autostart, ~/.config/autostart
// when unset), replacing an existing entry of that name. The command is the program's full
// path. False when the entry cannot be written.
bool CreateAutostartEntry(const QString& itemName, const QString& programPath);

// Where the entry of that item name lives.
QString AutostartEntryPath(const QString& itemName);

}  // namespace werkbank::platform
