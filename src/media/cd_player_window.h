#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace werkbank::platform {
class MediaDevice;
}

namespace werkbank::media {

class MediaControlBar;

// The audio-CD player `CDPlayer`: the track count, the current track and six running
// times, and the buttons of its media control. It tells the user nothing when there is no
// drive or no disc: the display keeps what it showed.
class CDPlayer : public QDialog {
  Q_OBJECT
 public:
  // `medium` is what the device opens: a cue sheet, or empty for the default drive.
  CDPlayer(platform::MediaDevice& device, const QString& medium, QWidget* parent = nullptr);

  MediaControlBar& Control() { return *bar_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool OpenDevice();
  void Refresh();
  void RunStop();
  void OnButton(int button);
  void Eject();

  platform::MediaDevice& device_;
  QString medium_;
  MediaControlBar* bar_;
  QPushButton* load_;
  QLabel* tracks_;
  QLabel* total_;
  QLabel* played_;
  QLabel* rest_;
  QLabel* track_;
  QLabel* trackLength_;
  QLabel* trackPlayed_;
  QLabel* trackRest_;
};

}  // namespace werkbank::media
