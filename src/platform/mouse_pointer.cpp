/*
 * Remembers one pointer state for the whole process and passes only its changes on to Qt's stack
 * of override cursors.
 */
#include "platform/mouse_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace werkbank::platform {
namespace {

MousePointer& State() {
  static MousePointer state = MousePointer::Normal;
  return state;
}

}  // namespace

void SetMousePointer(MousePointer pointer) {
  if (State() == pointer) return;
  State() = pointer;
  // Without a GUI application the state still changes; only the cursor is left alone.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // Going back to normal removes every override cursor, including those set elsewhere.
  if (pointer == MousePointer::Hourglass)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

MousePointer CurrentMousePointer() { return State(); }

}  // namespace werkbank::platform
