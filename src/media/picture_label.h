#pragma once

#include <QImage>

class QLabel;

namespace werkbank::media {

// Puts the picture into the label, made smaller to fit the label's size when it is larger.
void ShowPicture(QLabel* label, const QImage& picture);

}  // namespace werkbank::media
