#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

namespace werkbank::platform {
class MusicPlayer;
}

namespace werkbank::launcher {

// The launcher's media control `MMControl1`: it takes the old string commands ("Close",
// "Open", "Play", "Stop", in any case) on a file name and reports the natural end of a
// play-through with Done(). Shown as a small play/stop pair for the user.
class MediaControl : public QWidget {
  Q_OBJECT
 public:
  MediaControl(platform::MusicPlayer& player, QWidget* parent = nullptr);

  void SetFileName(const QString& file) { fileName_ = file; }
  const QString& FileName() const { return fileName_; }

  // Carries out one command. False when it failed (nothing open, file not loadable);
  // callers of the music ignore that, as they always did.
  bool SetCommand(const QString& command);

  bool IsPlaying() const;

 signals:
  // The music played to its end. Not sent when it was closed or stopped.
  void Done();

 private:
  void UpdateButtons();

  platform::MusicPlayer& player_;
  QString fileName_;
  bool open_ = false;
  QToolButton* play_;
  QToolButton* stop_;
};

}  // namespace werkbank::launcher
