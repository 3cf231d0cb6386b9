#pragma once

#include <QPixmap>
#include <QString>

namespace werkbank::platform {

// A square picture of our SVG artwork, sharp at the screen's device pixel ratio;
// transparent when the resource cannot be read.
QPixmap SvgPicture(const QString& resource, int logicalSize, qreal devicePixelRatio);

}  // namespace werkbank::platform
