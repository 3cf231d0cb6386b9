#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <memory>

#include "media/avibild_window.h"
#include "platform/core/drive_table.h"

class QGroupBox;
class QLabel;
class QScrollBar;

namespace werkbank::platform {
class MediaDevice;
}

namespace werkbank::media {

class FileBrowser;
class MediaControlBar;

// The video player `aviPlayer`: chooses a video, plays it in a housing scaled around the
// video, moves through it by frames with a scroll bar and copies the current picture to
// the clipboard.
class AviPlayer : public QDialog {
  Q_OBJECT
 public:
  AviPlayer(std::unique_ptr<platform::MediaDevice> device, platform::DriveTable drives, QWidget* parent = nullptr);
  ~AviPlayer() override;

  FileBrowser& Browser() { return *browser_; }
  MediaControlBar& Control() { return *bar_; }
  // Opens the selected file and plays it: what a double-click and "Laden" do.
  void OpenSelected();
  Avibild* CopyWindow() const { return copy_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void SetIdleLayout();
  void PlaceVideo(QSize videoSize);
  void ShowFrame();
  void FollowPosition();
  void ScrollTo(int value);
  void CopyPicture();

  std::unique_ptr<platform::MediaDevice> device_;
  FileBrowser* browser_;
  MediaControlBar* bar_;
  QWidget* background_;
  QLabel* housing_;
  QLabel* screen_;
  QLabel* idle_;
  QGroupBox* position_;
  QScrollBar* scroll_;
  QLabel* msMax_;
  QLabel* framesMax_;
  QPointer<Avibild> copy_;
  QString openPath_;
  bool activated_ = false;
};

}  // namespace werkbank::media
