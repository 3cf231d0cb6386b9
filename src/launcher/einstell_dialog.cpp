/*
 * Shows three check boxes for when due appointments are announced and keeps them in the calendar
 * settings. The constructor builds the widgets and then loads the stored switches into them;
 * nothing is written until Confirm gathers the boxes into one value. Confirm asks at most one
 * question, since one needs all boxes off and the other needs the first one on. The dialog closes
 * only after the write has been checked.
 */
#include "launcher/einstell_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "launcher/startup_entry.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {
namespace {

// The comparison is with the exact text "1", so a stored "true" or "01" counts as off. The default
// is a text too and goes through the same comparison when the entry is missing.
bool ReadCalendarSwitch(const QString& key, const char* defaultValue) {
  return ReadSetting(kCalendarSettings, QStringLiteral("Start"), key, QString::fromLatin1(defaultValue)) ==
         QStringLiteral("1");
}

bool WriteCalendarSwitch(const QString& key, bool on) {
  return WriteSetting(kCalendarSettings, QStringLiteral("Start"), key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

ReminderSwitches ReadReminderSwitches() {
  // The order is that of the struct's members. With no entries at all, only the second switch is
  // on, as in a default ReminderSwitches.
  return {ReadCalendarSwitch(QStringLiteral("Start1"), "0"), ReadCalendarSwitch(QStringLiteral("Start2"), "1"),
          ReadCalendarSwitch(QStringLiteral("Start3"), "0")};
}

bool WriteReminderSwitches(const ReminderSwitches& switches) {
  // The writes run in this order and stop at the first failure: if Start2 cannot be written,
  // Start1 is already stored and Start3 is not attempted.
  return WriteCalendarSwitch(QStringLiteral("Start1"), switches.start1) &&
         WriteCalendarSwitch(QStringLiteral("Start2"), switches.start2) &&
         WriteCalendarSwitch(QStringLiteral("Start3"), switches.start3);
}

Einstell::Einstell(QWidget* parent) : ConfirmingDialog(parent, platform::kDialogFrame) {
  setObjectName(QStringLiteral("Einstell"));
  setWindowTitle(QStringLiteral("Einstellungen"));

  auto* label1 = new QLabel(QStringLiteral("Falls Termine anstehen, sollen diese"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  auto* label2 = new QLabel(QStringLiteral("wie nachfolgend angezeigt werden:"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  check1_ = new QCheckBox(QStringLiteral("   bei jedem PC-Start."), frame);
  check1_->setObjectName(QStringLiteral("Check1"));
  check2_ = new QCheckBox(QStringLiteral("   beim Start des Kalenders."), frame);
  check2_->setObjectName(QStringLiteral("Check2"));
  check3_ = new QCheckBox(QStringLiteral("   beim Start des Programmes \"Werkbank\"."), frame);
  check3_->setObjectName(QStringLiteral("Check3"));
  auto* command1 = new QPushButton(QStringLiteral("&O.K."), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setDefault(true);

  // The boxes are children of the frame, so their layout belongs to the frame; the dialog's own
  // layout places the frame as one item.
  auto* checks = new QVBoxLayout(frame);
  checks->addWidget(check1_);
  checks->addWidget(check2_);
  checks->addWidget(check3_);
  auto* layout = new QVBoxLayout(this);
  // Ties the dialog to its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(label1);
  layout->addWidget(label2);
  layout->addWidget(frame);
  layout->addSpacing(8);
  layout->addLayout(platform::CentredRow({command1}));
  // Leads to Confirm rather than straight to accept, so that the questions and the write come
  // before closing.
  connect(command1, &QPushButton::clicked, this, &Einstell::Confirm);

  const ReminderSwitches switches = ReadReminderSwitches();
  check1_->setChecked(switches.start1);
  check2_->setChecked(switches.start2);
  check3_->setChecked(switches.start3);

  // The size must be settled before centring, which would otherwise work with a preliminary one.
  adjustSize();
  platform::CentreOnScreen(this);
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Einstell::Confirm() {
  // A snapshot of the boxes: the tests, the startup entry and the write below all use the same
  // values.
  const ReminderSwitches switches{check1_->isChecked(), check2_->isChecked(), check3_->isChecked()};
  if (!switches.start1 && !switches.start2 && !switches.start3) {
    PlayEventSound(QStringLiteral("message"));
    const platform::MsgResult answer = platform::MessageBox(
        QStringLiteral("Es wurde keine Option angewählt,\n"
                       "Es können somit gegebenenfalls keine Meldungen angezeigt werden!"),
        QStringLiteral("Einstellungen"), platform::MsgIcon::Exclamation, platform::MsgButtons::OkCancel);
    // Cancel leaves the dialog open with nothing written, so the user can still tick a box; any
    // other answer goes on to store three times "0".
    if (answer == platform::MsgResult::Cancel) return;
  }
  if (switches.start1) {
    const platform::MsgResult answer =
        platform::MessageBox(QStringLiteral("Es wird in den Autostart-Ordner eine Verknüpfung\n"
                                            "mit dem Programm > Termin.exe < erstellt. \n"
                                            "Falls diese bereits existiert, wird diese hiermit überschrieben.\n"),
                             QStringLiteral("Meldung"), platform::MsgIcon::Exclamation, platform::MsgButtons::OkCancel);
    // Declining skips only the entry; the switches are stored all the same.
    if (answer == platform::MsgResult::Ok)
      CreateStartupEntry(QStringLiteral("Termin-Starter"), SuiteProgramPath(QStringLiteral("termin")));
  }
  // A write reported as failed keeps the dialog open with the boxes as they are, so O.K. can be
  // tried again.
  if (platform::TellIfNotWritten(WriteReminderSwitches(switches), SettingsFilePath(kCalendarSettings))) accept();
}

}  // namespace werkbank::launcher
