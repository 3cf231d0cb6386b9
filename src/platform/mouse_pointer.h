#pragma once

namespace werkbank::platform {

// The hourglass that a caller shows before opening a window and the opened window takes
// away when it becomes active. It does not nest: Normal after any number of Hourglass
// calls gives the normal pointer back.
enum class MousePointer { Normal, Hourglass };

void SetMousePointer(MousePointer pointer);
MousePointer CurrentMousePointer();

}  // namespace werkbank::platform
