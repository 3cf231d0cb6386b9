/*
 * Plays wave files chosen in a file browser, singly or as a preview run through the list. The
 * buttons and a file's activation all lead to Play, which starts the sound and reports a failure.
 * Preview is a loop that waits in a nested event loop between files, so the window goes on taking
 * clicks while it runs. It shares stop_ with the handlers that run during the wait: they set the
 * flag, and the loop reads it afterwards.
 */
#include "media/musikbox_window.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "media/file_browser.h"
#include "media/folder_listing.h"
#include "platform/media/sound_output.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::media {
namespace {

// The same section as the icon viewer's; the separate key keeps the two remembered folders apart.
const QString kSection = QStringLiteral("icon_view");
const QString kKey = QStringLiteral("Wav-Pfad");

}  // namespace

MusikBox::MusikBox(platform::DriveTable drives, QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      browser_(new FileBrowser(std::move(drives),
                               {QStringLiteral("Drive1"), QStringLiteral("Dir1"), QStringLiteral("Dateien")},
                               {{QStringLiteral("*.wav")}, true, true}, this)),
      next_(platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("nächste Datei spielen"), this)),
      preview_(platform::NamedButton(QStringLiteral("command3"), QStringLiteral("&Titel anspielen"), this)),
      cancel_(platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("&Abbrechen"), this)) {
  setObjectName(QStringLiteral("MusikBox"));
  setWindowTitle(QStringLiteral("Musikbox für Wave-Dateien"));
  QPushButton* play = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("diese Datei spielen"), this);
  QPushButton* end = platform::NamedButton(QStringLiteral("Ende"), QStringLiteral("Ende"), this);
  // As wide as the wider caption, both: one takes the other's place while a preview runs,
  // and the row of buttons must not shift.
  const int width = std::max(preview_->sizeHint().width(), cancel_->sizeHint().width());
  preview_->setFixedWidth(width);
  cancel_->setFixedWidth(width);
  cancel_->hide();

  auto* places = new QVBoxLayout;
  places->addWidget(Framed("Frame2", QStringLiteral("Laufwerk"), browser_->DriveList(), this));
  places->addWidget(Framed("Frame3", QStringLiteral("Verzeichnis"), browser_->FolderList(), this));
  auto* lists = new QHBoxLayout;
  lists->addLayout(places);
  lists->addWidget(Framed("Frame1", QStringLiteral("Dateien (*.wav)"), browser_->FileList(), this));
  // "&Abbrechen" takes the place of "&Titel anspielen" while the preview runs.
  auto* previewPlace = new QVBoxLayout;
  previewPlace->setContentsMargins(0, 0, 0, 0);
  previewPlace->addWidget(preview_);
  previewPlace->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(play);
  buttons->addWidget(next_);
  buttons->addLayout(previewPlace);
  buttons->addWidget(end);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  browser_->StartAt(ReadSetting(kWerkbankSettings, kSection, kKey, QStringLiteral("C:\\")));
  connect(browser_, &FileBrowser::FileActivated, this, [this] { Play(browser_->SelectedPath()); });
  // With no file selected the name is empty and the path ends in a slash, "/music/" for the folder
  // "/music", which Play recognises as nothing to play.
  connect(play, &QPushButton::clicked, this, [this] { Play(JoinPath(browser_->Folder(), browser_->SelectedName())); });
  connect(next_, &QPushButton::clicked, this, &MusikBox::PlayNext);
  connect(preview_, &QPushButton::clicked, this, &MusikBox::Preview);
  connect(cancel_, &QPushButton::clicked, this, &MusikBox::StopPreview);
  connect(end, &QPushButton::clicked, this, [this] {
    stop_ = true;
    accept();
  });
}

void MusikBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  platform::CentreOnScreen(this);
  stop_ = false;
  platform::SetMousePointer(platform::MousePointer::Normal);
  if (!platform::Sounds().HasWaveDevice()) {
    platform::MessageBox(QStringLiteral("Kein Soundtreiber vorhanden!"), QStringLiteral("Werkbank"),
                         platform::MsgIcon::Critical, platform::MsgButtons::Ok);
    // After the window has finished showing, so that a modal run ends too.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    return;
  }
  // This only selects: playing hangs on FileActivated and the buttons, so opening the window makes
  // no sound.
  if (browser_->FileCount() > 0) {
    browser_->SelectRow(0);
    browser_->FileList()->setFocus();
  }
}

bool MusikBox::Play(const QString& path) {
  // The call returns at once: the up-arrow shows only for as long as it takes.
  platform::SetMousePointer(platform::MousePointer::UpArrow);
  const platform::MediaFailure failure = platform::Sounds().PlayWave(path);
  // Set back before a failure is reported, so that the message does not appear under the up-arrow.
  platform::SetMousePointer(platform::MousePointer::Normal);
  // Without a selected file (the first second of a preview from the last file) nothing
  // plays, and that is no failure.
  if (failure.error == platform::MediaError::None || path.endsWith(QLatin1Char('/'))) return true;
  browser_->ReportLoadError(path, failure);
  return false;
}

void MusikBox::PlayNext() {
  browser_->FileList()->setFocus();
  // On the last file the selection stays and that file is played again: in a list of 10, row 9
  // gives 10 < 10, which is false.
  if (browser_->SelectedRow() + 1 < browser_->FileCount()) browser_->SelectRow(browser_->SelectedRow() + 1);
  QCoreApplication::processEvents();
  Play(JoinPath(browser_->Folder(), browser_->SelectedName()));
  next_->setFocus();
}

void MusikBox::Preview() {
  stop_ = false;
  cancel_->show();
  preview_->hide();
  const int count = browser_->FileCount();
  // A run begun on the last file starts over from the top. With the selection taken off, the first
  // pass plays nothing and waits; then row -1 + 1 = 0 is selected and the next pass, if the list
  // has more files, plays it.
  if (count > 0 && browser_->SelectedRow() == count - 1) browser_->SelectRow(-1);
  for (;;) {
    // A file that cannot be played ends the run, so the user gets one message and not one for each
    // bad file.
    if (!Play(JoinPath(browser_->Folder(), browser_->SelectedName()))) break;
    // The nested loop keeps the buttons and lists working during the wait. The user may change
    // folder or selection meanwhile, which is why the row and the file count are read again
    // afterwards and count is not reused.
    QEventLoop wait;
    QTimer::singleShot(previewMs_, &wait, &QEventLoop::quit);
    wait.exec();
    const int row = browser_->SelectedRow();
    // An empty list (or a folder changed meanwhile) has no next file: the run ends rather
    // than play nothing for ever.
    if (row + 1 >= browser_->FileCount()) break;
    browser_->SelectRow(row + 1);
    if (row + 1 == browser_->FileCount() - 1 || stop_) break;
  }
  // Each way out of the loop passes here and brings the preview button back; after a cancel it
  // merely repeats what is already done.
  StopPreview();
}

// Sets the flag and swaps the buttons, no more: the wait in Preview runs to its end before the
// loop sees the flag.
void MusikBox::StopPreview() {
  stop_ = true;
  cancel_->hide();
  preview_->show();
}

void MusikBox::done(int result) {
  // Closing during a preview leaves the wait running inside the window's own exec. The flag ends
  // the loop after that wait, and only then can exec return and its caller destroy the window, so
  // Preview still finds its members alive.
  stop_ = true;
  RememberSetting(kWerkbankSettings, kSection, kKey, browser_->Folder());
  QDialog::done(result);
}

}  // namespace werkbank::media
