#include "platform/ui/centre_on_screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace werkbank::platform {
namespace {

// A window's frame: its size and where the window's inside lies in it.
struct Frame {
  QSize size;
  QPoint inside;
};

// A window the window manager has not framed yet has no frame: it will get one like that of
// `like` (a window of the suite already on screen), so the frame is reckoned from that one.
Frame FrameOf(const QWidget* window, const QWidget* like) {
  Frame frame{window->frameGeometry().size(), window->geometry().topLeft() - window->frameGeometry().topLeft()};
  if (frame.size != window->size() || !like || like == window) return frame;
  frame.size += like->frameGeometry().size() - like->size();
  frame.inside = like->geometry().topLeft() - like->frameGeometry().topLeft();
  return frame;
}

// Puts the window's frame at the point, the same way whether it has been shown before or not.
// A window not made yet takes the position as its frame's; one that is made but not framed
// yet as its inside's, which goes the frame's edge further in.
void MoveFrameTo(QWidget* window, QPoint at, const Frame& frame) {
  const bool unframed =
      window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry().size() == window->size();
  window->move(unframed ? at + frame.inside : at);
}

const QWidget* ShownParent(const QWidget* window) {
  const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  return parent && parent->isVisible() && !parent->isMinimized() ? parent : nullptr;
}

}  // namespace

void CentreOnScreen(QWidget* window, QPoint shift) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QWidget* parent = ShownParent(window);
  const Frame frame = FrameOf(window, parent ? parent : QApplication::activeWindow());
  const QRect area = screen->geometry();
  MoveFrameTo(
      window,
      QPoint(area.x() + (area.width() - frame.size.width()) / 2, area.y() + (area.height() - frame.size.height()) / 2) +
          shift,
      frame);
}

void CentreOnParent(QWidget* window) {
  const QWidget* parent = ShownParent(window);
  if (!parent) return CentreOnScreen(window);
  const QRect over = parent->frameGeometry();
  const Frame frame = FrameOf(window, parent);
  QPoint at(over.x() + (over.width() - frame.size.width()) / 2, over.y() + (over.height() - frame.size.height()) / 2);
  // A window near the edge must not push its message off the screen.
  if (const QScreen* screen = parent->screen()) {
    const QRect area = screen->availableGeometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.size.height())));
  }
  MoveFrameTo(window, at, frame);
}

}  // namespace werkbank::platform
