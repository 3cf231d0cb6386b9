#pragma once

#include <QDialog>

#include "setup/install_system.h"
#include "setup/setup_texts.h"
#include "setup/target_path.h"

class QLineEdit;
class QPushButton;
class QLabel;

namespace werkbank::setup {

class Form1;

// Where an installation comes from and goes: the system it works on, the folder of the
// first medium, the drive letters and the language.
struct SetupContext {
  InstallSystem* system = nullptr;
  QString sourceDirectory;
  RootOfDrive rootOf;
  QString initialTarget;  // the folder proposed in `zielvt`
  Language language = Language::German;
};

// The dialog `frm_main` "Installation": the target folder in `zielvt`, `start` runs the
// installation, `abbruch` cancels it; Esc ends the installer at once, also while copying.
class FrmMain : public QDialog {
  Q_OBJECT
 public:
  FrmMain(SetupContext context, Form1* backdrop);

  // The installer has ended: by Esc, by `abbruch`, by an abort or at the end of a run.
  bool Ended() const { return ended_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Esc, wherever it reaches the dialog from.
  void reject() override { EndInstaller(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartClicked();
  void CancelClicked();
  void RunInstallation(const QString& targetDirectory);
  Reply Show(const Message& message);
  void EndInstaller();

  SetupContext context_;
  const SetupTexts& texts_;
  Form1* backdrop_;
  QLineEdit* zielvt_;
  QPushButton* start_;
  QPushButton* abbruch_;
  QLabel* label1_;
  bool overwriteAgreed_ = false;
  bool ended_ = false;
};

}  // namespace werkbank::setup
