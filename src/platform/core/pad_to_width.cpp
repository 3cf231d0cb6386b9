/*
 * Fits text to a count of UTF-16 units: "abc" at 5 gains two blanks.
 */
#include "platform/core/pad_to_width.h"

namespace werkbank::platform {

QString PadToWidth(const QString& text, int width) {
  if (width <= 0) return {};
  if (text.size() >= width) return text.left(width);
  return text + QString(width - text.size(), u' ');
}

}  // namespace werkbank::platform
