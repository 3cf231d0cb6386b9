/*
 * Converts between twips and pixels by way of the dots per inch, rounding to the nearest whole
 * unit.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace werkbank::platform {
namespace {

double ScreenDpiX() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double ScreenDpiY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

int TwipsToPixels(int twips, double dotsPerInch) {
  // At 96 DPI a pixel is 15 twips: 7 twips give 0 and 8 give 1, so a round trip need not return
  // the same twips.
  return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

int PixelsToTwips(int pixels, double dotsPerInch) {
  // No usable resolution gives 0 instead of a division by zero.
  if (dotsPerInch <= 0) return 0;
  return static_cast<int>(std::lround(pixels * kTwipsPerInch / dotsPerInch));
}

int TwipsToScreenX(int twips) { return TwipsToPixels(twips, ScreenDpiX()); }
int TwipsToScreenY(int twips) { return TwipsToPixels(twips, ScreenDpiY()); }
int ScreenToTwipsX(int pixels) { return PixelsToTwips(pixels, ScreenDpiX()); }
int ScreenToTwipsY(int pixels) { return PixelsToTwips(pixels, ScreenDpiY()); }

}  // namespace werkbank::platform
