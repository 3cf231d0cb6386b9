#pragma once

#include <QDialog>
#include <QImage>

namespace werkbank::media {

// The copy of a video picture that went to the clipboard: `avibild`. A click on the
// picture closes it.
class Avibild : public QDialog {
  Q_OBJECT
 public:
  Avibild(const QImage& picture, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace werkbank::media
