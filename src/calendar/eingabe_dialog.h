#pragma once

#include <QDialog>

#include "calendar/day_entry.h"

class QCheckBox;
class QLineEdit;

namespace werkbank::platform {
class SpinButtons;
}

namespace werkbank::calendar {

// The entry dialog `Eingabe`: the one appointment of a day. It has no cancel: however it is
// closed, it saves what it shows (a blank text removes the day's entry) and ages the store.
class Eingabe : public QDialog {
  Q_OBJECT
 public:
  // The state is the month view's; it takes on the lead days saved.
  explicit Eingabe(DayState& state, QWidget* parent = nullptr);

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowReminderCaption();
  void Spin(int step, bool repeat);
  // False when the day could not be saved and the user wants to keep the dialog open.
  bool Save();

  DayState& state_;
  QLineEdit* text1_;
  QLineEdit* text5_;
  QCheckBox* check1_;
  QCheckBox* check2_;
  platform::SpinButtons* spin_;
  bool saved_ = false;
};

}  // namespace werkbank::calendar
