#pragma once

#include <QWidget>
#include <array>
#include <initializer_list>

class QTimer;
class QToolButton;

namespace werkbank::platform {
class MediaDevice;
}

namespace werkbank::media {

// The row of buttons that works a media device (the old multimedia control): each button
// carries out its command on the device and tells the window, which adds its own steps.
// While the update interval is not 0 it reports the device's status at that interval.
class MediaControlBar : public QWidget {
  Q_OBJECT
 public:
  enum class Button { Prev, Next, Play, Pause, Back, Step, Stop, Eject };
  static constexpr int kButtonCount = 8;

  MediaControlBar(platform::MediaDevice& device, QWidget* parent = nullptr);

  platform::MediaDevice& Device() { return device_; }
  void ShowOnly(std::initializer_list<Button> buttons);
  QToolButton* ButtonOf(Button button) const { return buttons_[size_t(button)]; }

  // 0 stops the status notifications.
  void SetUpdateInterval(int milliseconds);
  int UpdateInterval() const { return interval_; }
  // What the interval's timer does: one status notification.
  void NotifyStatus() { emit Status(); }

 signals:
  // Before the button's command; a window that sets *cancel carries out its own instead.
  void Clicked(werkbank::media::MediaControlBar::Button button, bool* cancel);
  // After the button's command (also when the command failed).
  void Completed(werkbank::media::MediaControlBar::Button button);
  void Status();

 private:
  void Press(Button button);

  platform::MediaDevice& device_;
  std::array<QToolButton*, kButtonCount> buttons_{};
  QTimer* timer_;
  int interval_ = 0;
};

}  // namespace werkbank::media
