/*
 * Keeps a drive list, a folder list and a file list in step with one current folder. Starting,
 * choosing a drive or folder and reloading all lead to `ShowFolder`, which reads the folder first
 * and changes the lists and `folder_` only if that worked. Its false result drives the fallbacks:
 * `StartAt` goes quietly to C:, `ChooseDrive` asks the user, and `ChooseFolder` ends in
 * `ChooseDrive`. Filling the lists is silent, so `FileSelected` comes only from a later selection
 * in the file list.
 */
#include "media/file_browser.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "media/folder_listing.h"
#include "platform/core/app_directory.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::media {
namespace {

constexpr QChar kSystemDrive = QLatin1Char('C');

void MessageSound() { launcher::PlayEventSound(QStringLiteral("message")); }

// The folders from the drive's root down to the folder.
QStringList Ancestors(const QString& root, const QString& folder) {
  // With root `/mnt/cd` and folder `/mnt/cd/a/b` the chain is `/mnt/cd`, `/mnt/cd/a`,
  // `/mnt/cd/a/b`. A folder outside the root gives just itself, and the test for the root path
  // ends the loop where a path has no parent left.
  QStringList chain;
  for (QString path = folder;; path = QFileInfo(path).path()) {
    chain.prepend(path);
    if (path == root || path == QDir::rootPath() || !path.startsWith(root)) break;
  }
  return chain;
}

}  // namespace

QGroupBox* Framed(const char* name, const QString& title, QWidget* list, QWidget* parent) {
  auto* frame = new QGroupBox(title, parent);
  frame->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(frame);
  // The layout makes the list a child of the frame, so the frame owns it from here on instead of
  // the window.
  layout->addWidget(list);
  return frame;
}

QString LocalFolder(const platform::DriveTable& table, const QString& remembered) {
  static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:"));
  // A path without a drive letter, such as `/home/x`, passes unchanged. `C:\Musik` goes through
  // the default directory and `D:\Musik` through the drive table; a drive the table cannot resolve
  // gives an empty string, which `ShowFolder` refuses.
  if (!drivePath.match(remembered).hasMatch()) return remembered;
  if (remembered[0].toUpper() == kSystemDrive) return platform::DefaultDirectory(remembered);
  return table.ToLocalPath(remembered).value_or(QString());
}

// `parent` must not be null: it owns the browser and the new lists, and its style supplies the
// icons.
FileBrowser::FileBrowser(platform::DriveTable drives, const Names& names, Options options, QWidget* parent)
    : QObject(parent),
      table_(std::move(drives)),
      options_(std::move(options)),
      window_(parent),
      drives_(new QComboBox(parent)),
      folders_(new QListWidget(parent)),
      files_(new QListWidget(parent)) {
  drives_->setObjectName(names.drives);
  folders_->setObjectName(names.folders);
  files_->setObjectName(names.files);
  platform::Announce(drives_, QStringLiteral("Laufwerk"));
  platform::Announce(folders_, QStringLiteral("Verzeichnis"));
  platform::Announce(files_, QStringLiteral("Dateien"));
  for (const platform::Drive& drive : table_.Drives()) {
    const QString text = QStringLiteral("%1:  %2").arg(drive.letter.toLower(), drive.root);
    drives_->addItem(parent->style()->standardIcon(drive.removable ? QStyle::SP_DriveCDIcon : QStyle::SP_DriveHDIcon),
                     text, QVariant(drive.letter));
  }
  files_->setSelectionMode(QAbstractItemView::SingleSelection);
  files_->installEventFilter(this);
  folders_->installEventFilter(this);
  // `activated` is sent for a user's choice only, so setting the index in `ShowDrive` does not
  // start another drive change.
  connect(drives_, &QComboBox::activated, this, [this](int index) { ChooseDrive(drives_->itemData(index).toChar()); });
  // The full path is kept as item data because the visible text is indented and the first row
  // shows the drive letter instead.
  connect(folders_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ChooseFolder(item->data(Qt::UserRole).toString()); });
  // On the selection, not the current row: a click makes a row current before it selects it,
  // so the file would not count as selected yet when it is to be shown.
  connect(files_, &QListWidget::itemSelectionChanged, this, [this] { emit FileSelected(); });
  connect(files_, &QListWidget::itemActivated, this, [this] { emit FileActivated(); });
}

void FileBrowser::StartAt(const QString& remembered) {
  if (!ShowFolder(LocalFolder(table_, remembered))) ShowFolder(HomeOf(kSystemDrive));
}

QString FileBrowser::SelectedName() const {
  const QListWidgetItem* item = files_->currentItem();
  // A list can have a current item that is not selected, so both are tested. `SelectedPath` and
  // `SelectedRow` rely on this to report no file.
  return item && item->isSelected() ? item->text() : QString();
}

QString FileBrowser::SelectedPath() const {
  const QString name = SelectedName();
  return name.isEmpty() ? QString() : JoinPath(folder_, name);
}

int FileBrowser::SelectedRow() const { return SelectedName().isEmpty() ? -1 : files_->currentRow(); }
int FileBrowser::FileCount() const { return files_->count(); }

bool FileBrowser::SelectRow(int row) {
  // With three files, -1 to 2 are accepted; -2 and 3 are refused and leave the selection alone.
  if (row < -1 || row >= files_->count()) return false;
  if (row < 0) {
    files_->setCurrentRow(-1);
    files_->clearSelection();
    return true;
  }
  files_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  return true;
}

bool FileBrowser::SelectName(const QString& name) {
  for (int row = 0; row < files_->count(); ++row)
    if (files_->item(row)->text() == name) return SelectRow(row);
  return false;
}

void FileBrowser::ChooseDrive(QChar letter) {
  // Ok tries the same drive again, as often as the user likes; the loop ends when the folder can
  // be shown or the user cancels.
  for (;;) {
    if (ShowFolder(HomeOf(letter))) return;
    if (options_.soundBeforeDriveMessage) MessageSound();
    const platform::MsgResult answer = platform::MessageBox(
        QStringLiteral("Auf dieses Laufwerk kann nicht zugegriffen werden !"), QStringLiteral("Werkbank"),
        platform::MsgIcon::Exclamation, platform::MsgButtons::OkCancel);
    if (answer == platform::MsgResult::Ok) continue;
    if (options_.soundOnCancel) MessageSound();
    if (letter != kSystemDrive) ShowFolder(HomeOf(kSystemDrive));
    // The combo box already shows the drive that failed, so it is set back to the drive of the
    // folder really shown. This also covers C: itself failing, where no further fallback is tried.
    ShowDrive(DriveOf(folder_));
    return;
  }
}

void FileBrowser::ChooseFolder(const QString& folder) {
  if (ShowFolder(folder)) return;
  if (window_->isVisible()) {
    MessageSound();
    platform::MessageBox(QStringLiteral("Laufwerksfehler"), QStringLiteral("Werkbank"), platform::MsgIcon::Exclamation,
                         platform::MsgButtons::Ok);
  }
  ChooseDrive(DriveOf(platform::AppDirectory()));
}

bool FileBrowser::Reload() { return ShowFolder(folder_); }

void FileBrowser::ReportLoadError(const QString& path, const platform::MediaFailure& failure) {
  MessageSound();
  // Only an access error leaves the folder; after other failures the lists and the selection stay
  // as they are.
  const bool access = failure.error == platform::MediaError::Access;
  QString text = access ? QStringLiteral("Laufwerksfehler oder Zugriffsfehler")
                        : QStringLiteral("Datei konnte nicht geladen werden.");
  text += QStringLiteral("\n\n") + path;
  if (!failure.cause.isEmpty()) text += QLatin1Char('\n') + failure.cause;
  platform::MessageBox(text, QStringLiteral("Werkbank"), platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
  if (access) ChooseDrive(DriveOf(platform::AppDirectory()));
}

bool FileBrowser::ShowFolder(const QString& requested) {
  if (requested.isEmpty()) return false;
  const QString folder = QDir::cleanPath(QDir(requested).absolutePath());
  // Both listings are read before anything is changed, so an unreadable folder leaves the lists
  // and `folder_` intact.
  const std::optional<QStringList> files = ListFiles(folder, options_.patterns);
  const std::optional<QStringList> children = ListFolders(folder);
  if (!files || !children) return false;
  folder_ = folder;

  // Clearing the list would otherwise report a changed selection, and the window would react to it
  // while the lists are half filled.
  const QSignalBlocker quietFiles(files_);
  files_->clear();
  files_->addItems(*files);
  files_->setCurrentRow(-1);

  const QSignalBlocker quietFolders(folders_);
  folders_->clear();
  const QChar letter = DriveOf(folder);
  const QString root = table_.RootOf(letter).value_or(QDir::rootPath());
  int depth = 0;
  const QIcon open = window_->style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = window_->style()->standardIcon(QStyle::SP_DirClosedIcon);
  for (const QString& path : Ancestors(root, folder)) {
    const QString name = depth == 0 ? QStringLiteral("%1:\\").arg(letter.toLower()) : QFileInfo(path).fileName();
    // Each level is indented by two spaces. For `/mnt/cd/a` on drive D with root `/mnt/cd` the
    // rows are `d:\`, then `a` after two spaces, then its subfolders after four.
    auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, folders_);
    item->setData(Qt::UserRole, path);
    ++depth;
  }
  // Must run before the subfolders are added: only now is the last row the folder shown.
  folders_->setCurrentRow(folders_->count() - 1);
  for (const QString& child : *children) {
    auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + child, folders_);
    item->setData(Qt::UserRole, JoinPath(folder, child));
  }
  ShowDrive(letter);
  return true;
}

void FileBrowser::ShowDrive(QChar letter) {
  const QSignalBlocker quiet(drives_);
  // A letter missing from the list gives index -1, which leaves the combo box without a choice.
  drives_->setCurrentIndex(drives_->findData(QVariant(letter)));
}

// A folder that belongs to no drive in the table counts as being on C:.
QChar FileBrowser::DriveOf(const QString& folder) const { return table_.LetterOf(folder).value_or(kSystemDrive); }

// C: stands for the user's home folder, as a "C:\" default does; other drives open at
// their root.
QString FileBrowser::HomeOf(QChar letter) const {
  if (letter.toUpper() == kSystemDrive) return platform::DefaultDirectory(QStringLiteral("C:\\"));
  // An unknown drive gives an empty string; `ShowFolder` refuses it, and `ChooseDrive` then shows
  // its message.
  return table_.RootOf(letter).value_or(QString());
}

bool FileBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == files_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    emit FileActivated();
    return true;
  }
  // Enter on a folder opens it, as a double-click does, and ends there: the list would pass
  // the key on to the window's default button.
  if (watched == folders_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The path is taken out of the item as a string of its own, because `ChooseFolder` clears
      // the list and deletes the item.
      if (const QListWidgetItem* item = folders_->currentItem()) ChooseFolder(item->data(Qt::UserRole).toString());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace werkbank::media
