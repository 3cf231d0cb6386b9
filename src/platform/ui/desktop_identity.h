#pragma once

namespace werkbank::platform {

// The desktop entry of the suite's menu item "Werkbanker" (werkbank.desktop, whose
// StartupWMClass is this name too).
inline constexpr char kSuiteDesktopEntry[] = "werkbank";

// Every window of this program belongs to that entry: its window class and desktop file
// name say so, so that task bars and docks show the entry's name and icon and group the
// suite's windows under it. Called once, after the application object is made and before
// the first window is.
void BelongToSuiteDesktopEntry();

}  // namespace werkbank::platform
