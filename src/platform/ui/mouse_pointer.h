#pragma once

namespace werkbank::platform {

// The program's pointer: the hourglass that a caller shows before opening a window and the
// opened window takes away when it becomes active; the up-arrow while a window hands a
// sound to the output. Pointers do not nest: Normal after any number of other pointers
// gives the normal pointer back.
enum class MousePointer { Normal, Hourglass, UpArrow };

void SetMousePointer(MousePointer pointer);
MousePointer CurrentMousePointer();

}  // namespace werkbank::platform
