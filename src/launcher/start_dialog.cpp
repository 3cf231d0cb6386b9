/*
 * Lets the user choose the window state for the next start and add a start-up entry. The radio
 * buttons are preset from the program state, and O.K. passes the choice to ConfirmStartOptions,
 * whose result decides whether the dialog closes.
 */
#include "launcher/start_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "launcher/program_state.h"
#include "launcher/startup_entry.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {

// Only the write of "Status" decides the result. A failed start-up entry is reported by
// CreateStartupEntry itself and does not keep the dialog open. Without startWithSession nothing is
// done about entries, so one that exists already stays.
bool ConfirmStartOptions(bool normalWindow, bool startWithSession) {
  State().startState = normalWindow ? 0 : 1;
  if (startWithSession) CreateStartupEntry(QStringLiteral("Werkbanker"), SuiteProgramPath(QStringLiteral("werkbank")));
  return WriteSetting(kWerkbankSettings, QStringLiteral("Start"), QStringLiteral("Status"), State().startState);
}

Start_::Start_(QWidget* parent) : ConfirmingDialog(parent, platform::kDialogFrame) {
  setObjectName(QStringLiteral("Start_"));
  setWindowTitle(QStringLiteral("Einstellungen"));

  option1_ = new QRadioButton(QStringLiteral("   Vollbild beim Programmstart"), this);
  option1_->setObjectName(QStringLiteral("Option1"));
  option2_ = new QRadioButton(QStringLiteral("   minimiere das Fenster beim Programmstart in die Task-Leiste."), this);
  option2_->setObjectName(QStringLiteral("Option2"));
  check1_ = new QCheckBox(
      QStringLiteral("   erstelle Verknüpfung mit Autostart-Order. (Programmstart mit Windows-Start)"), this);
  check1_->setObjectName(QStringLiteral("Check1"));
  auto* command1 = new QPushButton(QStringLiteral("&O.K."), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setDefault(true);

  // A state other than 0 and 1 selects neither option; O.K. then means minimised.
  option1_->setChecked(State().startState == 0);
  option2_->setChecked(State().startState == 1);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(option1_);
  layout->addWidget(option2_);
  layout->addSpacing(12);
  layout->addWidget(check1_);
  layout->addSpacing(12);
  layout->addLayout(platform::CentredRow({command1}));

  connect(command1, &QPushButton::clicked, this, &Start_::Confirm);
  adjustSize();
  platform::CentreOnScreen(this);
}

// The dialog closes only when TellIfNotWritten returns true. Otherwise it stays open for another
// O.K., which runs ConfirmStartOptions again, including the start-up entry if it is ticked.
// startState has already changed by then.
void Start_::Confirm() {
  if (platform::TellIfNotWritten(ConfirmStartOptions(option1_->isChecked(), check1_->isChecked()),
                                 SettingsFilePath(kWerkbankSettings)))
    accept();
}

}  // namespace werkbank::launcher
