/*
 * Makes named controls and button rows for windows, and settles how controls are announced to a
 * screen reader. A role that differs from the widget's own travels as a dynamic property:
 * AnnounceRole stores it, and RoleFactory, which Qt asks when it first needs an object's
 * accessible interface, reads it back and makes a RoleButton or a plain QAccessibleWidget. The
 * title functions estimate a title bar's width and raise a window's minimum to it.
 */
#include "platform/ui/widget_helpers.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace werkbank::platform {
namespace {

// The role a control plays, where it differs from what its widget is.
constexpr char kRoleProperty[] = "werkbankAccessibleRole";

// A button in another role still tells what a button tells: its caption, whether it can be
// and is pressed in, and how to press it. A tool button that stays pressed is otherwise
// announced as a check box.
class RoleButton : public QAccessibleWidget {
 public:
  RoleButton(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text kind) const override {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) text = WithoutMnemonic(Button()->text());
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = Button()->isCheckable();
    state.checked = Button()->isChecked();
    state.pressed = Button()->isDown();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names = {QAccessibleActionInterface::pressAction()};
    if (Button()->isCheckable()) names << QAccessibleActionInterface::toggleAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    // Both actions go through click(), so they set off the same signals as the mouse, and a
    // disabled button ignores them.
    if (action == QAccessibleActionInterface::pressAction() || action == QAccessibleActionInterface::toggleAction())
      Button()->click();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
  static QString WithoutMnemonic(QString caption) {
    // After a removal the next character slides into place i and ++i passes over it: "&Ja" becomes
    // "Ja", "A&&B" becomes "A&B".
    for (qsizetype i = 0; i < caption.size(); ++i)
      if (caption[i] == u'&') caption.remove(i, 1);  // "&&" keeps one
    return caption;
  }
};

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
  // Null lets Qt go on looking elsewhere, so controls without a stored role keep their usual
  // interface.
  if (!role.isValid()) return nullptr;
  const auto kind = static_cast<QAccessible::Role>(role.toInt());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return new RoleButton(button, kind);
  return new QAccessibleWidget(widget, kind);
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
  // Setting the name notifies accessibility, which may create and cache the interface; a role
  // stored after that would come too late.
  AnnounceRole(control, role);
  control->setAccessibleName(name);
}

void AnnounceRole(QWidget* control, QAccessible::Role role) {
  // The static installs the factory once, however many controls are marked; the comma supplies a
  // value, as installFactory returns none.
  static const bool installed = (QAccessible::installFactory(RoleFactory), true);
  Q_UNUSED(installed);
  control->setProperty(kRoleProperty, static_cast<int>(role));
}

// The row has no parent yet: the caller must put it into a widget or another layout.
QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  bool first = true;
  for (QWidget* widget : widgets) {
    if (!first && spacing >= 0) row->addSpacing(spacing);
    row->addWidget(widget);
    first = false;
  }
  row->addStretch(1);
  return row;
}

int TitleBarWidth(const QWidget& window) {
  QFont title = window.font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.5);
  const QFontMetrics metrics(title);
  // Four cells of line height plus 8 pixels leave room for icon and buttons: a height of 22 adds
  // 120.
  return metrics.horizontalAdvance(window.windowTitle()) + 4 * (metrics.height() + 8);
}

void WideEnoughForTitle(QWidget* window) {
  // Measures the title as it is now, so set it first; a larger minimum stays.
  if (const int wanted = TitleBarWidth(*window); window->minimumWidth() < wanted) window->setMinimumWidth(wanted);
}

}  // namespace werkbank::platform
