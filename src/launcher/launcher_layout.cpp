/*
 * Turns the stored window rectangle, tile positions and two colours into values the launcher can
 * use, and writes the layout back. Reading starts from the default layout and replaces it value by
 * value, so a bad entry costs only that one value. The colours are only read here.
 */
#include "launcher/launcher_layout.h"

#include "settings/settings_store.h"

namespace werkbank::launcher {
namespace {

const QString kPosition = QStringLiteral("Position");

// Left and top in twips, five rows of two; entry n - 1 belongs to Pic n, so Pic3 starts at (225,
// 1035).
constexpr std::array<QPoint, kTileCount> kDefaultTiles = {
    QPoint(270, 135),   QPoint(1215, 135), QPoint(225, 1035),  QPoint(1215, 1035), QPoint(225, 1890),
    QPoint(1215, 1890), QPoint(225, 2745), QPoint(1170, 2745), QPoint(180, 3555),  QPoint(1215, 3555),
};

// A hand-edited or damaged value must not move the window to nowhere: it takes the default.
long long ReadNumber(const QString& section, const QString& key, long long defaultValue) {
  bool ok = false;
  const long long value = ReadSetting(kWerkbankSettings, section, key, defaultValue).trimmed().toLongLong(&ok);
  // Text that is not a whole number, such as "12.5" or an empty entry, fails the conversion and
  // gives the default.
  return ok ? value : defaultValue;
}

int ReadPosition(const QString& key, int defaultValue) {
  const long long value = ReadNumber(kPosition, key, defaultValue);
  // The limits themselves are accepted and fit an int, so the cast keeps the value; 1000001 gives
  // the default.
  return value < -1000000 || value > 1000000 ? defaultValue : static_cast<int>(value);
}

}  // namespace

LauncherLayout DefaultLauncherLayout() {
  LauncherLayout layout;
  layout.tiles = kDefaultTiles;
  return layout;
}

LauncherLayout ReadLauncherLayout() {
  LauncherLayout layout = DefaultLauncherLayout();
  QRect& w = layout.window;
  // moveLeft and moveTop keep the size, so width() and height() below still supply the default
  // size.
  w.moveLeft(ReadPosition(QStringLiteral("hauptleft"), w.left()));
  w.moveTop(ReadPosition(QStringLiteral("hauptoben"), w.top()));
  w.setWidth(ReadPosition(QStringLiteral("weite"), w.width()));
  w.setHeight(ReadPosition(QStringLiteral("höhe"), w.height()));
  for (int n = 1; n <= kTileCount; ++n) {
    QPoint& tile = layout.tiles[n - 1];
    tile.setX(ReadPosition(QStringLiteral("Pic%1Left").arg(n), tile.x()));
    tile.setY(ReadPosition(QStringLiteral("Pic%1Top").arg(n), tile.y()));
  }
  return layout;
}

void SaveLayout(const LauncherLayout& layout) {
  const QRect& w = layout.window;
  RememberSetting(kWerkbankSettings, kPosition, QStringLiteral("hauptleft"), QString::number(w.left()));
  RememberSetting(kWerkbankSettings, kPosition, QStringLiteral("hauptoben"), QString::number(w.top()));
  RememberSetting(kWerkbankSettings, kPosition, QStringLiteral("weite"), QString::number(w.width()));
  RememberSetting(kWerkbankSettings, kPosition, QStringLiteral("höhe"), QString::number(w.height()));
  for (int n = 1; n <= kTileCount; ++n) {
    RememberSetting(kWerkbankSettings, kPosition, QStringLiteral("pic%1left").arg(n),
                    QString::number(layout.tiles[n - 1].x()));
    RememberSetting(kWerkbankSettings, kPosition, QStringLiteral("Pic%1top").arg(n),
                    QString::number(layout.tiles[n - 1].y()));
  }
}

// Valid colours run from 0 to 0xFFFFFF: 16777215 is kept, while 16777216 and -1 give the default.
long long ReadBackgroundColour() {
  const long long n = ReadNumber(QStringLiteral("Farbe"), QStringLiteral("Hinter"), kDefaultBackground);
  return n < 0 || n > 0xFFFFFF ? kDefaultBackground : n;
}

long long ReadTextColour() {
  const long long n = ReadNumber(QStringLiteral("Farbe"), QStringLiteral("Vorder"), kDefaultTextColour);
  return n < 0 || n > 0xFFFFFF ? kDefaultTextColour : n;
}

}  // namespace werkbank::launcher
