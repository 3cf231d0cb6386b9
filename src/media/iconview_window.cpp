/*
 * Shows one icon at a time and collects the icons viewed in a ring of gallery slots. A file
 * selection, whether made by the user, on first showing or by a row fill, arrives as the browser's
 * `FileSelected` signal and ends in `ShowSelected`, the one place that loads a file and fills a
 * slot. Picture, path and button of a slot share one index, and `next_` says which slot comes
 * next. The path label is also state: the save button copies whatever file it names.
 */
#include "media/iconview_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "media/copy_command.h"
#include "media/file_browser.h"
#include "media/on_screen.h"
#include "media/picture_file.h"
#include "media/picture_label.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::media {
namespace {

const QString kSection = QStringLiteral("icon_view");
// At 96 dots per inch a pixel is 15 twips, so 600 / 15 = 40 pixels.
constexpr int kSlotSide = 40;  // 600 twips from one slot to the next

}  // namespace

Iconview::Iconview(platform::DriveTable drives, QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      browser_(new FileBrowser(std::move(drives),
                               {QStringLiteral("Drive1"), QStringLiteral("VerzeichnisBox"), QStringLiteral("Dateibox")},
                               {IconPatterns(), true, false}, this)),
      picture_(platform::NamedPicture(QStringLiteral("Bild1"), QStringLiteral("Symbol"), this)),
      path_(platform::NamedLabel(QStringLiteral("DateinameBox"), QString(), this)) {
  setObjectName(QStringLiteral("iconview"));
  setWindowTitle(QStringLiteral("Icon-Betrachter "));
  picture_->setFixedSize(96, 96);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  path_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  path_->setMinimumWidth(300);

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  for (int slot = 0; slot < kSlots; ++slot) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("GalerieButton%1").arg(slot));
    button->setFixedSize(kSlotSide, kSlotSide);
    button->setIconSize(QSize(32, 32));
    platform::Announce(button, QStringLiteral("Galerie %1").arg(slot + 1), QAccessible::Button);
    // `slot` is captured by value, so each button keeps its own index after the loop has moved on.
    connect(button, &QToolButton::clicked, this, [this, slot] { ShowSlot(slot); });
    row->addWidget(button);
    gallery_[size_t(slot)] = button;
  }
  QPushButton* next = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("nächste Reihe   >>>"), this);
  QPushButton* previous =
      platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("<<<   vorherige Reihe"), this);
  QPushButton* clear = platform::NamedButton(QStringLiteral("LöschenButton"), QStringLiteral("Galerie löschen"), this);
  QPushButton* save = platform::NamedButton(QStringLiteral("NameSpeichernButton"),
                                            QStringLiteral("Dateiname speichern unter..."), this);

  auto* lists = new QHBoxLayout;
  lists->addWidget(Framed("Frame1", QStringLiteral("Laufwerk"), browser_->DriveList(), this), 0, Qt::AlignTop);
  lists->addWidget(Framed("Frame2", QStringLiteral("Verzeichnis"), browser_->FolderList(), this));
  lists->addWidget(Framed("Frame3", QStringLiteral("Dateien: (*.ico)"), browser_->FileList(), this));
  auto* shown = new QHBoxLayout;
  shown->addWidget(picture_);
  auto* pathColumn = new QVBoxLayout;
  pathColumn->addWidget(path_);
  pathColumn->addWidget(save, 0, Qt::AlignLeft);
  shown->addLayout(pathColumn, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(shown);
  layout->addLayout(row);
  layout->addLayout(platform::CentredRow({previous, clear, next}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Done before `FileSelected` is connected, so a selection made while the lists are first filled
  // loads nothing and takes no slot.
  browser_->StartAt(ReadSetting(kWerkbankSettings, kSection, QStringLiteral("Pfad"), QStringLiteral("C:\\")));
  connect(browser_, &FileBrowser::FileSelected, this, &Iconview::ShowSelected);
  connect(clear, &QPushButton::clicked, this, &Iconview::ClearGallery);
  connect(next, &QPushButton::clicked, this, [this, next] {
    FillRow(1);
    // `FillRow` leaves the focus in the file list; taking it back lets the key that pressed the
    // button press it again for the following row.
    next->setFocus();
  });
  connect(previous, &QPushButton::clicked, this, [this, previous] {
    FillRow(-1);
    previous->setFocus();
  });
  connect(save, &QPushButton::clicked, this,
          [this] { RunCopyCommand(path_->text(), QStringLiteral("(*.ico)|*.ico")); });
}

void Iconview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  // Once: the gallery starts with the first file, and coming back from a message does
  // not add it again.
  activated_ = true;
  platform::CentreOnScreen(this);
  platform::SetMousePointer(platform::MousePointer::Normal);
  // Once the window is there: a first file that does not load is reported over it.
  OnceOnScreen(this, [this] {
    if (browser_->FileCount() > 0) browser_->SelectRow(0);
    browser_->FileList()->setFocus();
  });
}

// The path is set before loading, so a file that fails is still named and can be copied. Such a
// file takes no slot: `next_` moves on only after a success, and from 14 it goes back to (14 + 1)
// % 15 = 0.
void Iconview::ShowSelected() {
  const QString path = browser_->SelectedPath();
  if (path.isEmpty()) return;
  path_->setText(path);
  LoadedPicture loaded = LoadPicture(path);
  if (loaded.image.isNull()) {
    browser_->ReportLoadError(path, loaded);
    return;
  }
  SetShown(loaded.image);
  gallery_[size_t(next_)]->setIcon(QIcon(QPixmap::fromImage(loaded.image)));
  pictures_[size_t(next_)] = loaded.image;
  paths_[size_t(next_)] = path;
  next_ = (next_ + 1) % kSlots;
}

// Only displays: the file list's selection and `next_` stay as they are.
void Iconview::ShowSlot(int slot) {
  SetShown(pictures_[size_t(slot)]);
  path_->setText(paths_[size_t(slot)]);
}

// The paths stay until they are overwritten: an emptied slot still names its file.
void Iconview::ClearGallery() {
  for (int slot = 0; slot < kSlots; ++slot) {
    gallery_[size_t(slot)]->setIcon(QIcon());
    pictures_[size_t(slot)] = QImage();
  }
  // With no path the save button does nothing, although the last picture stays on display.
  path_->clear();
  next_ = 0;
}

// Each `SelectRow` fills a slot through `ShowSelected`. With row 14 of 40 selected, step 1 shows
// rows 15 to 29; step -1 after that shows 28 down to 14, so slot 0 holds row 28.
void Iconview::FillRow(int step) {
  ClearGallery();
  browser_->FileList()->setFocus();
  for (int i = 0; i < kSlots; ++i) {
    // Read afresh on each pass, since the pass before moved the selection and a load error may
    // have changed the folder.
    const int row = browser_->SelectedRow() + step;
    // At either end of the list the arrow key moves nothing and nothing is shown.
    if (row < 0 || row >= browser_->FileCount()) break;
    browser_->SelectRow(row);
    // Lets the window paint each icon as it arrives instead of the whole row at the end.
    QCoreApplication::processEvents();
  }
}

void Iconview::SetShown(const QImage& picture) {
  // Keeps the picture in full size; the label may show it reduced.
  shown_ = picture;
  ShowPicture(picture_, picture);
}

void Iconview::done(int result) {
  // The constructor reads this folder back through `StartAt` the next time.
  RememberSetting(kWerkbankSettings, kSection, QStringLiteral("Pfad"), browser_->Folder());
  QDialog::done(result);
}

}  // namespace werkbank::media
