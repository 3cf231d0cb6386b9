#include "platform/win1252.h"

#include <gtest/gtest.h>

using namespace werkbank::platform;

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(EncodeWin1252(DecodeWin1252(all)), all);
}

TEST(Win1252, MapsTheCodePageNotLatin1) {
  struct Case {
    const char* bytes;
    QString text;
  };
  const Case cases[] = {
      {"M\xE4rz", QStringLiteral("März")},
      {"\x80", QStringLiteral("€")},
      {"\x84\x93", QStringLiteral("„“")},
      {"Stra\xDF"
       "e",
       QStringLiteral("Straße")},
      {"\x8A\x9A\x9F", QStringLiteral("ŠšŸ")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeWin1252(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(EncodeWin1252(c.text), QByteArray(c.bytes)) << c.bytes;
  }
}

TEST(Win1252, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(EncodeWin1252(QStringLiteral("a→b😀")), QByteArray("a?b??"));
}

TEST(Win1252, FoldingMatchesUpperAndLowerCaseLetters) {
  const QByteArray upper = EncodeWin1252(QStringLiteral("MÄRZ ÖÜ ŠŽŒŸ ÀÞ"));
  const QByteArray lower = EncodeWin1252(QStringLiteral("märz öü šžœÿ àþ"));
  for (qsizetype i = 0; i < upper.size(); ++i)
    EXPECT_EQ(FoldWin1252(upper[i]), static_cast<unsigned char>(lower[i])) << i;
  // × and ÷ are not letters; ß has no upper case here.
  EXPECT_EQ(FoldWin1252(0xD7), 0xD7);
  EXPECT_EQ(FoldWin1252(0xDF), 0xDF);
}
