#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "addressbook/address_card.h"

namespace werkbank::labels {

// The live cards of a card file in the order of its index list, for printing one label a
// card; with a text, only the cards whose index contains it (letter case aside). Nothing
// when the file cannot be read (`error` says why, for platform::FileErrorText).
std::optional<QList<addressbook::AddressCard>> CardsForLabels(const QString& cardFilePath, const QString& containing,
                                                              int& error);

}  // namespace werkbank::labels
