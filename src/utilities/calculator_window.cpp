/*
 * Joins two ways of working, mouse and keyboard, to one CalculatorState and shows its display
 * text. Key strokes arrive through eventFilter or keyPressEvent, and HandleKey turns the ones it
 * knows into a click on the matching button, so the click handlers hold the arithmetic calls for
 * both. Each of these handlers changes state_ first and then copies Display() into the readout.
 * Operators and percent go through Show, because only they return an outcome that may need a
 * message.
 */
#include "utilities/calculator_window.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::utilities {

namespace {

// The position in this array is the operator's number everywhere: in operator_, in PressOperator,
// in the grid and in HandleKey, which use bare indexes. A new order here has to be carried through
// all of them. Multiplication is the letter X, as CalculatorState::Operator expects.
constexpr std::array<char, 5> kOperators = {'/', '+', 'X', '-', '='};
constexpr int kEquals = 4;

}  // namespace

Calculator::Calculator(QWidget* parent) : QDialog(parent, platform::kDialogFrame) {
  setObjectName(QStringLiteral("Calculator"));
  setWindowTitle(QStringLiteral("Taschen-Rechner"));

  readout_ = platform::NamedLabel(QStringLiteral("Readout"), state_.Display(), this);
  readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  readout_->setFrameShape(QFrame::Panel);
  readout_->setFrameShadow(QFrame::Sunken);
  readout_->setMinimumHeight(30);
  QFont big = readout_->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  readout_->setFont(big);
  readout_->setToolTip(QStringLiteral("Doppelklick legt die Zahl in die Zwischenablage"));
  readout_->installEventFilter(this);

  // Without auto-default, Return is not taken by whichever button has the focus. The event filter
  // sees a key stroke before the button does, which is what lets Return mean "=" even while a
  // digit has the focus.
  const auto button = [this](const QString& name, const QString& caption, auto&& action) {
    QPushButton* b = platform::NamedButton(name, caption, this);
    b->setAutoDefault(false);
    b->setMinimumSize(40, 32);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, action);
    return b;
  };
  for (int i = 0; i < 10; ++i) {
    // The index is captured by value, since the handler runs long after the loop has ended.
    number_[i] = button(QStringLiteral("Number%1").arg(i), QString::number(i), [this, i] {
      state_.Digit(i);
      readout_->setText(state_.Display());
    });
  }
  for (int i = 0; i < 5; ++i) {
    operator_[i] = button(QStringLiteral("Operator%1").arg(i), QString(QLatin1Char(kOperators[i])),
                          [this, i] { PressOperator(i); });
  }
  decimal_ = button(QStringLiteral("Decimal"), QStringLiteral(","), [this] {
    state_.DecimalComma();
    readout_->setText(state_.Display());
  });
  percent_ = button(QStringLiteral("Percent"), QStringLiteral("%"), [this] { PressPercent(); });
  cancelEntry_ = button(QStringLiteral("CancelEntry"), QStringLiteral("CE"), [this] {
    state_.ClearEntry();
    readout_->setText(state_.Display());
  });
  cancel_ = button(QStringLiteral("Cancel"), QStringLiteral("C"), [this] { Cancel(); });
  QPushButton* bye = button(QStringLiteral("Command3d1"), QStringLiteral("&Tschüß"), [this] { accept(); });

  // The keys as on a pocket calculator: digits in a block, operators in the right column.
  auto* keys = new QGridLayout;
  keys->setSpacing(4);
  keys->addWidget(cancel_, 0, 0);
  keys->addWidget(cancelEntry_, 0, 1);
  keys->addWidget(percent_, 0, 2);
  keys->addWidget(operator_[0], 0, 3);
  // Puts 7-8-9 on top as on a number pad. Digit 1 gives row 3 - 0/3 = 3, column 0; digit 5 gives
  // row 3 - 4/3 = 2, column 1; digit 9 gives row 3 - 8/3 = 1, column 2.
  for (int digit = 1; digit <= 9; ++digit) keys->addWidget(number_[digit], 3 - (digit - 1) / 3, (digit - 1) % 3);
  keys->addWidget(operator_[2], 1, 3);
  keys->addWidget(operator_[3], 2, 3);
  keys->addWidget(operator_[1], 3, 3);
  keys->addWidget(number_[0], 4, 0);
  keys->addWidget(decimal_, 4, 1);
  keys->addWidget(operator_[kEquals], 4, 2, 1, 2);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(10);
  column->addWidget(readout_);
  column->addLayout(keys);
  column->addWidget(bye);
  setFixedSize(sizeHint());
}

void ShowCalculator(QWidget* parent) {
  Calculator window(parent);
  window.exec();
}

void Calculator::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::CentreOnScreen(this);
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Calculator::PressOperator(int index) { Show(state_.Operator(QLatin1Char(kOperators[index]))); }

void Calculator::PressPercent() { Show(state_.Percent()); }

// Unlike CE, this key also brings a window that was moved back to the centre.
void Calculator::Cancel() {
  state_.Clear();
  readout_->setText(state_.Display());
  platform::CentreOnScreen(this);
}

void Calculator::Show(CalculatorState::Outcome outcome) {
  // The readout is brought up to date first, so it already shows the new state while a message box
  // is open.
  readout_->setText(state_.Display());
  if (outcome == CalculatorState::Outcome::DivisionByZero)
    platform::MessageBox(QStringLiteral("Division durch Null ist nicht möglich"), QStringLiteral("Rechner"),
                         platform::MsgIcon::Exclamation);
  else if (outcome == CalculatorState::Outcome::Overflow)
    platform::MessageBox(QStringLiteral("Das Ergebnis ist zu groß für den Rechner."), QStringLiteral("Rechner"),
                         platform::MsgIcon::Exclamation);
}

void Calculator::CopyToClipboard() {
  const QString number = state_.ClipboardNumber();
  QGuiApplication::clipboard()->setText(number);
  platform::MessageBox(QStringLiteral("Die Zahl ") + number + QStringLiteral(" ist jetzt in der Zwischenablage."),
                       QStringLiteral("Taschenrechner"), platform::MsgIcon::Exclamation);
}

bool Calculator::HandleKey(QKeyEvent* event) {
  // The focus moves to the key's button first, as if the user had pressed it.
  const auto press = [](QPushButton* button) {
    button->setFocus();
    button->click();
    return true;
  };
  switch (event->key()) {
    case Qt::Key_Escape:
      reject();
      return true;
    case Qt::Key_Backspace:
      return press(cancelEntry_);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return press(operator_[kEquals]);
    default:
      break;
  }
  // Keys without a text, such as the arrows or Shift alone, end here and stay with Qt's own
  // handling.
  const QString text = event->text();
  if (text.size() != 1) return false;
  const QChar key = text.front();
  // isDigit() also accepts digits of other scripts; the limit of 128 keeps the index within 0 to
  // 9. For '7' it is 55 - 48 = 7.
  if (key.isDigit() && key.unicode() < 128) return press(number_[key.unicode() - '0']);
  switch (key.unicode()) {
    case 'C':
    case 'c':
      return press(cancel_);
    case '=':
      return press(operator_[kEquals]);
    case '+':
      return press(operator_[1]);
    case '*':
      return press(operator_[2]);
    case '-':
      return press(operator_[3]);
    case '/':
      return press(operator_[0]);
    case '%':
      return press(percent_);
    case ',':
    case '.':
      // The point of a number pad enters the decimal comma as well.
      return press(decimal_);
    default:
      return false;
  }
}

bool Calculator::eventFilter(QObject* watched, QEvent* event) {
  // True stops the key here. False lets it go on to the widget that has the focus, so Space still
  // presses a button and Tab still moves on.
  if (event->type() == QEvent::KeyPress) return HandleKey(static_cast<QKeyEvent*>(event));
  if (watched == readout_ && event->type() == QEvent::MouseButtonDblClick) {
    CopyToClipboard();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Calculator::keyPressEvent(QKeyEvent* event) {
  // Serves keys that reach the dialog itself, not a filtered child.
  if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

}  // namespace werkbank::utilities
