#pragma once

#include "platform/ui/confirming_dialog.h"

class QCheckBox;

namespace werkbank::launcher {

// When the reminder scan runs: at every log-on (the reminder program), when the calendar
// window opens, when werkbank starts. Stored in "Kalender"/"Start" as "1" and "0".
struct ReminderSwitches {
  bool start1 = false;
  bool start2 = true;
  bool start3 = false;
};

// The switches as the dialog shows them: only a stored "1" counts as on, and a missing
// "Start1" shows as off although the reminder program takes it as on.
ReminderSwitches ReadReminderSwitches();
[[nodiscard]] bool WriteReminderSwitches(const ReminderSwitches& switches);

// The reminder options, opened from the calendar window.
class Einstell : public platform::ConfirmingDialog {
  Q_OBJECT
 public:
  explicit Einstell(QWidget* parent = nullptr);

 private:
  void Confirm() override;

  QCheckBox* check1_;
  QCheckBox* check2_;
  QCheckBox* check3_;
};

}  // namespace werkbank::launcher
