/*
 * Runs the installer dialog in front of its backdrop window: it takes a target folder, has it
 * checked, and then copies step by step. StartClicked repeats the check once the user agrees to an
 * existing folder, and otherwise returns to the field for a correction. RunInstallation pulls
 * steps from InstallRun, passes captions and progress to the backdrop, and hands the replies to
 * messages back to the run. Events are processed between steps, so the dialog can be ended from
 * inside that loop; ended_ tells the loop to stop.
 */
#include "setup/frm_main_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/svg_picture.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "setup/form1_window.h"
#include "setup/install_list.h"
#include "setup/install_run.h"

// The artwork of a static library is registered by hand, outside any namespace.
static void InitSetupResources() { Q_INIT_RESOURCE(setup); }

namespace werkbank::setup {
namespace {

// Folders of this system are longer than the old drive paths; the limit keeps one name of
// the file system's length with room for the folders above it.
constexpr int kTargetMaxLength = 255;

// Without a default case a compiler can warn when a new enumerator has no line here; the return
// after the switch serves values outside the enum. The next two conversions work the same way.
platform::MsgIcon IconOf(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return platform::MsgIcon::Information;
    case Icon::Exclamation:
      return platform::MsgIcon::Exclamation;
    case Icon::Question:
      return platform::MsgIcon::Question;
    case Icon::Stop:
      return platform::MsgIcon::Critical;
  }
  return platform::MsgIcon::None;
}

platform::MsgButtons ButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return platform::MsgButtons::Ok;
    case Buttons::OkCancel:
      return platform::MsgButtons::OkCancel;
    case Buttons::YesNo:
      return platform::MsgButtons::YesNo;
    case Buttons::AbortRetryIgnore:
      return platform::MsgButtons::AbortRetryIgnore;
  }
  return platform::MsgButtons::Ok;
}

Reply ReplyOf(platform::MsgResult result) {
  switch (result) {
    case platform::MsgResult::Ok:
      return Reply::Ok;
    case platform::MsgResult::Cancel:
      return Reply::Cancel;
    case platform::MsgResult::Abort:
      return Reply::Abort;
    case platform::MsgResult::Retry:
      return Reply::Retry;
    case platform::MsgResult::Ignore:
      return Reply::Ignore;
    case platform::MsgResult::Yes:
      return Reply::Yes;
    case platform::MsgResult::No:
      return Reply::No;
  }
  // A result with no counterpart counts as Cancel, which the questions in this dialog do not take
  // for consent.
  return Reply::Cancel;
}

}  // namespace

// texts_ reads the language from context_, because the parameter has been moved from by then. This
// needs context_ to be declared before texts_ in the class, as members are initialised in that
// order.
FrmMain::FrmMain(SetupContext context, Form1* backdrop)
    : QDialog(backdrop, platform::kDialogFrameWithoutClose),
      context_(std::move(context)),
      texts_(TextsFor(context_.language)),
      backdrop_(backdrop) {
  // Has to run before the logo is loaded from ":/setup/" below.
  InitSetupResources();
  setObjectName(QStringLiteral("frm_main"));
  setWindowTitle(texts_.title);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  QLabel* logo = platform::NamedPicture(QStringLiteral("imgLogo"), QStringLiteral("Diskette"), frame);
  logo->setPixmap(
      platform::SvgPicture(QStringLiteral(":/setup/diskette.svg"), platform::TwipsToScreenX(720), devicePixelRatioF()));
  label1_ = platform::NamedLabel(QStringLiteral("Label1"), texts_.targetLabel, frame);
  zielvt_ = new QLineEdit(context_.initialTarget, frame);
  zielvt_->setObjectName(QStringLiteral("zielvt"));
  zielvt_->setMaxLength(kTargetMaxLength);
  zielvt_->setMinimumWidth(platform::TwipsToScreenX(4800));
  label1_->setBuddy(zielvt_);
  platform::Announce(zielvt_, texts_.targetLabel);
  start_ = platform::NamedButton(QStringLiteral("start"), texts_.start, frame);
  abbruch_ = platform::NamedButton(QStringLiteral("abbruch"), texts_.cancel, frame);
  // CancelClicked tells the button's two roles apart by this tag, not by its translated text.
  // RunInstallation changes it to "Ende" when the copying is complete.
  abbruch_->setProperty("Tag", QStringLiteral("Abbrechen"));
  // Enter in the field only moves on to `start`; neither button runs by itself.
  for (QPushButton* button : {start_, abbruch_}) button->setAutoDefault(false);

  auto* fieldColumn = new QVBoxLayout;
  fieldColumn->addWidget(label1_);
  fieldColumn->addWidget(zielvt_);
  auto* top = new QHBoxLayout;
  top->addWidget(logo);
  top->addLayout(fieldColumn, 1);
  auto* inside = new QVBoxLayout(frame);
  inside->addLayout(top);
  inside->addLayout(platform::CentredRow({start_, abbruch_}, 12));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame);
  // Taken only after all layouts are filled, since the size hint comes from their contents.
  setFixedSize(sizeHint());

  connect(start_, &QPushButton::clicked, this, &FrmMain::StartClicked);
  connect(abbruch_, &QPushButton::clicked, this, &FrmMain::CancelClicked);
  // The form sees Esc before any control, also in the middle of copying.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // The shortcut takes Esc before QDialog's own handling, which would reject the dialog without
  // setting ended_ and so leave the copy loop running.
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &FrmMain::EndInstaller);
  zielvt_->installEventFilter(this);
  start_->installEventFilter(this);
}

void FrmMain::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::CentreOnScreen(this);
  platform::SetMousePointer(platform::MousePointer::Normal);
  start_->setFocus();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == zielvt_ && event->type() == QEvent::FocusIn) {
    // After the click that gave the focus, so that the click does not take the selection away.
    QTimer::singleShot(0, zielvt_, [field = zielvt_] { field->selectAll(); });
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == start_ && key == Qt::Key_Up) {
    zielvt_->setFocus();
    return true;
  }
  // Returning true keeps Enter from the field and the dialog. During copying start_ is disabled,
  // so the key then does nothing.
  if (watched == zielvt_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    if (start_->isEnabled()) start_->setFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

Reply FrmMain::Show(const Message& message) {
  // A message can come up in the middle of copying; the hourglass gives way to the normal pointer
  // while it is open and returns afterwards.
  const platform::MousePointer pointer = platform::CurrentMousePointer();
  platform::SetMousePointer(platform::MousePointer::Normal);
  if (message.beep) platform::Beep();
  const platform::MsgResult result =
      platform::MessageBox(message.text, texts_.title, IconOf(message.icon), ButtonsOf(message.buttons));
  platform::SetMousePointer(pointer);
  return ReplyOf(result);
}

void FrmMain::StartClicked() {
  // Consent holds for one click only, so a yes given for one folder does not carry over to another
  // typed later.
  overwriteAgreed_ = false;
  for (;;) {
    const TargetCheck check = PrepareTarget(zielvt_->text(), context_.rootOf, *context_.system, overwriteAgreed_);
    // setText clears the undo history and moves the cursor, so it is called only for a text that
    // differs.
    if (check.shown != zielvt_->text()) zielvt_->setText(check.shown);
    switch (check.outcome) {
      case TargetCheck::Outcome::Ready:
        RunInstallation(check.directory);
        return;
      case TargetCheck::Outcome::Exists:
        if (Show(texts_.exists) == Reply::Yes) {
          overwriteAgreed_ = true;
          // Goes round the for loop again, now with consent: Exists, then yes, then a second check
          // with overwriteAgreed_ true. The break statements leave only the switch and end at the
          // field.
          continue;
        }
        break;
      case TargetCheck::Outcome::MissingName:
        Show(texts_.missingName);
        break;
      case TargetCheck::Outcome::DriveInvalid: {
        // A copy, because prepending to texts_ itself would add another path at each failed
        // attempt.
        Message message = texts_.driveInvalid;
        message.text.prepend(check.pathSoFar);
        Show(message);
        break;
      }
      case TargetCheck::Outcome::Invalid:
        Show(texts_.invalidTarget);
        break;
    }
    zielvt_->setFocus();
    return;
  }
}

void FrmMain::RunInstallation(const QString& targetDirectory) {
  // Clicks are delivered while the loop below runs, and a second one would start a nested
  // installation.
  start_->setEnabled(false);
  backdrop_->ShowProgressArea(true);
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  // Lets the progress area paint before the first step; Esc may be handled here too, hence the
  // check after it.
  QApplication::processEvents();
  if (ended_) return;
  InstallRun run(*context_.system, context_.language, context_.sourceDirectory, targetDirectory, InstallList());
  while (!run.Finished()) {
    const RunStep step = run.Next();
    if (step.caption) backdrop_->ShowCaption(*step.caption);
    if (step.progress) backdrop_->ShowProgress(*step.progress);
    if (step.finished && run.Completed()) {
      // The button changes before the step's message is shown, and repaint draws it at once
      // instead of waiting for the event loop.
      abbruch_->setText(texts_.end);
      abbruch_->setProperty("Tag", QStringLiteral("Ende"));
      abbruch_->repaint();
      backdrop_->ShowProgressArea(false);
    }
    // The reply goes to the run before the next call of Next, so that step can act on it.
    if (step.message) run.Answer(Show(*step.message));
    // The windows repaint, and Esc and `abbruch` are heard, between any two steps.
    QApplication::processEvents();
    // EndInstaller has already reset the pointer and closed the dialog, so nothing is left to do.
    if (ended_) return;
  }
  platform::SetMousePointer(platform::MousePointer::Normal);
  // Completed, `abbruch` now ends the installer; aborted, it ends anyway.
  if (run.Completed())
    CancelClicked();
  else
    EndInstaller();
}

void FrmMain::CancelClicked() {
  // With the tag "Ende" the question is skipped. While it is open during copying, the copy loop
  // waits, as this call sits inside its processEvents.
  if (abbruch_->property("Tag").toString() == QStringLiteral("Ende") || Show(texts_.cancelQuestion) == Reply::Yes)
    EndInstaller();
}

void FrmMain::EndInstaller() {
  if (ended_) return;
  // Set before done, so the copy loop further up the call stack sees it and later calls return at
  // once. The result is Rejected after a completed run too, so it does not tell success from
  // cancelling.
  ended_ = true;
  platform::SetMousePointer(platform::MousePointer::Normal);
  done(QDialog::Rejected);
}

}  // namespace werkbank::setup
