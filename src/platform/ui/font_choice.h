#pragma once

#include <QString>

namespace werkbank::platform {

// A font as the font dialog gives it and elements keep it.
struct FontChoice {
  QString name;
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

}  // namespace werkbank::platform
