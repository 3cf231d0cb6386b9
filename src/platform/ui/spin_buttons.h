#pragma once

#include <QWidget>

class QAbstractButton;
class QTimer;

namespace werkbank::platform {

// An up and a down arrow button, one above the other, beside a number field. A click
// steps once; holding a button down repeats the step every 150 ms until it is released.
// The owner applies the steps to its field, since every field has its own limits and its
// own rule for a click and for a repeat. The owner names the buttons and the timer.
class SpinButtons : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRepeatInterval = 150;

  explicit SpinButtons(QWidget* parent = nullptr);

  QAbstractButton* UpButton() const { return up_; }
  QAbstractButton* DownButton() const { return down_; }
  QTimer* RepeatTimer() const { return timer_; }

  // The buttons take the height of the field they stand beside.
  void FitHeight(int height);

 signals:
  // +1 for the up button, -1 for the down button: a click, which ends every press.
  void Clicked(int step);
  // A tick of the repeat timer while a button is held down.
  void Repeated(int step);

 private:
  void Hold(int step);
  void Release();

  QAbstractButton* up_;
  QAbstractButton* down_;
  QTimer* timer_;
  int heldStep_ = 0;
};

}  // namespace werkbank::platform
