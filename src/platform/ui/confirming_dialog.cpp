/*
 * Guards a dialog's input by comparing two snapshots of its fields. showEvent takes the first;
 * reject, which QDialog runs for Escape, has InputChanged compare it with the present state and
 * asks only when they differ. Yes leads to the derived dialog's Confirm, No to Drop, and any other
 * answer leaves the dialog open.
 */
#include "platform/ui/confirming_dialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/dialogs.h"

namespace werkbank::platform {

QStringList InputState(const QWidget& window) {
  QStringList state;
  // The search goes through all levels, so the line edit inside a spin box gives an entry of its
  // own. A field added or removed later also makes two states differ.
  for (const QWidget* field : window.findChildren<QWidget*>()) {
    QString value;
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
      value = line->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(field); button && button->isCheckable())
      value = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (const auto* combo = qobject_cast<const QComboBox*>(field))
      value = combo->currentText();
    else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field))
      value = spin->text();
    else if (const auto* text = qobject_cast<const QTextEdit*>(field))
      value = text->toPlainText();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field))
      value = plain->toPlainText();
    else
      continue;
    state << field->objectName() + u'=' + value;
  }
  return state;
}

void ConfirmingDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Values filled in before this point count as unchanged; what a derived showEvent sets after
  // calling this one counts as a change.
  shown_ = InputState(*this);
}

void ConfirmingDialog::reject() {
  // Drop calls QDialog::reject directly; going through this override again would ask again.
  if (!InputChanged()) return Drop();
  const MsgResult answer = MessageBox(QStringLiteral("Ihre Änderungen sind noch nicht übernommen. Jetzt übernehmen?"),
                                      windowTitle(), MsgIcon::Question, MsgButtons::YesNoCancel);
  if (answer == MsgResult::Yes) return Confirm();
  if (answer == MsgResult::No) Drop();
}

}  // namespace werkbank::platform
