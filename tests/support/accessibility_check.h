#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace werkbank::testing {

// The controls of a window that a screen reader could not name: every control the user
// works with and every picture needs a name in the accessibility tree. Each entry gives the
// control's object name and role.
inline QStringList UnnamedControls(QWidget& window) {
  static const QList<QAccessible::Role> kMustBeNamed = {
      QAccessible::Button,   QAccessible::CheckBox,   QAccessible::RadioButton,    QAccessible::EditableText,
      QAccessible::ComboBox, QAccessible::List,       QAccessible::ListItem,       QAccessible::SpinBox,
      QAccessible::Slider,   QAccessible::Graphic,    QAccessible::Cell,           QAccessible::PageTab,
      QAccessible::Table,    QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::ScrollBar,
      QAccessible::Grip,     QAccessible::Canvas,
  };
  QStringList unnamed;
  const auto walk = [&](auto&& self, QAccessibleInterface* node) -> void {
    if (!node || node->state().invisible) return;
    if (kMustBeNamed.contains(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << QStringLiteral("%1 (role %2)")
                     .arg(node->object() ? node->object()->objectName() : QStringLiteral("?"))
                     .arg(static_cast<int>(node->role()));
    for (int i = 0; i < node->childCount(); ++i) self(self, node->child(i));
  };
  walk(walk, QAccessible::queryAccessibleInterface(&window));
  return unnamed;
}

// The controls of a window that a screen reader announces as something they are not: a
// "check box" or "option button" that is no box to tick or option to choose (a tool
// button that stays pressed in is a button that can be pressed in), or a control announced
// for the user to work that the keyboard cannot reach. Each entry gives the object name and
// what is wrong.
inline QStringList MisleadingControls(QWidget& window) {
  // Cells are not in it: a table's cells are gone through with the arrows, and an empty one
  // is no control at all.
  static const QList<QAccessible::Role> kWorked = {
      QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::EditableText,
      QAccessible::ComboBox, QAccessible::SpinBox,  QAccessible::Slider,      QAccessible::Grip,
      QAccessible::Canvas,   QAccessible::PageTab,
  };
  QStringList misleading;
  const auto walk = [&](auto&& self, QAccessibleInterface* node) -> void {
    if (!node || node->state().invisible) return;
    auto* widget = qobject_cast<QWidget*>(node->object());
    const QString name = !widget                          ? QStringLiteral("?")
                         : widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) +
                                                                u' ' + node->text(QAccessible::Name)
                                                          : widget->objectName();
    const QAccessible::Role role = node->role();
    if (widget && role == QAccessible::CheckBox && !qobject_cast<QCheckBox*>(widget))
      misleading << name + QStringLiteral(": a check box that is none");
    if (widget && role == QAccessible::RadioButton && !qobject_cast<QRadioButton*>(widget))
      misleading << name + QStringLiteral(": an option button that is none");
    // A control the keyboard cannot reach, unless another control it stands for takes the
    // keys (a field's proxy) or it is disabled or only shows (read only).
    // Resizing a window by keyboard is the window manager's, not its size grip's.
    if (widget && kWorked.contains(role) && !node->state().focusable && !node->state().disabled &&
        !node->state().readOnly && !widget->focusProxy() && !widget->inherits("QSizeGrip"))
      misleading << name + QStringLiteral(": announced to be worked, but the keyboard cannot reach it");
    for (int i = 0; i < node->childCount(); ++i) self(self, node->child(i));
  };
  walk(walk, QAccessible::queryAccessibleInterface(&window));
  return misleading;
}

// The name and role a screen reader gets for one control.
inline QString AccessibleName(QWidget* control) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
  return node ? node->text(QAccessible::Name) : QString();
}
inline QAccessible::Role AccessibleRole(QWidget* control) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
  return node ? node->role() : QAccessible::NoRole;
}

}  // namespace werkbank::testing
