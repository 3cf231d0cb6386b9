#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace werkbank::platform {

// A QR code: a square of modules, dark or light, without its quiet zone.
struct QrCode {
  int size = 0;        // modules a side
  QByteArray modules;  // row by row, 1 for dark

  bool Dark(int x, int y) const { return modules.at(y * size + x) != 0; }
};

// The modules around a code that must stay light for a reader to find it.
inline constexpr int kQrQuietZone = 4;

// The bytes as a QR code of error correction level M (a smudge or a crease on a label still
// reads), in the smallest version that holds them. Nothing, with the reason in German, when
// they are too many for any QR code or the QR library is not installed.
std::optional<QrCode> EncodeQrCode(QByteArrayView data, QString* why = nullptr);

}  // namespace werkbank::platform
