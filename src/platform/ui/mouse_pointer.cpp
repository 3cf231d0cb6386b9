/*
 * Keeps one pointer state for the whole program and mirrors it onto Qt's stack of override
 * cursors.
 */
#include "platform/ui/mouse_pointer.h"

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
  // The state is already recorded, so CurrentMousePointer answers even without a GUI application.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // Normal empties the whole stack, since one restore takes away only one cursor.
  if (pointer == MousePointer::Normal) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    return;
  }
  const QCursor cursor(pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::UpArrowCursor);
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(cursor);
  else
    QGuiApplication::setOverrideCursor(cursor);
}

MousePointer CurrentMousePointer() { return State(); }

}  // namespace werkbank::platform
