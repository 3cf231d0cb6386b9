#pragma once

#include "platform/core/desktop_entry.h"

namespace werkbank::platform {

// Every window of this program belongs to the entry kSuiteDesktopEntry: its window class and desktop file
// name say so, so that task bars and docks show the entry's name and icon and group the
// suite's windows under it. Called once, after the application object is made and before
// the first window is.
void BelongToSuiteDesktopEntry();

}  // namespace werkbank::platform
