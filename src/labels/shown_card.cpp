/*
 * Finds the visible address window by its object name, reads its input fields into a card, and
 * replaces the sample card's code with that card's.
 */
#include "labels/shown_card.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace werkbank::labels {

std::optional<addressbook::AddressCard> ShownCard() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() != QLatin1String("Adress") || !window->isVisible()) continue;
    addressbook::AddressCard card;
    for (int k = 0; k < addressbook::kFieldCount; ++k) {
      // Field 0 is read from "Text1"; a field without such an input keeps its default value.
      const auto* field = window->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(k + 1));
      if (field) card.fields[k] = field->text();
    }
    return card;
  }
  return std::nullopt;
}

AddressFieldValues DesignerFieldValues() {
  AddressFieldValues values = SampleFieldValues();
  if (const auto card = ShownCard()) values.cardCode = CardCode(*card);
  return values;
}

}  // namespace werkbank::labels
