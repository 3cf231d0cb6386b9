#include "media/bmp_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "media/copy_command.h"
#include "media/file_browser.h"
#include "media/on_screen.h"
#include "media/picture_file.h"
#include "media/picture_label.h"
#include "media/vollbild_window.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::media {
namespace {

const QString kSection = QStringLiteral("bmp_view");

}  // namespace

Bmp::Bmp(platform::DriveTable drives, QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      browser_(new FileBrowser(std::move(drives),
                               {QStringLiteral("Drive1"), QStringLiteral("Dir1"), QStringLiteral("File1")},
                               {PicturePatterns(), false, false}, this)),
      picture_(platform::NamedPicture(QStringLiteral("Picture1"), QStringLiteral("Bild"), this)),
      path_(platform::NamedLabel(QStringLiteral("DateinameBox"), QString(), this)) {
  setObjectName(QStringLiteral("bmp"));
  setWindowTitle(QStringLiteral("Bitmap-Anzeige"));
  picture_->setFixedSize(400, 300);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A label takes no keyboard focus by default; without this the keys tested in `eventFilter`
  // would not reach the picture.
  picture_->setFocusPolicy(Qt::StrongFocus);
  picture_->setToolTip(QStringLiteral("Vollbild"));
  picture_->installEventFilter(this);
  path_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  path_->setMinimumWidth(400);
  QPushButton* copy = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("&Datei kopieren..."), this);

  auto* lists = new QVBoxLayout;
  lists->addWidget(Framed("Frame1", QStringLiteral("Laufwerk:"), browser_->DriveList(), this));
  lists->addWidget(Framed("Frame2", QStringLiteral("Verzeichnis:"), browser_->FolderList(), this));
  lists->addWidget(Framed("Frame3", QStringLiteral("Bitmap-Dateien:(*.bmp)"), browser_->FileList(), this));
  auto* view = new QVBoxLayout;
  view->addWidget(picture_);
  view->addWidget(path_);
  view->addLayout(platform::CentredRow({copy}));
  view->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(view);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Only kept for now: `showEvent` selects the file once `FileSelected` is connected, so the
  // selection also loads it.
  rememberedName_ = ReadSetting(kWerkbankSettings, kSection, QStringLiteral("Name"));
  browser_->StartAt(ReadSetting(kWerkbankSettings, kSection, QStringLiteral("Pfad"), QStringLiteral("C:\\")));
  connect(browser_, &FileBrowser::FileSelected, this, &Bmp::ShowSelected);
  // The path label is the source of the copy. It changes only after a successful load, so the file
  // copied is the one last loaded, even if another that failed to load is selected.
  connect(copy, &QPushButton::clicked, this,
          [this] { RunCopyCommand(path_->text(), QStringLiteral("(*.bmp)|*.bmp")); });
}

void Bmp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  // Once, when the window first shows: coming back from the full-screen view or a message
  // keeps the picture the user chose since.
  activated_ = true;
  platform::CentreOnScreen(this);
  move(pos() - QPoint(platform::TwipsToScreenX(15), platform::TwipsToScreenY(15)));
  platform::SetMousePointer(platform::MousePointer::Normal);
  // Once the window is there: a remembered file that does not load is reported over it.
  OnceOnScreen(this, [this] {
    browser_->FileList()->setFocus();
    if (!rememberedName_.isEmpty()) browser_->SelectName(rememberedName_);
  });
}

void Bmp::ShowSelected() {
  const QString path = browser_->SelectedPath();
  // `FileSelected` also comes when the selection is cleared, and then there is no path to load.
  if (path.isEmpty()) return;
  LoadedPicture loaded = LoadPicture(path);
  if (loaded.image.isNull()) {
    browser_->ReportLoadError(path, loaded);
    // Returning here leaves `shown_`, the label and the path text as they were, so the three still
    // belong to the same file.
    return;
  }
  shown_ = std::move(loaded.image);
  ShowPicture(picture_, shown_);
  path_->setText(path);
}

void Bmp::ShowFullScreen() {
  Vollbild view(shown_, this);
  view.exec();
}

bool Bmp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_) {
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool key = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
    if (click || key) {
      ShowFullScreen();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Bmp::done(int result) {
  // Accepting, rejecting and closing the visible window end here. With no file selected an empty
  // name is stored, and the next start then selects nothing.
  RememberSetting(kWerkbankSettings, kSection, QStringLiteral("Pfad"), browser_->Folder());
  RememberSetting(kWerkbankSettings, kSection, QStringLiteral("Name"), browser_->SelectedName());
  QDialog::done(result);
}

}  // namespace werkbank::media
