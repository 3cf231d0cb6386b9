/*
 * Builds a row of tool buttons from a table and turns each click into a command on the media
 * device. Press is the one path for a click: it asks the listeners through Clicked, runs the
 * command unless they cancelled it, then emits Completed. The status timer runs independently of
 * the buttons and starts only when an interval is set.
 */
#include "media/media_control_bar.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "platform/media/media_device.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::media {
namespace {

struct ButtonLook {
  const char* name;
  const char* caption;
  QStyle::StandardPixmap icon;
};

// In the order of the enum Button: the row's index is cast to a Button in the click handler and
// used by ButtonOf, so row 2 must be Play.
constexpr std::array<ButtonLook, MediaControlBar::kButtonCount> kLooks = {{
    {"Prev", "Zurück", QStyle::SP_MediaSkipBackward},
    {"Next", "Weiter", QStyle::SP_MediaSkipForward},
    {"Play", "Abspielen", QStyle::SP_MediaPlay},
    {"Pause", "Pause", QStyle::SP_MediaPause},
    {"Back", "Schritt zurück", QStyle::SP_MediaSeekBackward},
    {"Step", "Schritt vor", QStyle::SP_MediaSeekForward},
    {"Stop", "Stopp", QStyle::SP_MediaStop},
    {"Eject", "Auswerfen", QStyle::SP_ArrowUp},
}};

}  // namespace

MediaControlBar::MediaControlBar(platform::MediaDevice& device, QWidget* parent)
    : QWidget(parent), device_(device), timer_(new QTimer(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  for (size_t i = 0; i < kButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(kLooks[i].name));
    button->setIcon(style()->standardIcon(kLooks[i].icon));
    button->setIconSize(QSize(20, 20));
    // The captions hold umlauts and are read as UTF-8; the object names are plain ASCII.
    button->setToolTip(QString::fromUtf8(kLooks[i].caption));
    platform::Announce(button, QString::fromUtf8(kLooks[i].caption), QAccessible::Button);
    row->addWidget(button);
    buttons_[i] = button;
    connect(button, &QToolButton::clicked, this, [this, i] { Press(Button(i)); });
  }
  connect(timer_, &QTimer::timeout, this, &MediaControlBar::NotifyStatus);
}

void MediaControlBar::ShowOnly(std::initializer_list<Button> buttons) {
  for (QToolButton* button : buttons_) button->hide();
  for (Button button : buttons) ButtonOf(button)->show();
}

void MediaControlBar::SetUpdateInterval(int milliseconds) {
  // A negative interval counts as 0 and stops the timer; starting a running timer restarts it with
  // the new interval.
  interval_ = std::max(0, milliseconds);
  if (interval_ == 0) {
    timer_->stop();
  } else {
    timer_->start(interval_);
  }
}

void MediaControlBar::Press(Button button) {
  bool cancel = false;
  // The flag is a local read right after the emit, so a listener must be connected directly; a
  // queued one would answer too late.
  emit Clicked(button, &cancel);
  if (!cancel) {
    switch (button) {
      case Button::Prev:
        device_.Prev();
        break;
      case Button::Next:
        device_.Next();
        break;
      case Button::Play:
        device_.Play();
        break;
      case Button::Pause:
        device_.Pause();
        break;
      case Button::Back:
        // Stops at the beginning: from position 0 the step to -1 becomes 0.
        device_.Seek(std::max<qint64>(device_.Position() - 1, 0));
        break;
      case Button::Step:
        device_.Seek(device_.Position() + 1);
        break;
      case Button::Stop:
        device_.Stop();
        break;
      case Button::Eject:
        device_.Eject();
        break;
    }
  }
  // Sent after a cancelled command too.
  emit Completed(button);
}

}  // namespace werkbank::media
