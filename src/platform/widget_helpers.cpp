/*
 * Makes buttons and labels that can be found by object name, and lays widgets out in a centred
 * row.
 */
#include "platform/widget_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace werkbank::platform {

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

QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing) {
  auto* row = new QHBoxLayout;
  // This stretch and the equal one at the end share the spare width, which keeps the widgets in
  // the middle.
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

}  // namespace werkbank::platform
