#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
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
      QAccessible::Table,    QAccessible::ButtonMenu, QAccessible::ButtonDropDown,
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
