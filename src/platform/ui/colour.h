#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace werkbank::platform {

// Colour numbers keep red in the lowest byte, green in the middle and blue in the highest:
// 12640511 is red FF, green E0, blue C0.
QColor ColourFromNumber(long long number);
long long NumberFromColour(const QColor& colour);

// A colour number as stored in a settings file; nothing when the text is not one.
std::optional<QColor> ColourFromText(const QString& text);

}  // namespace werkbank::platform
