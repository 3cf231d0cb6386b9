#include "platform/win1252.h"

namespace werkbank::platform {

QString DecodeWin1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) *out++ = QChar(Win1252Char(static_cast<unsigned char>(c)));
  return text;
}

std::optional<unsigned char> Win1252Byte(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  // A hole decodes to its own code point, so it encodes back to its byte.
  for (int b = 0x80; b <= 0x9F; ++b)
    if (Win1252Char(static_cast<unsigned char>(b)) == u) return static_cast<unsigned char>(b);
  return std::nullopt;
}

QByteArray EncodeWin1252(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  for (const QChar ch : text) *out++ = static_cast<char>(Win1252Byte(ch).value_or('?'));
  return bytes;
}

}  // namespace werkbank::platform
