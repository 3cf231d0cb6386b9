/*
 * Renders a vector resource into a square pixmap.
 */
#include "platform/ui/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace werkbank::platform {

QPixmap SvgPicture(const QString& resource, int logicalSize, qreal devicePixelRatio) {
  const int device = qRound(logicalSize * devicePixelRatio);
  QPixmap pixmap(device, device);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  // Set after painting, so the artwork fills the device pixels: 16 logical at 1.5 is 24 of them.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

}  // namespace werkbank::platform
