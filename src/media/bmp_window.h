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

// The full-screen view: the picture in the middle of a window as large as the screen; a
// click anywhere (or a key) closes it.
class Vollbild : public QDialog {
  Q_OBJECT
 public:
  Vollbild(const QImage& picture, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// Puts the picture into the label, made smaller to fit the label's size when it is larger.
void ShowPicture(QLabel* label, const QImage& picture);

}  // namespace werkbank::media
