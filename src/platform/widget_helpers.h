#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace werkbank::platform {

// Controls of the suite's windows carry the names of the design as their object names, so
// that tests and readers find every control by it. New windows make their controls here.
QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent);
QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent);

// A row with the widgets in its middle and the given gap between them (the style's gap when
// negative): the button row at the foot of most dialogs.
QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing = -1);

}  // namespace werkbank::platform
