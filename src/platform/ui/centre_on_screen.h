#pragma once

#include <QPoint>

class QWidget;

namespace werkbank::platform {

// Puts the window's frame in the middle of the screen it is on (the primary screen before it
// has one), as every window of the suite does when it loads; moved from there by `shift`.
// A window shown again stands where it stood the first time.
void CentreOnScreen(QWidget* window, QPoint shift = {});

// Puts the window in the middle of the window it belongs to, or of the screen when it
// belongs to none that is shown. The position is the program's own, so that a window
// manager does not place the window by its own rules instead.
void CentreOnParent(QWidget* window);

}  // namespace werkbank::platform
