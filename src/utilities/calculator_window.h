#pragma once

#include <QDialog>
#include <array>

#include "utilities/calculator_state.h"

class QLabel;
class QPushButton;

namespace werkbank::utilities {

// The pocket calculator `Calculator`, worked with the mouse or the keyboard; a double-click
// on the display puts the number on the clipboard.
class Calculator : public QDialog {
  Q_OBJECT
 public:
  explicit Calculator(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Acts on a key stroke as the window's own keyboard handling does; false for keys it
  // leaves alone.
  bool HandleKey(QKeyEvent* event);
  void PressOperator(int index);
  void PressPercent();
  void Cancel();
  void CopyToClipboard();
  void Show(CalculatorState::Outcome outcome);

  CalculatorState state_;
  QLabel* readout_ = nullptr;
  std::array<QPushButton*, 10> number_{};
  std::array<QPushButton*, 5> operator_{};
  QPushButton* decimal_ = nullptr;
  QPushButton* percent_ = nullptr;
  QPushButton* cancelEntry_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Opens the calculator modally over the parent; returns when it has closed.
void ShowCalculator(QWidget* parent);

}  // namespace werkbank::utilities
