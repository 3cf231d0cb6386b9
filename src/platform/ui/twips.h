#pragma once

namespace werkbank::platform {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerCentimetre = 567;
inline constexpr double kTwipsPerPoint = 20.0;

// Stored positions and sizes are twips; the screen has logical pixels at some DPI.
int TwipsToPixels(int twips, double dotsPerInch);
int PixelsToTwips(int pixels, double dotsPerInch);

// The same on the primary screen (96 DPI when there is none).
int TwipsToScreenX(int twips);
int TwipsToScreenY(int twips);
int ScreenToTwipsX(int pixels);
int ScreenToTwipsY(int pixels);

}  // namespace werkbank::platform
