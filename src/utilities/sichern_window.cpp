/*
 * Runs a backup to, or a restore from, the drive whose letter is typed in the window. BackUp and
 * Restore each build a job on the stack and hand its stages as steps to Attempt, which reports a
 * failure and repeats the step if the user agrees. CopyLoop wraps the copying stage so that list,
 * file name and bar follow the job. All of it runs in the window's own thread; busy_ marks that
 * time and keeps the dialog from closing or reloading its drive letter meanwhile.
 */
#include "utilities/sichern_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "platform/core/app_directory.h"
#include "platform/core/drive_table.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/drive_settings.h"
#include "settings/settings_store.h"
#include "utilities/backup_job.h"
#include "utilities/restore_job.h"

namespace werkbank::utilities {

namespace {

const QString kTitle = QStringLiteral("Datensicherung");
// Section and key under which event() reads the drive letter and DriveTyped() stores it; the two
// must agree.
const QString kSection = QStringLiteral("Daten-Sicherung");
const QString kKey = QStringLiteral("Laufwerk");

platform::MsgResult Tell(const QString& text, const QString& title = kTitle,
                         platform::MsgButtons buttons = platform::MsgButtons::Ok) {
  return platform::MessageBox(text, title, platform::MsgIcon::Exclamation, buttons);
}

// Only the OK button counts as yes; any other result is a no.
bool Ask(const QString& text, const QString& title = kTitle) {
  return Tell(text, title, platform::MsgButtons::OkCancel) == platform::MsgResult::Ok;
}

}  // namespace

Sichern::Sichern(QWidget* parent, platform::FileSystem* files) : QDialog(parent, platform::kDialogFrame) {
  // A file system passed in stays the caller's and must outlive the window; without one the window
  // makes and owns a local one.
  if (files == nullptr) {
    ownFiles_ = std::make_unique<platform::LocalFileSystem>();
    files = ownFiles_.get();
  }
  files_ = files;
  setObjectName(QStringLiteral("Sichern"));
  setWindowTitle(QStringLiteral("Daten-Sicherung"));

  // What is saved, beside a picture of a disk.
  auto* panel1 = new QFrame(this);
  panel1->setObjectName(QStringLiteral("SSPanel1"));
  panel1->setFrameShape(QFrame::StyledPanel);
  auto* picture1 = platform::NamedPicture(QStringLiteral("Picture1"), QStringLiteral("Diskette"), panel1);
  picture1->setPixmap(style()->standardIcon(QStyle::SP_DriveFDIcon).pixmap(32, 32));
  auto* listed = new QVBoxLayout;
  listed->setSpacing(2);
  listed->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("Sicherungskopie von:"), panel1));
  const char* const kinds[] = {"-  Adress-Datenbank", "-  Einstellungen Werkbanker", "-  Visites-Dateien",
                               "-  Kalender-Datei", "-  Textverarbeitung-Dateien"};
  // Label1 is the heading, so the kinds are numbered from Label2 (i = 0) to Label6 (i = 4).
  for (int i = 0; i < 5; ++i)
    listed->addWidget(platform::NamedLabel(QStringLiteral("Label%1").arg(i + 2), QString::fromUtf8(kinds[i]), panel1));
  auto* panel1Row = new QHBoxLayout(panel1);
  panel1Row->addWidget(picture1, 0, Qt::AlignTop);
  panel1Row->addLayout(listed);

  // The drive and the commands.
  auto* panel2 = new QFrame(this);
  panel2->setObjectName(QStringLiteral("SSPanel2"));
  panel2->setFrameShape(QFrame::StyledPanel);
  auto* picture2 = platform::NamedPicture(QStringLiteral("Picture2"), QStringLiteral("Laufwerk"), panel2);
  picture2->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
  auto* caption = platform::NamedLabel(QStringLiteral("Bezeichnung2"), QStringLiteral(" Laufwerk:"), panel2);
  text6_ = new QLineEdit(panel2);
  text6_->setObjectName(QStringLiteral("Text6"));
  text6_->setMaxLength(1);
  text6_->setFixedWidth(text6_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
  caption->setBuddy(text6_);
  platform::Announce(text6_, QStringLiteral("Laufwerk"));
  text6_->installEventFilter(this);
  // Connected before the field gets its first letter: event() fills it at activation, and this
  // signal then puts the letter into the captions of the two copy buttons.
  connect(text6_, &QLineEdit::textChanged, this, &Sichern::DriveTyped);
  backup_ = platform::NamedButton(QStringLiteral("Command3d1"), QStringLiteral("auf &Laufwerk :"), panel2);
  restore_ = platform::NamedButton(QStringLiteral("Command3d3"), QStringLiteral("&vom Laufwerk :"), panel2);
  cancel_ = platform::NamedButton(QStringLiteral("Command3d5"), QStringLiteral("A&bbrechen"), panel2);
  // Return in the drive field must not start a copy.
  for (QPushButton* button : {backup_, restore_, cancel_}) button->setAutoDefault(false);
  connect(backup_, &QPushButton::clicked, this, &Sichern::BackUp);
  connect(restore_, &QPushButton::clicked, this, &Sichern::Restore);
  connect(cancel_, &QPushButton::clicked, this, &Sichern::reject);
  auto* driveRow = new QHBoxLayout;
  driveRow->addWidget(picture2);
  driveRow->addWidget(caption);
  driveRow->addWidget(text6_);
  driveRow->addStretch();
  auto* panel2Column = new QVBoxLayout(panel2);
  panel2Column->addLayout(driveRow);
  panel2Column->addWidget(backup_);
  panel2Column->addWidget(restore_);
  panel2Column->addWidget(cancel_);

  // What is being copied, and how far it has come.
  activity_ = platform::NamedLabel(QStringLiteral("Bezeichnung3"), QString(), this);
  current_ = platform::NamedLabel(QStringLiteral("Bezeichnung4"), QString(), this);
  picture3_ = new QFrame(this);
  picture3_->setObjectName(QStringLiteral("Picture3"));
  picture3_->setFrameShape(QFrame::Panel);
  picture3_->setFrameShadow(QFrame::Sunken);
  picture3_->setFixedHeight(18);
  platform::Announce(picture3_, QStringLiteral("Fortschritt"), QAccessible::ProgressBar);
  bar_ = new QFrame(picture3_);
  bar_->setObjectName(QStringLiteral("Balken"));
  // The colour set below is the palette's window colour, which a child widget paints only when it
  // fills its own background.
  bar_->setAutoFillBackground(true);
  QPalette blue = bar_->palette();
  blue.setColor(QPalette::Window, QColor(0, 0, 128));
  bar_->setPalette(blue);
  // The bar lies in no layout; ShowProgress sets its width by hand, starting from 0.
  bar_->setGeometry(2, 2, 0, 14);
  platform::Announce(bar_, QStringLiteral("Balken"), QAccessible::Indicator);
  datei1_ = new QListWidget(this);
  datei1_->setObjectName(QStringLiteral("Datei1"));
  platform::Announce(datei1_, QStringLiteral("Dateien des Ordners"));
  datei1_->hide();  // it only reads the folder
  workList_ = new QListWidget(this);
  workList_->setObjectName(QStringLiteral("Liste_für_Dateien"));
  platform::Announce(workList_, QStringLiteral("Noch zu kopieren"));
  workList_->setFixedHeight(workList_->fontMetrics().height() * 4 + 8);
  workList_->setFocusPolicy(Qt::NoFocus);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->setSpacing(8);
  grid->addWidget(panel1, 0, 0);
  grid->addWidget(panel2, 0, 1);
  grid->addWidget(activity_, 1, 0);
  grid->addWidget(current_, 1, 1);
  grid->addWidget(picture3_, 2, 0, 1, 2);
  grid->addWidget(workList_, 3, 0, 1, 2);
  setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

Sichern::~Sichern() = default;

void ShowSichern(QWidget* parent) {
  Sichern window(parent);
  window.exec();
}

void Sichern::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::CentreOnScreen(this);
  // Must follow the centring, as it shifts the centred position upwards; a twip is 1/1440 inch.
  move(x(), y() - platform::TwipsToScreenY(210));
}

bool Sichern::event(QEvent* event) {
  // The drive is read at every activation; a copy in progress keeps its drive.
  if (event->type() == QEvent::WindowActivate && !busy_) {
    // A letter that differs from the field's text emits textChanged and so runs DriveTyped; the
    // same letter changes nothing.
    text6_->setText(ReadSetting(QString::fromLatin1(kWerkbankSettings), kSection, kKey, QStringLiteral("A")));
    platform::SetMousePointer(platform::MousePointer::Normal);
  }
  return QDialog::event(event);
}

bool Sichern::eventFilter(QObject* watched, QEvent* event) {
  // The selection waits for the event loop because a mouse click gives the focus first and then
  // places the cursor, which would undo it. The field holds one character, so a new letter can be
  // typed only over a selected one.
  if (watched == text6_ && event->type() == QEvent::FocusIn) QTimer::singleShot(0, text6_, &QLineEdit::selectAll);
  return QDialog::eventFilter(watched, event);
}

void Sichern::closeEvent(QCloseEvent* event) {
  // A copy in progress is finished or ended by its own questions, not by the close box.
  if (busy_) {
    event->ignore();
    return;
  }
  platform::SetMousePointer(platform::MousePointer::Normal);
  QDialog::closeEvent(event);
}

void Sichern::reject() {
  // Escape reaches a QDialog here without a close event, so the test in closeEvent alone would not
  // be enough.
  if (busy_) return;
  platform::SetMousePointer(platform::MousePointer::Normal);
  QDialog::reject();
}

// Brings the letter into its stored form, so "a" becomes "A" and the captions end in "A:". An
// emptied field is stored as empty too. Storing at each change matters because the next activation
// reads the field back from the settings.
void Sichern::DriveTyped() {
  const QString letter = text6_->text().trimmed().toUpper();
  if (letter != text6_->text()) {
    // Without the blocker, setText would emit textChanged and call this method again from within
    // itself.
    const QSignalBlocker quiet(text6_);
    text6_->setText(letter);
  }
  backup_->setText(QStringLiteral("auf &Laufwerk ") + letter + QLatin1Char(':'));
  restore_->setText(QStringLiteral("&vom Laufwerk ") + letter + QLatin1Char(':'));
  RememberSetting(QString::fromLatin1(kWerkbankSettings), kSection, kKey, letter);
}

// Empty if the field holds no drive letter or the drive table has no folder for it.
// RestoreJob::OpenMedium answers an empty root with the failure for ENOENT, so the caller needs no
// test of its own. The table is loaded anew for each call.
QString Sichern::DriveRoot() const {
  const std::optional<QChar> letter = DriveLetter(text6_->text());
  if (!letter) return {};
  return LoadDriveTable().RootOf(*letter).value_or(QString());
}

// Besides the buttons and the pointer this sets the flag that event(), closeEvent() and reject()
// test. The drive field stays enabled, but a running job already has its root.
void Sichern::SetBusy(bool busy) {
  busy_ = busy;
  for (QPushButton* button : {backup_, restore_, cancel_}) button->setEnabled(!busy);
  platform::SetMousePointer(busy ? platform::MousePointer::Hourglass : platform::MousePointer::Normal);
}

// Tells the user about a failure; true means the step is to be tried again. Only kinds the user
// can mend by changing the medium are put as a question: a full one, a wrong one and, when
// restoring, one that is not ready. The rest end the run.
bool Sichern::Report(Direction direction, const BackupFailure& failure) {
  const bool backup = direction == Direction::Backup;
  switch (failure.kind) {
    case FailureKind::PathNotFound:
      Tell(backup ? QStringLiteral("Laufwerk ungültig!") : QStringLiteral("Keine Diskette eingelegt"));
      return false;
    case FailureKind::NotReady:
      if (backup) {
        Tell(QStringLiteral("Keine Diskette eingelegt!"));
        return false;
      }
      return Ask(QStringLiteral("Diskette nicht bereit"), QStringLiteral("Installation"));
    case FailureKind::DiskFull:
      return Ask(backup ? QStringLiteral("Mediumspeicher voll!\nLegen Sie bitte die nächste Diskette ein!")
                        : QStringLiteral("Mediumspeicher voll!\nLegen sie bitte die nächste Diskette ein!"));
    case FailureKind::OutOfMemory:
      platform::Beep();
      Tell(QStringLiteral("Nicht genügend Speicher um Datensicherung durchzuführen"));
      return false;
    case FailureKind::WrongMedium:
      return Ask(failure.text);
    case FailureKind::Other:
    case FailureKind::Refused:
      Tell(failure.text);
      return false;
  }
  return false;
}

// Repeats step until it succeeds (true) or Report says to stop (false). Callers enter with the
// window busy; it is still busy after true and released after false. An empty nextMedium makes a
// full medium a plain retry.
bool Sichern::Attempt(Direction direction, const Step& step, const Step& nextMedium) {
  std::optional<BackupFailure> failure = step();
  while (failure) {
    // Released before the message, so the user does not face it with an hourglass.
    SetBusy(false);
    launcher::PlayEventSound(QStringLiteral("message"));
    if (!Report(direction, *failure)) return false;
    SetBusy(true);
    if (failure->kind == FailureKind::DiskFull && nextMedium) {
      failure = nextMedium();
      // The new medium failed as well: its own failure is now the one reported, and step is not
      // run before the user has answered that.
      if (failure) continue;
    }
    failure = step();
  }
  return true;
}

void Sichern::ShowWorkList(const QStringList& names) {
  datei1_->clear();
  datei1_->addItems(names);
  workList_->clear();
  workList_->addItems(names);
  // ShowProgress divides by this, so an empty list must not make it 0.
  scale_ = std::max(1, static_cast<int>(names.size()));
  ShowProgress(0);
}

void Sichern::ShowProgress(int done) {
  const int inner = picture3_->width() - 4;
  // Multiplied before dividing, as whole numbers would otherwise give 0 until the end: with 400
  // pixels inside and 3 of 8 files done, 400 * 3 / 8 = 150. The 2 and the 4 leave room for the
  // sunken frame.
  bar_->setGeometry(2, 2, std::min(inner, inner * done / scale_), picture3_->height() - 4);
}

// Copies until the job's own work list is empty. The list is fetched anew on each turn because
// copyNext shortens it; RestoreJob takes a name off only after the copy has been checked, so a
// retry begins with the file that failed.
bool Sichern::CopyLoop(Direction direction, const std::function<QStringList()>& workList, const Step& copyNext,
                       const Step& nextMedium) {
  // A retry starts the bar again at the left edge, for the files still left.
  int done = 0;
  bool ranBefore = false;
  const Step step = [&]() -> std::optional<BackupFailure> {
    if (ranBefore) {
      done = 0;
      ShowProgress(0);
    }
    ranBefore = true;
    while (!workList().isEmpty()) {
      const QString name = workList().front();
      if (workList_->count() > 0) workList_->setCurrentRow(0);
      activity_->setText(QStringLiteral("Kopiere..."));
      current_->setText(name);
      // Painted at once: a normal update would wait for the event loop, which is not reached until
      // the file has been copied.
      activity_->repaint();
      current_->repaint();
      if (std::optional<BackupFailure> failure = copyNext()) return failure;
      ShowProgress(++done);
      // takeItem hands the row over to the caller, so it has to be deleted here. The row goes only
      // after a success, which keeps the list in step with the job.
      delete workList_->takeItem(0);
      // Lets the window redraw between two files. It also delivers clicks and close requests,
      // while the job still lives on the caller's stack; the disabled buttons and busy_ hold those
      // off.
      QApplication::processEvents();
    }
    return std::nullopt;
  };
  return Attempt(direction, step, nextMedium);
}

void Sichern::End(bool finished) {
  activity_->clear();
  current_->clear();
  SetBusy(false);
  if (finished) accept();  // after an error the window stays open
}

void Sichern::BackUp() {
  SetBusy(true);
  ShowProgress(0);  // nothing copied yet, whatever the run before reached
  // The drive is looked up once, here; a letter typed later counts for the next run.
  BackupJob job(*files_, platform::AppDirectory(), DriveRoot());
  // The job's order is Start, then CopyNext until its list is empty, with NextMedium whenever a
  // medium is full, then Finish. A stage that is given up skips all later ones.
  bool done = Attempt(Direction::Backup, [&job] { return job.Start(); });
  if (done) {
    ShowWorkList(job.WorkList());
    done = CopyLoop(
        Direction::Backup, [&job] { return job.WorkList(); }, [&job] { return job.CopyNext(); },
        [&job] { return job.NextMedium(); });
  }
  if (done) done = Attempt(Direction::Backup, [&job] { return job.Finish(); });
  End(done);
}

// Reads medium after medium into the job's waiting folder and commits only after the last. For a
// set on two disks, the first list is not complete, so disk 2 is asked for, opened and copied;
// then NeedsNextMedium is false and the loop ends with done still true. If the user gives up
// before that, Commit is skipped and the job's destructor clears the waiting folder.
void Sichern::Restore() {
  SetBusy(true);
  ShowProgress(0);  // nothing copied yet, whatever the run before reached
  RestoreJob job(*files_, platform::AppDirectory(), DriveRoot());
  bool done = Attempt(Direction::Restore, [&job] { return job.OpenMedium(); });
  while (done) {
    ShowWorkList(job.WorkList());
    done = CopyLoop(
        Direction::Restore, [&job] { return job.WorkList(); }, [&job] { return job.CopyNext(); });
    if (!done || !job.NeedsNextMedium()) break;
    SetBusy(false);
    if (!Ask(QStringLiteral("Legen Sie bitte die Diskette %1 der Sicherung ein!").arg(job.NextMediumNumber()))) {
      Tell(QStringLiteral("Die Sicherung wurde nicht vollständig eingelesen. Es wurde nichts zurückgeschrieben."));
      done = false;
      break;
    }
    SetBusy(true);
    // The same call that opened the first medium now expects the next number of the same set.
    // Another disk comes back as WrongMedium, which Attempt turns into a question and a new try.
    done = Attempt(Direction::Restore, [&job] { return job.OpenMedium(); });
  }
  // The step that replaces the application's files; it first checks that the set is whole.
  if (done) done = Attempt(Direction::Restore, [&job] { return job.Commit(); });
  End(done);
}

}  // namespace werkbank::utilities
