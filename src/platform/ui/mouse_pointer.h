#pragma once

namespace werkbank::platform {

// The program's pointer: the hourglass that a caller shows before opening a window and the
// opened window takes away when it becomes active; the up-arrow while a window hands a
// sound to the output. Pointers do not nest: Normal after any number of other pointers
// gives the normal pointer back.
enum class MousePointer { Normal, Hourglass, UpArrow };

void SetMousePointer(MousePointer pointer);
MousePointer CurrentMousePointer();

// The normal pointer while the user answers a dialog that a caller may have put the hourglass
// over, and the pointer of before once it is answered.
class NormalPointerWhileAsking {
 public:
  NormalPointerWhileAsking() : before_(CurrentMousePointer()) { SetMousePointer(MousePointer::Normal); }
  ~NormalPointerWhileAsking() { SetMousePointer(before_); }
  NormalPointerWhileAsking(const NormalPointerWhileAsking&) = delete;
  NormalPointerWhileAsking& operator=(const NormalPointerWhileAsking&) = delete;

 private:
  MousePointer before_;
};

}  // namespace werkbank::platform
