#pragma once

#include <QString>
#include <QStringList>

namespace werkbank::platform {

// The desktop entry of the suite's menu item "Werkbanker" (werkbank.desktop) and the window
// class of the suite's windows, which task bars match against an entry's StartupWMClass.
inline constexpr char kSuiteDesktopEntry[] = "werkbank";

// A folder of the user's desktop named by an XDG variable ("XDG_CONFIG_HOME"), or the
// fallback below the home folder (".config") when the variable is unset or not absolute, as
// the base directory rules require.
QString XdgFolder(const char* variable, const QString& fallbackBelowHome);

// The line "Exec=…" of a desktop entry that runs the program with the arguments, each quoted
// and escaped so that the desktop passes it on unchanged.
QString ExecLine(const QStringList& command);

// A text value of a desktop entry with the escapes its reader undoes.
QString EscapeEntryValue(const QString& value);

}  // namespace werkbank::platform
