/*
 * Places the designer's dialogs and makes their number fields.
 */
#include "labels/designer_dialog_parts.h"

#include <QDialog>
#include <QLineEdit>
#include <algorithm>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/twips.h"

namespace werkbank::labels {

void PlaceDialog(QDialog& dialog) {
  dialog.resize(dialog.sizeHint());
  platform::CentreOnScreen(&dialog);
  // The upper limit of the shift is the top edge: a tall dialog on a low screen stays at 0 instead
  // of starting above it.
  dialog.move(dialog.x(), std::max(0, dialog.y() - platform::TwipsToScreenY(210)));
}

QLineEdit* NamedEdit(const QString& name, QWidget* parent, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(width);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

}  // namespace werkbank::labels
