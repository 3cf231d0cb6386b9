#pragma once

#include "platform/ui/confirming_dialog.h"

class QCheckBox;
class QLabel;

namespace werkbank::launcher {

// Takes over the dialog's switches into the program state and stores them with the current
// music file. When music or endless play is on, the launcher starts the music again at its
// next activation. True when music is now off, so the playing music must stop.
bool ConfirmMusicSettings(bool endless, bool on);

// The background music dialog, "Hintergrund-Musik ..." in the launcher's menu.
class Musikform : public platform::ConfirmingDialog {
  Q_OBJECT
 public:
  explicit Musikform(QWidget* parent = nullptr);

 signals:
  // Music was switched off: the launcher closes its music control.
  void musicCloseRequested();

 private:
  void ChooseMusicFile();
  void Confirm() override;

  QCheckBox* check1_;
  QCheckBox* check2_;
  QLabel* label2_;
};

}  // namespace werkbank::launcher
