#pragma once

#include <QDialog>
#include <QImage>

#include "platform/core/drive_table.h"

class QLabel;

namespace werkbank::media {

class FileBrowser;

// The picture viewer `bmp`: browses drives and folders and shows one picture at a time;
// a click on it shows it on the whole screen (`Vollbild`).
class Bmp : public QDialog {
  Q_OBJECT
 public:
  explicit Bmp(platform::DriveTable drives, QWidget* parent = nullptr);

  FileBrowser& Browser() { return *browser_; }
  const QImage& Shown() const { return shown_; }
  // The full-screen view of the picture shown, modal.
  void ShowFullScreen();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSelected();

  FileBrowser* browser_;
  QLabel* picture_;
  QLabel* path_;
  QImage shown_;
  QString rememberedName_;
  bool activated_ = false;
};

}  // namespace werkbank::media
