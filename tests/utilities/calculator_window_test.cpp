/*
 * Drives a real calculator window with synthetic clicks and key strokes, then compares the readout
 * text, the focus, the visibility and the reported messages with expected values. Controls are
 * found by object name, so renaming one in the window breaks the tests that use it. Typed input
 * runs through Type and Key to the widget that has the focus at that moment, and a stroke can move
 * the focus before the next one. Where messages matter, a ScriptedDialogs is created ahead of the
 * window and collects them in Shown().
 */
#include "utilities/calculator_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

using werkbank::platform::MsgIcon;
using werkbank::platform::ScriptedDialogs;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::utilities::Calculator;

namespace {

// The raw label text, so expected values carry the display's own marks: an entry of 12 reads
// "12,", a computed 12 reads "12", and an untouched window reads "0.".
QString Readout(const Calculator& window) { return Control<QLabel>(window, "Readout")->text(); }

// A key stroke as the keyboard delivers it: to the control that has the focus.
void Key(Calculator& window, Qt::Key key, const QString& text = {}) {
  // Looked up again for each stroke, because the previous one may have moved the focus. Before a
  // child has the focus there is no focus widget, and the window itself takes the key.
  QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  QTest::sendKeyEvent(QTest::Click, target, key, text, Qt::NoModifier);
}

// Sends characters by their text with an unknown key code, so the window has to recognise them by
// text. Real key codes come from direct calls of Key.
void Type(Calculator& window, const QString& text) {
  for (QChar c : text) Key(window, Qt::Key_unknown, QString(c));
}

TEST(Calculator, ShowsItsControlsWithTheirCaptions) {
  Calculator window;
  EXPECT_EQ(window.objectName(), "Calculator");
  EXPECT_EQ(window.windowTitle(), "Taschen-Rechner");
  EXPECT_EQ(Readout(window), "0.");
  const struct {
    const char* name;
    const char* caption;
  } controls[] = {{"Number0", "0"},   {"Number9", "9"},      {"Operator0", "/"}, {"Operator1", "+"},
                  {"Operator2", "X"}, {"Operator3", "-"},    {"Operator4", "="}, {"Decimal", ","},
                  {"Percent", "%"},   {"CancelEntry", "CE"}, {"Cancel", "C"},    {"Command3d1", "&Tschüß"}};
  for (const auto& c : controls) {
    auto* button = Control<QPushButton>(window, c.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), c.caption) << c.name;
  }
}

TEST(Calculator, ComputesWithTheMouse) {
  ScriptedDialogs dialogs;
  Calculator window;
  // Presses 2 X - 3 =. A minus straight after another operator is the sign of the next number, so
  // this is 2 times -3.
  for (const char* name : {"Number2", "Operator2", "Operator3", "Number3", "Operator4"})
    Click(Control<QPushButton>(window, name));
  EXPECT_EQ(Readout(window), "-6");
  // Nothing is cleared in between: the first digit after "=" starts a new entry. 1,5 + 5 % shows
  // the share itself, 5 % of 1,5 = 0,075, and not the sum.
  for (const char* name : {"Number1", "Decimal", "Number5", "Operator1", "Number5", "Percent"})
    Click(Control<QPushButton>(window, name));
  EXPECT_EQ(Readout(window), "0,075");
  EXPECT_TRUE(dialogs.Shown().empty());
}

// Every key of the keyboard and where the focus is afterwards: on the button of that key.
TEST(Calculator, TheKeyboardWorksTheButtons) {
  // A pending operator leaves the first number on display, so 7 and + still read "7,". Percent
  // after 200+10 gives 10 % of 200 = 20. A typed point works as the decimal comma.
  const struct {
    const char* typed;  // the keys before the last one
    Qt::Key key;
    const char* text;
    const char* display;
    const char* focus;
  } cases[] = {
      {"", Qt::Key_7, "7", "7,", "Number7"},
      {"4", Qt::Key_0, "0", "40,", "Number0"},
      {"7+5", Qt::Key_Equal, "=", "12", "Operator4"},
      {"7+5", Qt::Key_Return, "\r", "12", "Operator4"},
      {"7+5", Qt::Key_Enter, "\r", "12", "Operator4"},
      {"7", Qt::Key_Plus, "+", "7,", "Operator1"},
      {"6*7", Qt::Key_Equal, "=", "42", "Operator4"},
      {"6", Qt::Key_Asterisk, "*", "6,", "Operator2"},
      {"9-4", Qt::Key_Equal, "=", "5", "Operator4"},
      {"", Qt::Key_Minus, "-", "-0.", "Operator3"},
      {"9", Qt::Key_Slash, "/", "9,", "Operator0"},
      {"200+10", Qt::Key_Percent, "%", "20", "Percent"},
      {"12", Qt::Key_Backspace, "\b", "0,", "CancelEntry"},
      {"7+3", Qt::Key_C, "c", "0,", "Cancel"},
      {"7+3", Qt::Key_C, "C", "0,", "Cancel"},
      {"1", Qt::Key_Comma, ",", "1,", "Decimal"},
      {"1.", Qt::Key_5, "5", "1,5", "Number5"},
      {"1,", Qt::Key_2, "2", "1,2", "Number2"},
      {"12", Qt::Key_X, "x", "12,", "Number2"},  // other keys do nothing
      {"12", Qt::Key_A, "a", "12,", "Number2"},
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    Calculator window;
    window.show();
    Type(window, QString::fromUtf8(c.typed));
    Key(window, c.key, QString::fromUtf8(c.text));
    EXPECT_EQ(Readout(window).toStdString(), c.display) << c.typed << " " << c.text;
    ASSERT_NE(window.focusWidget(), nullptr) << c.typed << " " << c.text;
    EXPECT_EQ(window.focusWidget()->objectName().toStdString(), c.focus) << c.typed << " " << c.text;
    EXPECT_TRUE(window.isVisible()) << c.typed << " " << c.text;
  }
}

// An entry holds no more digits than the display shows whole, however many are typed.
TEST(Calculator, AnEntryStopsWhereTheDisplayEnds) {
  ScriptedDialogs dialogs;
  Calculator window;
  window.show();
  // The sign takes no digit place: of 40 nines, 15 remain behind the minus.
  Type(window, QStringLiteral("-") + QString(40, QLatin1Char('9')));
  EXPECT_EQ(Readout(window), QStringLiteral("-") + QString(15, QLatin1Char('9')) + QStringLiteral(","));
  // The zero before the comma counts as a digit, so 14 decimals fit: 1 + 14 = 15.
  Type(window, QStringLiteral("+0,") + QString(40, QLatin1Char('1')));
  EXPECT_EQ(Readout(window), QStringLiteral("0,") + QString(14, QLatin1Char('1')));
  const auto* readout = Control<QLabel>(window, "Readout");
  // Ties the digit limit to the label's font: sign, 15 digits and comma together must fit its
  // inner width.
  const QString widest = QStringLiteral("-") + QString(15, QLatin1Char('8')) + QStringLiteral(",");
  EXPECT_LE(readout->fontMetrics().horizontalAdvance(widest), readout->contentsRect().width());
}

TEST(Calculator, EscapeClosesTheWindow) {
  Calculator window;
  window.show();
  Type(window, QStringLiteral("12"));
  Key(window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

TEST(Calculator, DivisionByZeroIsReportedAndTheFirstNumberShown) {
  ScriptedDialogs dialogs;
  Calculator window;
  window.show();
  // After the message the calculator falls back to the first operand, shown as an entry again.
  Type(window, QStringLiteral("1/0="));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Division durch Null ist nicht möglich");
  EXPECT_EQ(dialogs.Shown()[0].title, "Rechner");
  EXPECT_EQ(dialogs.Shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(Readout(window), "1,");
}

TEST(Calculator, ADoubleClickPutsTheNumberOnTheClipboard) {
  const struct {
    const char* typed;
    const char* number;
  } cases[] = {{"", "0"}, {"12", "12"}, {"1,5", "1,5"}, {"1/3=", "0,333333333333333"}, {"2*-3=", "-6"}};
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    Calculator window;
    window.show();
    // The clipboard is shared by the whole process. Without clearing it, text left by an earlier
    // row could satisfy this one.
    QGuiApplication::clipboard()->clear();
    Type(window, QString::fromUtf8(c.typed));
    // The copied number lacks the readout's closing mark: "12," is copied as "12" and the initial
    // "0." as "0".
    QTest::mouseDClick(Control<QLabel>(window, "Readout"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.number) << c.typed;
    ASSERT_EQ(dialogs.Shown().size(), 1u) << c.typed;
    EXPECT_EQ(dialogs.Shown()[0].text, QStringLiteral("Die Zahl %1 ist jetzt in der Zwischenablage.").arg(c.number));
    EXPECT_EQ(dialogs.Shown()[0].title, "Taschenrechner");
    EXPECT_EQ(dialogs.Shown()[0].icon, MsgIcon::Exclamation);
  }
}

TEST(Calculator, TschuessClosesTheWindow) {
  Calculator window;
  window.show();
  Click(Control<QPushButton>(window, "Command3d1"));
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
