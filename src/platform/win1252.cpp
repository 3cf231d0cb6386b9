#include "platform/win1252.h"

#include <array>
#include <utility>

namespace werkbank::platform {
namespace {

// 0x80..0x9F; the rest of the code page coincides with Latin-1. 0 marks the five holes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 0x20);
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 0x20);
  table[0x8A] = 0x9A;  // Š
  table[0x8C] = 0x9C;  // Œ
  table[0x8E] = 0x9E;  // Ž
  table[0x9F] = 0xFF;  // Ÿ
  return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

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
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    char16_t u = b;
    if (b >= 0x80 && b <= 0x9F) u = kHigh[b - 0x80] ? kHigh[b - 0x80] : b;  // holes pass through
    *out++ = QChar(u);
  }
  return text;
}

std::optional<unsigned char> Win1252Byte(QChar ch) {
  const char16_t u = ch.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  for (int i = 0; i < 32; ++i) {
    // A hole decodes to its own code point, so it encodes back to its byte.
    if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) return static_cast<unsigned char>(0x80 + i);
  }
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

unsigned char FoldWin1252(unsigned char byte) { return kFold[byte]; }

}  // namespace werkbank::platform
