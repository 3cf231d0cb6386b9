#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/core/drive_table.h"
#include "platform/media/media_device.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QWidget;

namespace werkbank::media {

// The drive list, directory list and file list that the media windows and viewers share:
// drives from the drive table, the folders above and inside the current one, and the files
// in it that match the pattern. The window places the three lists in its own frames.
//
// The rules for a drive or folder that cannot be read are the same in every window: the
// drive list asks whether to try again or go back to C:, the directory list reports a drive
// error and goes to the drive of the application directory.
class FileBrowser : public QObject {
  Q_OBJECT
 public:
  struct Names {
    QString drives, folders, files;
  };
  struct Options {
    QStringList patterns;
    bool soundBeforeDriveMessage = true;  // the event sound "message" before "Auf dieses Laufwerk …"
    bool soundOnCancel = false;           // and once more when the user cancels it
  };
  FileBrowser(platform::DriveTable drives, const Names& names, Options options, QWidget* parent);

  QComboBox* DriveList() const { return drives_; }
  QListWidget* FolderList() const { return folders_; }
  QListWidget* FileList() const { return files_; }

  // Load: the drive list and the directory list go to the folder (a local path or an old
  // drive path such as "D:\Musik"; "C:\" is the home folder); when that fails, to C:.
  void StartAt(const QString& remembered);
  // The folder shown (a local path) and the selected file's name and path (empty when none).
  QString Folder() const { return folder_; }
  QString SelectedName() const;
  QString SelectedPath() const;
  int SelectedRow() const;
  int FileCount() const;
  // Selects a file (-1: none); false when the row does not exist.
  bool SelectRow(int row);
  // Selects the first file named exactly so; false when there is none.
  bool SelectName(const QString& name);

  // The drive list's change: the directory list follows, with the message when it cannot.
  void ChooseDrive(QChar letter);
  // The directory list's change: the file list follows, with the message when it cannot
  // (only while the window is visible) and the drive of the application directory after it.
  void ChooseFolder(const QString& folder);
  // Fills the lists again from the folder shown.
  bool Reload();
  // A file of the list could not be loaded: the event sound "message" and the message
  // for the kind of failure, naming the file and the cause; after an access error the drive
  // of the application directory.
  void ReportLoadError(const QString& path, const platform::MediaFailure& failure);

 signals:
  // The selection of the file list changed (a click, a key or the program).
  void FileSelected();
  // A double-click on a file, Enter or the space bar.
  void FileActivated();

 private:
  bool ShowFolder(const QString& folder);
  void ShowDrive(QChar letter);
  QChar DriveOf(const QString& folder) const;
  QString HomeOf(QChar letter) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  platform::DriveTable table_;
  Options options_;
  QWidget* window_;
  QComboBox* drives_;
  QListWidget* folders_;
  QListWidget* files_;
  QString folder_;
};

// A frame with its title around one of the lists.
QGroupBox* Framed(const char* name, const QString& title, QWidget* list, QWidget* parent);

// The drive letter and folder of the old path form, or the local path, as a local folder.
QString LocalFolder(const platform::DriveTable& table, const QString& remembered);

}  // namespace werkbank::media
