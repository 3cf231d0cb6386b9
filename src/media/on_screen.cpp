#include "media/on_screen.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace werkbank::media {
namespace {

// Lives with the window, so that a window closed before it appeared runs nothing.
class ExposeWatch final : public QObject {
 public:
  ExposeWatch(QWidget* window, std::function<void()> step) : QObject(window), step_(std::move(step)) {}

  // Queued: the expose that brought the window on the screen paints it first.
  void Run() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          const std::function<void()> step = std::move(step_);
          deleteLater();
          step();
        },
        Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* handle = static_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && handle->isExposed()) {
      handle->removeEventFilter(this);
      Run();
    }
    return false;
  }

 private:
  std::function<void()> step_;
};

}  // namespace

void OnceOnScreen(QWidget* window, std::function<void()> step) {
  window->winId();  // the window of the screen it appears in, made now when not yet made
  QWindow* handle = window->windowHandle();
  auto* watch = new ExposeWatch(window, std::move(step));
  if (handle->isExposed())
    watch->Run();
  else
    handle->installEventFilter(watch);
}

}  // namespace werkbank::media
