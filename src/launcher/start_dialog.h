#pragma once

#include "platform/ui/confirming_dialog.h"

class QCheckBox;
class QRadioButton;

namespace werkbank::launcher {

// Stores the window state for the next start (0 normal, 1 minimised) in the program state
// and in "Start"/"Status", and puts the launcher into the start-up entries when asked.
[[nodiscard]] bool ConfirmStartOptions(bool normalWindow, bool startWithSession);

// The start options, "Starteinstellungen..." in the launcher's menu.
class Start_ : public platform::ConfirmingDialog {
  Q_OBJECT
 public:
  explicit Start_(QWidget* parent = nullptr);

 private:
  void Confirm() override;

  QRadioButton* option1_;
  QRadioButton* option2_;
  QCheckBox* check1_;
};

}  // namespace werkbank::launcher
