#include "utilities/calculator_state.h"

#include <gtest/gtest.h>

#include <QStringList>

using werkbank::utilities::CalculatorState;
using Outcome = CalculatorState::Outcome;

namespace {

// Presses the keys of a sequence such as "7 + 5 =" ("CE" and "C" are the clear keys,
// "," the decimal comma); returns the first outcome that was not plain.
Outcome Press(CalculatorState& state, const QString& keys) {
  Outcome seen = Outcome::Done;
  const auto note = [&seen](Outcome outcome) {
    if (seen == Outcome::Done) seen = outcome;
  };
  for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (key == QLatin1String("CE"))
      state.ClearEntry();
    else if (key == QLatin1String("C"))
      state.Clear();
    else if (key == QLatin1String(","))
      state.DecimalComma();
    else if (key == QLatin1String("%"))
      note(state.Percent());
    else if (key.size() == 1 && QStringLiteral("/+X-=").contains(key))
      note(state.Operator(key.front()));
    else
      for (QChar digit : key) state.Digit(digit.digitValue());  // "12" types 1 and 2
  }
  return seen;
}

struct Sequence {
  const char* keys;
  const char* display;
  Outcome outcome = Outcome::Done;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << '"' << sequence.keys << '"'; }

class CalculatorSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(CalculatorSequence, ShowsTheExpectedDisplay) {
  CalculatorState state;
  const Outcome outcome = Press(state, QString::fromUtf8(GetParam().keys));
  EXPECT_EQ(state.Display().toStdString(), GetParam().display) << GetParam().keys;
  EXPECT_EQ(outcome, GetParam().outcome) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorSequence,
    ::testing::Values(
        // Entry
        Sequence{"", "0."}, Sequence{"1", "1,"}, Sequence{"12", "12,"}, Sequence{"0 7", "07,"},
        Sequence{"1 , 5", "1,5"}, Sequence{", 5", "0,5"}, Sequence{"1 , , 5", "1,5"}, Sequence{"12 , 5 ,", "12,5"},
        // A pending "=" makes a newly typed number the result, with its comma.
        Sequence{"7 + 5 =", "12"}, Sequence{"7 + 5 = 3 =", "3,"}, Sequence{"1 , 5 + 2 , 25 =", "3,75"},
        Sequence{"2 + 3 +", "5"}, Sequence{"2 + 3 + 4 =", "9"}, Sequence{"9 - 4 =", "5"}, Sequence{"6 / 4 =", "1,5"},
        Sequence{"5 = - 3 =", "2"}, Sequence{"3 X 4 = =", "12"},
        // Division by zero keeps the running result.
        Sequence{"1 / 0 =", "1,", Outcome::DivisionByZero}, Sequence{"8 + 2 / 0 =", "10", Outcome::DivisionByZero},
        Sequence{"1 / 0 , 0 =", "1,", Outcome::DivisionByZero}, Sequence{"1 / 0 = + 2 =", "3", Outcome::DivisionByZero},
        // A minus before a number or after an operator starts a negative number.
        Sequence{"- 5", "-5,"}, Sequence{"-", "-0."}, Sequence{"- - 5", "-5,"}, Sequence{"- , 5", "-0,5"},
        Sequence{"2 X - 3 =", "-6"}, Sequence{"5 - - 2 =", "7"}, Sequence{"- 5 + 2 =", "-3"}, Sequence{"2 X -", "-"},
        Sequence{"2 X - , 5 =", "-1"}, Sequence{"2 X - - 3 =", "-6"}, Sequence{"2 X - = 3 =", "-6"},
        Sequence{"2 X - + 3 =", "-6"}, Sequence{"7 - 7 =", "0"}, Sequence{"0 - 5 X 0 =", "0"},
        // Percent: of the running result, as the second operand of what follows.
        Sequence{"200 + 10 %", "20"}, Sequence{"200 + 10 % =", "220"}, Sequence{"50 %", "0"},
        Sequence{"2 X 50 % =", "2"}, Sequence{"200 - 5 % =", "190"},
        // CE keeps the input state; C starts again.
        Sequence{"12 CE", "0,"}, Sequence{"12 CE 5", "05,"}, Sequence{"12 CE 5 + 1 =", "6"},
        Sequence{"7 + 3 CE =", "7"}, Sequence{"C", "0,"}, Sequence{"7 + C 2 =", "2,"}, Sequence{"7 + 3 C + 1 =", "1,"},
        Sequence{"1 / 0 C - 4", "-4,"},
        // Fifteen significant digits; exponent form at the ends of the scale.
        Sequence{"1 / 3 =", "0,333333333333333"}, Sequence{"2 / 3 =", "0,666666666666667"},
        Sequence{"0 , 1 + 0 , 2 =", "0,3"}, Sequence{"9999999999 X 9999999999 =", "9,999999998E+19"},
        Sequence{"1 / 10000000000 =", "1E-10"}));

TEST(CalculatorState, AResultTooLargeForTheCalculatorKeepsTheRunningResult) {
  // A typed number holds 15 digits, so a result beyond the calculator comes from
  // multiplying: 1E+15 twenty-one times is past what a double holds.
  CalculatorState state;
  const QString big = QStringLiteral("999999999999999");
  QString running;
  Outcome outcome = Press(state, big + QStringLiteral(" X"));
  for (int factors = 1; factors < 30 && outcome == Outcome::Done; ++factors) {
    running = state.Display();
    outcome = Press(state, big + QStringLiteral(" X"));
  }
  ASSERT_EQ(outcome, Outcome::Overflow);
  EXPECT_EQ(state.Display(), running);
  EXPECT_EQ(Press(state, QStringLiteral("/ ") + big + QStringLiteral(" =")), Outcome::Done);
  EXPECT_EQ(state.Display(), CalculatorState::NumberText(CalculatorState::ReadNumber(running) / 999999999999999.0));
}

TEST(CalculatorState, AnEntryHoldsFifteenDigits) {
  CalculatorState state;
  Press(state, QString(40, QLatin1Char('7')).split(QString()).join(QLatin1Char(' ')));
  EXPECT_EQ(state.Display(), QString(15, QLatin1Char('7')) + QLatin1Char(','));
}

TEST(CalculatorState, TheClipboardGetsTheNumberWithoutATrailingCommaOrPoint) {
  const struct {
    const char* keys;
    const char* clipboard;
  } cases[] = {{"", "0"},     {"12", "12"},        {"1 , 5", "1,5"},
               {"- 5", "-5"}, {"2 X - 3 =", "-6"}, {"1 / 3 =", "0,333333333333333"}};
  for (const auto& c : cases) {
    CalculatorState state;
    Press(state, QString::fromUtf8(c.keys));
    EXPECT_EQ(state.ClipboardNumber().toStdString(), c.clipboard) << c.keys;
  }
}

TEST(CalculatorState, ReadsDisplayTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12,", 12}, {"0.", 0}, {"-0,5", -0.5}, {"-", 0}, {"", 0}, {"1,5E+20", 1.5e20}, {"abc", 0}};
  for (const auto& c : cases) EXPECT_EQ(CalculatorState::ReadNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

}  // namespace
