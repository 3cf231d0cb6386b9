/*
 * Packs colours into numbers and back by masking and shifting bytes, with a range check for
 * numbers that come as text.
 */
#include "platform/ui/colour.h"

namespace werkbank::platform {

QColor ColourFromNumber(long long number) {
  const auto n = static_cast<unsigned long long>(number);
  // 12640511 is 0xC0E0FF: the lowest byte gives red 255, the next green 224, the third blue 192.
  // Higher bits are ignored.
  return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

long long NumberFromColour(const QColor& colour) {
  // The colour may be held in another model such as HSV; its alpha is dropped.
  const QColor rgb = colour.toRgb();
  return static_cast<long long>(rgb.red()) | (static_cast<long long>(rgb.green()) << 8) |
         (static_cast<long long>(rgb.blue()) << 16);
}

std::optional<QColor> ColourFromText(const QString& text) {
  bool ok = false;
  const long long number = text.trimmed().toLongLong(&ok);
  // Without this check a larger number would be masked into some other colour.
  if (!ok || number < 0 || number > 0xFFFFFF) return std::nullopt;
  return ColourFromNumber(number);
}

}  // namespace werkbank::platform
