#pragma once

#include <QChar>
#include <QString>

namespace werkbank::utilities {

// The pocket calculator behind the window: a display of text and the few values a
// four-function calculator keeps between key strokes. Numbers are typed and shown with the
// decimal comma. Operands are kept as the text they came from, so a typed "3," stays "3,"
// when "=" merely takes it over; only computed results are written anew.
class CalculatorState {
 public:
  // What a key did beyond changing the display: the window tells the user.
  enum class Outcome { Done, DivisionByZero, Overflow };

  CalculatorState() { Reset(); }

  const QString& Display() const { return display_; }

  void Digit(int digit);  // 0 to 9
  void DecimalComma();
  // One of "/", "+", "X", "-", "=".
  Outcome Operator(QChar op);
  Outcome Percent();
  void ClearEntry();  // CE: the entry only
  void Clear();       // C: everything

  // The shown number as the clipboard gets it: without a comma or point it ends in.
  QString ClipboardNumber() const;

  // A display text as a number: the comma is the decimal separator and may end the text;
  // a bare "-" (a negative number begun) and anything unreadable count as 0.
  static double ReadNumber(const QString& text);
  // A result as the display shows it: up to 15 significant digits, decimal comma, no
  // trailing comma; very large or small numbers in the exponent form "1,5E+20".
  static QString NumberText(double value);

 private:
  enum class Input { None, Nums, Ops, Neg };

  void Reset();

  QString display_ = QStringLiteral("0.");  // the design text until the first key
  QString first_;                           // empty: not set, counts as 0
  QString second_;
  QString savedDisplay_;
  bool decimal_ = false;
  int operands_ = 0;
  Input last_ = Input::None;
  QChar pending_ = QLatin1Char(' ');
};

}  // namespace werkbank::utilities
