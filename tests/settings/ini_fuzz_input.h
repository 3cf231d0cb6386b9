#pragma once

// Generates INI-like files from a pool of lines that hit the parser's corners: headers
// with and without "]", keys in other cases and with blanks, umlauts, NUL bytes, line
// ends of every style, a byte-order mark, and plain garbage.

#include <QByteArray>
#include <QString>
#include <random>

namespace werkbank::testing {

struct FuzzInput {
  QByteArray content;
  QString section;
  QString key;
  QString value;
};

template <typename Random>
FuzzInput GenerateIniInput(Random& random) {
  static const QByteArray kPieces[] = {
      "[A]",
      "[a]",
      " [ A ] ",
      "[M\xE4rz]",
      "[M\xC4RZ]",
      "[A",
      "]",
      "[]",
      "k=1",
      " K = 2 ",
      "k=",
      "j=3",
      "5=x",
      " 5=y",
      "=",
      "==",
      ";k=c",
      "k",
      "h\xF6he=1",
      "[B]",
      "x=\x80\x81",
      QByteArray("k=\0z", 4),
      "\xEF\xBB\xBF",
      "\t",
      "",
  };
  static const QByteArray kEnds[] = {"\r\n", "\n", "\r", ""};
  static const QString kNames[] = {"A", "a", " A ", "März", "MÄRZ", "B", "Neu"};
  static const QString kKeys[] = {"k", "K", " k ", "5", " 5", "j", "höhe", "neu"};
  static const QString kValues[] = {"", "1", " 2 ", "Grüße €", "a\r\nb", QString(320, u'v'), "→", "x=y"};
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

  FuzzInput in;
  const int lines = pick(12);
  for (int i = 0; i < lines; ++i) {
    if (pick(8) == 0) {
      for (int b = pick(20); b > 0; --b) in.content.append(static_cast<char>(pick(256)));
    } else {
      in.content.append(kPieces[pick(std::size(kPieces))]);
    }
    in.content.append(kEnds[pick(std::size(kEnds))]);
  }
  in.section = kNames[pick(std::size(kNames))];
  in.key = kKeys[pick(std::size(kKeys))];
  in.value = kValues[pick(std::size(kValues))];
  return in;
}

}  // namespace werkbank::testing
