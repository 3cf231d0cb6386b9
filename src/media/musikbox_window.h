#pragma once

#include <QDialog>

#include "platform/core/drive_table.h"

class QPushButton;

namespace werkbank::media {

class FileBrowser;

// The wave music box `MusikBox`: plays a wave file of any drive and folder, the next file
// of the list, or the first second of every file in turn. A new sound cuts off the one
// before. The folder shown is remembered from one run to the next.
class MusikBox : public QDialog {
  Q_OBJECT
 public:
  explicit MusikBox(platform::DriveTable drives, QWidget* parent = nullptr);

  FileBrowser& Browser() { return *browser_; }
  // How long each file plays in the preview run (a second; tests shorten it).
  void SetPreviewLength(int milliseconds) { previewMs_ = milliseconds; }
  bool PreviewRunning() const { return !stop_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  // Plays the file at the path; false (after telling the user) when it cannot be played.
  bool Play(const QString& path);
  void PlayNext();
  void Preview();
  void StopPreview();

  FileBrowser* browser_;
  QPushButton* next_;
  QPushButton* preview_;
  QPushButton* cancel_;
  int previewMs_ = 1000;
  bool stop_ = true;
  bool activated_ = false;
};

}  // namespace werkbank::media
