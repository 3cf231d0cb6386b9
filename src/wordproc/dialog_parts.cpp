/*
 * Places windows, resets the mouse pointer and builds the fields and buttons that the word
 * processor's dialogs have in common. The widgets built here belong to the parent or dialog passed
 * in; the caller only has to lay them out.
 */
#include "wordproc/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::wordproc {

void PlaceAboveCentre(QWidget* window) {
  platform::CentreOnScreen(window);
  // Shifts up from the position just set; the lower bound 0 keeps the title bar on a low screen.
  window->move(window->x(), std::max(0, window->y() - platform::TwipsToScreenY(210)));
}

void NormalPointerWhenActive(QWidget* dialog, QEvent* event) {
  // ActivationChange also arrives when the window loses activation, hence the second test.
  if (event->type() == QEvent::ActivationChange && dialog->isActiveWindow())
    platform::SetMousePointer(platform::MousePointer::Normal);
}

// Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

QDoubleSpinBox* Centimetres(const QString& name, double value, double maximum, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setDecimals(2);
  box->setSingleStep(0.25);
  // Decimals and range come before the value, because setValue rounds and clamps to them: with
  // Qt's default maximum of 99.99, a width of 120 cm would be cut.
  box->setRange(0, maximum);
  box->setSuffix(QStringLiteral(" cm"));
  box->setValue(value);
  platform::Announce(box, name);
  return box;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("&O.K."), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Command2"));
  // DokumentFormatDialog disconnects exactly this signal and slot to check its values first; a
  // lambda here would no longer match that disconnect.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace werkbank::wordproc
