/*
 * The label's contents rectangle is measured once, at the time of the call, so the label needs its
 * final size beforehand; a picture that already fits keeps its pixels.
 */
#include "media/picture_label.h"

#include <QLabel>

namespace werkbank::media {

void ShowPicture(QLabel* label, const QImage& picture) {
  if (picture.isNull()) {
    label->clear();
    return;
  }
  const QSize room = label->contentsRect().size();
  const QImage fitted = picture.width() > room.width() || picture.height() > room.height()
                            ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : picture;
  label->setPixmap(QPixmap::fromImage(fitted));
}

}  // namespace werkbank::media
