/*
 * Builds named controls and rows, and lets a widget report another accessible role than its class
 * would give. The role travels as a dynamic property: AnnounceRole writes it, and the factory it
 * installs reads it when Qt asks for the widget's interface.
 */
#include "platform/ui/widget_helpers.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace werkbank::platform {
namespace {

// The role a control plays, where it differs from what its widget is.
constexpr char kRoleProperty[] = "werkbankAccessibleRole";

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
  // Null leaves widgets without the property to Qt's other factories and their usual interface.
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* NamedPicture(const QString& name, const QString& standsFor, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(name);
  Announce(picture, standsFor, QAccessible::Graphic);
  return picture;
}

void Announce(QWidget* control, const QString& name) { control->setAccessibleName(name); }

void Announce(QWidget* control, const QString& name, QAccessible::Role role) {
  AnnounceRole(control, role);
  control->setAccessibleName(name);
}

void AnnounceRole(QWidget* control, QAccessible::Role role) {
  // The static's initialiser runs once, so the factory is installed with the first announced role
  // and not again.
  static const bool installed = (QAccessible::installFactory(RoleFactory), true);
  Q_UNUSED(installed);
  control->setProperty(kRoleProperty, static_cast<int>(role));
}

QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing) {
  // The row has no parent yet; the layout or widget the caller puts it into takes ownership.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  bool first = true;
  for (QWidget* widget : widgets) {
    // The gap goes between widgets only: three widgets with spacing 6 get two gaps.
    if (!first && spacing >= 0) row->addSpacing(spacing);
    row->addWidget(widget);
    first = false;
  }
  row->addStretch(1);
  return row;
}

}  // namespace werkbank::platform
