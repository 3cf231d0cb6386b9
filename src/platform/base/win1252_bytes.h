#pragma once

#include <array>

// Windows-1252 without Qt, for termin's quick look at the calendar before any Qt library
// is loaded; win1252.h builds the Qt texts on it.

namespace werkbank::platform {
namespace win1252_detail {

// 0x80..0x9F; the rest of the code page coincides with Latin-1. 0 marks the five holes.
inline constexpr std::array<char16_t, 32> kHigh = {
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

inline constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

}  // namespace win1252_detail

// The UTF-16 code of a Windows-1252 byte; the five unassigned bytes stand for themselves.
constexpr char16_t Win1252Char(unsigned char byte) {
  if (byte < 0x80 || byte > 0x9F) return byte;
  const char16_t high = win1252_detail::kHigh[byte - 0x80];
  return high ? high : byte;
}

// The lower-case byte of a Windows-1252 byte, so that "MÄRZ" and "märz" compare equal
// byte by byte without decoding.
constexpr unsigned char FoldWin1252(unsigned char byte) { return win1252_detail::kFold[byte]; }

}  // namespace werkbank::platform
