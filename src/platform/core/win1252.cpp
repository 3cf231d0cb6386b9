#include "platform/core/win1252.h"

#include <utility>

namespace werkbank::platform {
namespace {

bool Holds(QStringView text) {
  for (const QChar ch : text)
    if (!Win1252Byte(ch)) return false;
  return true;
}

// Letters with a stroke or without a dot have no decomposition into letter and mark.
constexpr std::pair<char16_t, char16_t> kStrokeFree[] = {
    {u'ł', u'l'}, {u'Ł', u'L'}, {u'đ', u'd'}, {u'Đ', u'D'}, {u'ħ', u'h'},
    {u'Ħ', u'H'}, {u'ı', u'i'}, {u'ŧ', u't'}, {u'Ŧ', u'T'},
};

// The plain letters of one character that Windows-1252 cannot hold: its compatibility
// decomposition without the accents.
std::optional<QString> PlainLetters(QChar ch) {
  for (const auto& [letter, plain] : kStrokeFree)
    if (ch == letter) return QString(QChar(plain));
  if (ch.isSurrogate()) return std::nullopt;
  QString plain;
  for (const QChar part : QString(ch).normalized(QString::NormalizationForm_KD))
    if (part.category() != QChar::Mark_NonSpacing) plain += part;
  if (plain.isEmpty() || !Holds(plain)) return std::nullopt;
  return plain;
}

// The text with every character the code page cannot hold made plain. A character without
// plain letters becomes `unplain`, or gives the whole text up when there is none.
std::optional<QString> MadePlain(QStringView text, std::optional<QChar> unplain, int& replaced) {
  QString held;
  held.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (Win1252Byte(ch)) {
      held += ch;
      continue;
    }
    ++replaced;
    if (const std::optional<QString> plain = PlainLetters(ch)) {
      held += *plain;
      continue;
    }
    if (!unplain) return std::nullopt;
    held += *unplain;
    // A character beyond the first 65536 is two code units but one character.
    if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  return held;
}

}  // namespace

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

std::optional<QString> Win1252Text(QStringView text) {
  if (Holds(text)) return text.toString();
  int replaced = 0;
  return MadePlain(text, std::nullopt, replaced);
}

QString NearestWin1252Text(QStringView text, int& replaced) {
  if (Holds(text)) return text.toString();
  return *MadePlain(text, QChar(u'?'), replaced);
}

}  // namespace werkbank::platform
