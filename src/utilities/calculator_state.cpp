#include "utilities/calculator_state.h"

#include <algorithm>
#include <cmath>

namespace werkbank::utilities {

namespace {

const QChar kComma = QLatin1Char(',');

}  // namespace

void CalculatorState::Reset() {
  decimal_ = false;
  operands_ = 0;
  last_ = Input::None;
  pending_ = QLatin1Char(' ');
}

void CalculatorState::Digit(int digit) {
  // An entry holds as many digits as a result shows (15), which the display shows whole;
  // further digits are ignored, as on a pocket calculator.
  constexpr qsizetype kMaxEntryDigits = 15;
  if (last_ == Input::Nums &&
      std::count_if(display_.cbegin(), display_.cend(), [](QChar c) { return c.isDigit(); }) >= kMaxEntryDigits)
    return;
  if (last_ != Input::Nums) {
    display_ = kComma;
    decimal_ = false;
  }
  const QChar typed = QLatin1Char(static_cast<char>('0' + digit));
  if (decimal_) {
    display_ += typed;
  } else {
    // The new digit goes in front of the comma: "1," and 2 give "12,".
    display_ = display_.left(display_.indexOf(kComma)) + typed + kComma;
  }
  if (last_ == Input::Neg) display_.prepend(QLatin1Char('-'));
  last_ = Input::Nums;
}

void CalculatorState::DecimalComma() {
  if (last_ == Input::Neg)
    display_ = QStringLiteral("-0,");
  else if (last_ != Input::Nums)
    display_ = QStringLiteral("0,");
  decimal_ = true;
  last_ = Input::Nums;
}

CalculatorState::Outcome CalculatorState::Operator(QChar op) {
  Outcome outcome = Outcome::Done;
  savedDisplay_ = display_;
  if (last_ == Input::Nums) ++operands_;
  const bool minus = op == QLatin1Char('-');
  if (operands_ == 0) {
    // A minus before any number starts a negative number.
    if (minus && last_ != Input::Neg) {
      display_.prepend(QLatin1Char('-'));
      last_ = Input::Neg;
    }
  } else if (operands_ == 1) {
    // A lone "-" that began a negative number is no operand: the running result stays.
    if (last_ != Input::Neg) first_ = display_;
    // A minus right after an operator starts a negative second number.
    if (minus && last_ != Input::Nums && pending_ != QLatin1Char('=')) {
      display_ = QStringLiteral("-");
      last_ = Input::Neg;
    }
  } else {
    second_ = savedDisplay_;
    const double a = ReadNumber(first_);
    const double b = ReadNumber(second_);
    double result = a;
    bool computed = true;
    switch (pending_.unicode()) {
      case '+':
        result = a + b;
        break;
      case '-':
        result = a - b;
        break;
      case 'X':
        result = a * b;
        break;
      case '/':
        if (b == 0) {
          outcome = Outcome::DivisionByZero;
          computed = false;
        } else {
          result = a / b;
        }
        break;
      case '=':
        first_ = second_;
        computed = false;
        break;
      default:
        computed = false;
        break;
    }
    if (computed) {
      if (std::isfinite(result))
        first_ = NumberText(result);
      else
        outcome = Outcome::Overflow;  // the running result stays
    }
    display_ = first_;
    operands_ = 1;
  }
  if (last_ != Input::Neg) {
    last_ = Input::Ops;
    pending_ = op;
  }
  return outcome;
}

CalculatorState::Outcome CalculatorState::Percent() {
  display_ = NumberText(ReadNumber(display_) / 100);
  const double result = ReadNumber(first_) * ReadNumber(display_);
  if (!std::isfinite(result)) return Outcome::Overflow;
  display_ = NumberText(result);
  return Outcome::Done;
}

void CalculatorState::ClearEntry() {
  display_ = QStringLiteral("0,");
  decimal_ = false;
  second_ = QStringLiteral("0");
}

void CalculatorState::Clear() {
  display_ = QStringLiteral("0,");
  first_ = QStringLiteral("0");
  second_ = QStringLiteral("0");
  Reset();
}

QString CalculatorState::ClipboardNumber() const {
  if (display_.endsWith(kComma) || display_.endsWith(QLatin1Char('.'))) return display_.chopped(1);
  return display_;
}

double CalculatorState::ReadNumber(const QString& text) {
  QString plain = text.trimmed();
  if (plain.endsWith(kComma) || plain.endsWith(QLatin1Char('.'))) plain.chop(1);
  plain.replace(kComma, QLatin1Char('.'));
  bool ok = false;
  const double value = plain.toDouble(&ok);
  // A number too large for a double reads as infinite, so the next step reports it.
  if (!ok && std::isinf(value)) return value;
  return ok ? value : 0.0;
}

QString CalculatorState::NumberText(double value) {
  if (value == 0) return QStringLiteral("0");  // never "-0"
  QString text = QString::number(value, 'g', 15).toUpper();
  text.replace(QLatin1Char('.'), kComma);
  return text;
}

}  // namespace werkbank::utilities
