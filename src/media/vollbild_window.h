#pragma once

#include <QDialog>
#include <QImage>

namespace werkbank::media {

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

}  // namespace werkbank::media
