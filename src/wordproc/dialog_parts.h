#pragma once

#include "platform/ui/widget_helpers.h"

class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QEvent;
class QKeyEvent;
class QString;
class QWidget;

// Small pieces the word processor's dialogs share.
namespace werkbank::wordproc {

// Centred across, and 210 twips above the middle of the screen, as the dialogs load.
void PlaceAboveCentre(QWidget* window);

using platform::WideEnoughForTitle;

// The dialogs take the hourglass away when they become active.
void NormalPointerWhenActive(QWidget* dialog, QEvent* event);

bool IsEnter(const QKeyEvent* key);

// A length field in centimetres, named and announced as `name`.
QDoubleSpinBox* Centimetres(const QString& name, double value, double maximum, QWidget* parent);

// The buttons "O.K." and "Abbrechen", accepting and rejecting the dialog.
QDialogButtonBox* OkCancel(QDialog* dialog);

}  // namespace werkbank::wordproc
