/*
 * Turns bytes into a square of modules through libqrencode, and reports each way to fail as an
 * empty result with a German reason.
 */
#include "platform/print/qr_code.h"

#include <memory>

#include "platform/print/lazy_qrencode.h"

namespace werkbank::platform {

std::optional<QrCode> EncodeQrCode(QByteArrayView data, QString* why) {
  const auto fail = [why](const QString& text) -> std::optional<QrCode> {
    if (why) *why = text;
    return std::nullopt;
  };
  if (!lazy::Qrencode().Open())
    return fail(QStringLiteral("QR-Codes lassen sich nicht zeichnen: libqrencode ist nicht installiert (%1).")
                    .arg(lazy::Qrencode().Error()));
  // Tested apart, since a null code further down is reported as content that is too long.
  if (data.isEmpty()) return fail(QStringLiteral("Ein QR-Code ohne Inhalt lässt sich nicht zeichnen."));
  // Version 0 lets the library pick the smallest version that fits.
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                        QR_ECLEVEL_M),
      [](QRcode* c) { QRcode_free(c); });
  if (!code) return fail(QStringLiteral("Der Inhalt ist für einen QR-Code zu lang."));
  QrCode result;
  result.size = code->width;
  result.modules.resize(qsizetype(code->width) * code->width);
  // Only the lowest bit says dark or light; the higher ones tell the module's role.
  for (qsizetype i = 0; i < result.modules.size(); ++i) result.modules[i] = static_cast<char>(code->data[i] & 1);
  return result;
}

}  // namespace werkbank::platform
