#pragma once

#include <QAccessible>
#include <QString>
#include <Qt>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace werkbank::platform {

// The frames of the suite's windows, so that the window manager offers exactly the
// title-bar buttons a window has. A dialog of fixed size: a title and a close box, nothing
// to minimise or maximise.
inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// A dialog that only its own buttons end: a title and no box at all.
inline constexpr Qt::WindowFlags kDialogFrameWithoutClose = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// A window of fixed size beside the others: it can be minimised and closed.
inline constexpr Qt::WindowFlags kFixedWindowFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                     Qt::WindowCloseButtonHint;

// Controls of the suite's windows carry the names of the design as their object names, so
// that tests and readers find every control by it. New windows make their controls here.
// A button or a label is announced to a screen reader by its caption.
QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent);
QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent);
// A picture, announced as a picture of what it stands for ("Kalender").
QLabel* NamedPicture(const QString& name, const QString& standsFor, QWidget* parent);

// What a screen reader says of a control that has no caption of its own (a field beside
// its caption, an arrow button, a list, a tile): its name and, where the widget's own kind
// would mislead ("a frame"), the role it plays ("a button"). Set before the window shows.
void Announce(QWidget* control, const QString& name);
void Announce(QWidget* control, const QString& name, QAccessible::Role role);
// Only the role, where the widget names itself: a window by its caption, which may change
// while it is open (a plain top-level widget is otherwise a mere "filler"), or a tool button
// that stays pressed in, which is a button that can be pressed in (not a "check box"). A
// button keeps its caption, its pressed state and its press action. The control's class must
// be one of the suite's own with Q_OBJECT (Qt's own classes keep Qt's own announcement), and
// the role is set first: the first thing told about a control fixes how it is announced.
void AnnounceRole(QWidget* control, QAccessible::Role role);

// How wide a window manager's title bar has to be to show the window's title whole, with the
// icon and buttons beside it. The bar's font is the window manager's own, which a program
// cannot ask for: most take a bold one, larger than that of the windows.
int TitleBarWidth(const QWidget& window);
// At least that wide.
void WideEnoughForTitle(QWidget* window);

// A row with the widgets in its middle and the given gap between them (the style's gap when
// negative): the button row at the foot of most dialogs.
QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing = -1);

}  // namespace werkbank::platform
