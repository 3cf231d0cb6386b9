#include "platform/ui/centre_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace werkbank::platform {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void CentreOnParent(QWidget* window) {
  const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (!parent || !parent->isVisible() || parent->isMinimized()) return CentreOnScreen(window);
  const QRect over = parent->frameGeometry();
  QSize size = window->frameGeometry().size();
  // A window not shown yet has no frame, and a position given to it is that of its inside:
  // it will get a frame like its parent's, and its inside goes that much further in.
  QPoint inside;
  if (size == window->size()) {
    size += over.size() - parent->size();
    inside = parent->geometry().topLeft() - over.topLeft();
  }
  QPoint at(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
  // A window near the edge must not push its message off the screen.
  if (const QScreen* screen = parent->screen()) {
    const QRect area = screen->availableGeometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  }
  window->move(at + inside);
}

}  // namespace werkbank::platform
