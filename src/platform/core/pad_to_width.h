#pragma once

#include <QString>

namespace werkbank::platform {

// A fixed-width record field: the text cut to the width, or padded on the right with blanks.
QString PadToWidth(const QString& text, int width);

}  // namespace werkbank::platform
