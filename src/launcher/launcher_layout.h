#pragma once

#include <QPoint>
#include <QRect>
#include <array>

namespace werkbank::launcher {

inline constexpr int kTileCount = 10;
inline constexpr long long kDefaultBackground = 12640511;  // red FF, green E0, blue C0
inline constexpr long long kDefaultTextColour = 0;

// Where the launcher and its tiles stand, in twips, as Werkbank.INI keeps it.
struct LauncherLayout {
  QRect window{7260, 1230, 2160, 5070};    // left, top, width, height of the whole window
  std::array<QPoint, kTileCount> tiles{};  // left, top of Pic1..Pic10 inside the launcher
};

LauncherLayout DefaultLauncherLayout();

// The stored layout; every missing or unreadable value takes its default.
LauncherLayout ReadLauncherLayout();

// Writes "hauptleft", "hauptoben", "weite", "höhe" and then "pic<n>left", "Pic<n>top" for
// every tile, in that order.
void SaveLayout(const LauncherLayout& layout);

// The stored colours ("Farbe"/"Hinter" and "Vorder") as colour numbers.
long long ReadBackgroundColour();
long long ReadTextColour();

}  // namespace werkbank::launcher
