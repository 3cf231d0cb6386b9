#pragma once

#include <QDialog>
#include <QImage>
#include <array>

#include "platform/core/drive_table.h"

class QLabel;
class QToolButton;

namespace werkbank::media {

class FileBrowser;

// The icon viewer `iconview`: shows icon files and collects every icon viewed in a gallery
// of 15 buttons, filled in turn (the sixteenth overwrites the first), or a row at a time.
class Iconview : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kSlots = 15;

  explicit Iconview(platform::DriveTable drives, QWidget* parent = nullptr);

  FileBrowser& Browser() { return *browser_; }
  int NextSlot() const { return next_; }
  const QString& SlotPath(int slot) const { return paths_[size_t(slot)]; }
  const QImage& SlotPicture(int slot) const { return pictures_[size_t(slot)]; }
  const QImage& Shown() const { return shown_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void ShowSelected();
  void ShowSlot(int slot);
  void ClearGallery();
  // The next or the previous row: the gallery is cleared and filled by moving the file
  // list's selection one file at a time, fifteen times.
  void FillRow(int step);
  void SetShown(const QImage& picture);

  FileBrowser* browser_;
  QLabel* picture_;
  QLabel* path_;
  std::array<QToolButton*, kSlots> gallery_{};
  std::array<QString, kSlots> paths_;
  std::array<QImage, kSlots> pictures_;
  QImage shown_;
  int next_ = 0;
  bool activated_ = false;
};

}  // namespace werkbank::media
