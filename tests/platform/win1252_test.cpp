/*
 * Checks the way between text and Windows-1252 from single bytes up to a line edit. The first
 * tests encode, decode and fold bytes. Win1252Text and NearestWin1252Text then fit whole texts to
 * the code page: the first refuses a text it cannot hold, the second puts "?" in the gaps and
 * counts its changes. The last test types and pastes into a field limited by AcceptOnlyWin1252.
 */
#include "platform/core/win1252.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/win1252_input.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

using namespace werkbank::platform;

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
  QByteArray all;
  // An int counter, since an unsigned char would wrap from 255 to 0 and never end the loop. Bytes
  // the code page leaves undefined, such as 0x81, must come back unchanged too.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(EncodeWin1252(DecodeWin1252(all)), all);
}

TEST(Win1252, MapsTheCodePageNotLatin1) {
  struct Case {
    const char* bytes;
    QString text;
  };
  // Latin-1 has control characters at 0x80 to 0x9F, so € and the quotes tell the two apart. The
  // literal is split after \xDF because a hex escape would take the "e" as a further digit.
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
  // The emoji is two UTF-16 code units and each gives its own "?", so five units become five
  // bytes.
  EXPECT_EQ(EncodeWin1252(QStringLiteral("a→b😀")), QByteArray("a?b??"));
}

TEST(Win1252, FoldingMatchesUpperAndLowerCaseLetters) {
  const QByteArray upper = EncodeWin1252(QStringLiteral("MÄRZ ÖÜ ŠŽŒŸ ÀÞ"));
  const QByteArray lower = EncodeWin1252(QStringLiteral("märz öü šžœÿ àþ"));
  for (qsizetype i = 0; i < upper.size(); ++i)
    EXPECT_EQ(FoldWin1252(upper[i]), static_cast<unsigned char>(lower[i])) << i;
  // × and ÷ are not letters; ß has no upper case here.
  EXPECT_EQ(FoldWin1252(0xD7), 0xD7);
  // Adding 0x20, which turns Ä (0xC4) into ä (0xE4), would make ÷ (0xF7) of 0xD7 and ÿ (0xFF) of
  // 0xDF.
  EXPECT_EQ(FoldWin1252(0xDF), 0xDF);
}

// One character without a plain form refuses the whole text; empty text is accepted, which is not
// the same as a refusal.
TEST(Win1252Text, KeepsWhatTheCodePageHoldsAndPlainsOrRefusesTheRest) {
  struct Case {
    const char16_t* typed;
    const char16_t* held;  // nullptr: refused
  };
  const Case cases[] = {
      {u"Jörg Müller-Weiß", u"Jörg Müller-Weiß"},
      {u"€ „Zitat“ – …", u"€ „Zitat“ – …"},  // the code page's own 0x80..0x9F
      {u"Ayşe", u"Ayse"},
      {u"Łódź", u"Lódz"},
      {u"Đorđe", u"Dorde"},
      {u"ﬁnden", u"finden"},
      {u"Ａ１", u"A1"},
      {u"Party 🎉 mit Jörg", nullptr},
      {u"漢字", nullptr},
      {u"", u""},
  };
  for (const Case& c : cases) {
    const std::optional<QString> held = Win1252Text(QString::fromUtf16(c.typed));
    if (!c.held) {
      EXPECT_FALSE(held.has_value()) << QString::fromUtf16(c.typed).toStdString();
      continue;
    }
    ASSERT_TRUE(held.has_value()) << QString::fromUtf16(c.typed).toStdString();
    EXPECT_EQ(held->toStdString(), QString::fromUtf16(c.held).toStdString());
    EXPECT_EQ(DecodeWin1252(EncodeWin1252(*held)), *held);  // stored as shown
  }
}

TEST(NearestWin1252Text, TakesEveryTextAndCountsWhatItChanged) {
  struct Case {
    const char16_t* given;
    const char16_t* held;
    int replaced;
  };
  const Case cases[] = {
      {u"Jörg Weiß, Øresund, Café", u"Jörg Weiß, Øresund, Café", 0},
      {u"Łukasz Dąbrowski", u"Lukasz Dabrowski", 2},
      {u"Ａ１", u"A1", 2},
      {u"Party 🎉 mit 🎉🎉", u"Party ? mit ??", 3},  // one "?" per emoji, not per code unit
      {u"漢字 und →", u"?? und ?", 3},
      {u"", u"", 0},
  };
  for (const Case& c : cases) {
    int replaced = 0;
    const QString held = NearestWin1252Text(QString::fromUtf16(c.given), replaced);
    EXPECT_EQ(held.toStdString(), QString::fromUtf16(c.held).toStdString());
    // Plain replacements count as well: Ł and ą give 2 without any "?" in the result.
    EXPECT_EQ(replaced, c.replaced) << held.toStdString();
  }
}

TEST(Win1252Field, TypingAndPastingStoreWhatTheUserSees) {
  ScriptedDialogs dialogs;
  QLineEdit field;
  AcceptOnlyWin1252(&field);
  field.show();
  werkbank::testing::TypeText(&field, QString::fromUtf16(u"Ayşe 🎉!"));
  EXPECT_EQ(field.text().toStdString(), "Ayse !");
  EXPECT_GE(dialogs.Beeps(), 1);  // the emoji, refused

  // Remembered so that the refused paste can be shown to beep exactly once; not even its "Party"
  // arrives.
  const int beeps = dialogs.Beeps();
  QApplication::clipboard()->setText(QString::fromUtf16(u" Party 🎉 mit Jörg"));
  field.paste();
  EXPECT_EQ(field.text().toStdString(), "Ayse !");
  EXPECT_EQ(dialogs.Beeps(), beeps + 1);
  QApplication::clipboard()->setText(QString::fromUtf16(u" Łukasz"));
  field.paste();
  EXPECT_EQ(field.text().toStdString(), "Ayse ! Lukasz");
  // Ł became L on the way in, and the cursor must still end behind the pasted text, at 13.
  EXPECT_EQ(field.cursorPosition(), field.text().size());
}
