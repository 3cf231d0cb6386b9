/*
 * Lets the user switch background music and endless play and pick the music file. The two switches
 * stay in the check boxes until O.K., while a picked file goes into the shared program state at
 * once. Confirm hands the switches to ConfirmMusicSettings, which updates the state, stores all
 * three values and tells whether the playing music has to be closed.
 */
#include "launcher/musikform_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "launcher/program_state.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::launcher {

// The state changes before anything is written, so the running program uses the new values even
// when storing fails. The && chain stops at the first failed write and leaves the later keys as
// they were. The result depends on the music switch alone, not on the writes.
bool ConfirmMusicSettings(bool endless, bool on) {
  ProgramState& state = State();
  state.musicEndless = endless;
  state.musicOn = on;
  if (on || endless) state.musicStartPending = true;
  platform::TellIfNotWritten(
      WriteSwitch(QStringLiteral("Musik"), QStringLiteral("Musik_Endlos"), endless) &&
          WriteSwitch(QStringLiteral("Musik"), QStringLiteral("Musik-an"), on) &&
          WriteSetting(kWerkbankSettings, QStringLiteral("Musik"), QStringLiteral("Musikname"), state.musicFile),
      SettingsFilePath(kWerkbankSettings));
  return !on;
}

Musikform::Musikform(QWidget* parent) : ConfirmingDialog(parent, platform::kDialogFrame) {
  setObjectName(QStringLiteral("Musikform"));
  setWindowTitle(QStringLiteral("Hintergrund-Musik"));

  check1_ = new QCheckBox(QStringLiteral(" Hintergrundmusik endlos spielen !"), this);
  check1_->setObjectName(QStringLiteral("Check1"));
  check2_ = new QCheckBox(QStringLiteral(" Hintergrundmusik  ein/aus"), this);
  check2_->setObjectName(QStringLiteral("Check2"));
  auto* label1 = new QLabel(QStringLiteral("aktuelle Hintergrundmusik:"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  label2_->setMinimumWidth(platform::TwipsToScreenX(4800));
  label2_->setTextFormat(Qt::PlainText);
  auto* command3 = new QPushButton(QStringLiteral("&Wählen ..."), this);
  command3->setObjectName(QStringLiteral("Command3"));
  auto* command1 = new QPushButton(QStringLiteral("&O.K."), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setDefault(true);
  auto* command2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
  command2->setObjectName(QStringLiteral("Command2"));

  const ProgramState& state = State();
  check1_->setChecked(state.musicEndless);
  check2_->setChecked(state.musicOn);
  // The stored name replaces the one in memory, so a file picked earlier without O.K. is given up
  // when the dialog opens again.
  State().musicFile =
      ReadSetting(kWerkbankSettings, QStringLiteral("Musik"), QStringLiteral("Musikname"), QStringLiteral("@"));
  label2_->setText(State().musicFile);

  auto* file = new QHBoxLayout;
  file->addWidget(label2_, 1);
  file->addWidget(command3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command1);
  buttons->addWidget(command2);
  auto* layout = new QVBoxLayout(this);
  // The dialog follows its size hint, so a long path in label2_ widens it instead of being cut
  // off.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(check1_);
  layout->addWidget(check2_);
  layout->addSpacing(12);
  layout->addWidget(label1);
  layout->addLayout(file);
  layout->addSpacing(12);
  layout->addLayout(buttons);

  connect(command3, &QPushButton::clicked, this, &Musikform::ChooseMusicFile);
  connect(command1, &QPushButton::clicked, this, &Musikform::Confirm);
  connect(command2, &QPushButton::clicked, this, &Musikform::Drop);

  adjustSize();
  platform::CentreOnScreen(this);
}

// The stripped text only serves to test for an empty label; the file dialog itself starts from the
// name in the program state. The "@" of a file not chosen yet passes the test, so a first choice
// is possible.
void Musikform::ChooseMusicFile() {
  QString shown = label2_->text();
  while (shown.startsWith(u' ')) shown.remove(0, 1);
  if (shown.isEmpty()) return;

  const platform::FileDialogResult result =
      platform::ChooseFile({QStringLiteral("Datei laden"), State().musicFile, QStringLiteral("(*.mid)|*.mid"), 1});
  switch (result.outcome) {
    case platform::FileDialogResult::Outcome::Chosen:
      // In use from now on for repeats and restarts; only O.K. stores it.
      State().musicFile = result.path;
      label2_->setText(result.path);
      break;
    case platform::FileDialogResult::Outcome::Cancelled:
      break;
    case platform::FileDialogResult::Outcome::Failed:
      PlayEventSound(QStringLiteral("message"));
      platform::MessageBox(QStringLiteral("Fehler beim Laden der Datei"), QStringLiteral("Werkbank"),
                           platform::MsgIcon::Exclamation);
      break;
  }
}

// The request to close the music goes out before accept(), and the dialog closes even when the
// settings could not be written.
void Musikform::Confirm() {
  if (ConfirmMusicSettings(check1_->isChecked(), check2_->isChecked())) emit musicCloseRequested();
  accept();
}

}  // namespace werkbank::launcher
