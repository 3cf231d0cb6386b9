#pragma once

class QWidget;

namespace werkbank::platform {

// Puts the window in the middle of the screen it is on (the primary screen before it has
// one), as every window of the suite does when it loads.
void CentreOnScreen(QWidget* window);

}  // namespace werkbank::platform
