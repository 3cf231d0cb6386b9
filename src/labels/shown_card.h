#pragma once

#include <optional>

#include "addressbook/address_card.h"
#include "labels/label_drawing.h"

namespace werkbank::labels {

// The card the address window shows at this moment, read from its fields as label printing
// takes it; none while the window is closed.
std::optional<addressbook::AddressCard> ShownCard();

// What the designer shows: the names of the fields, and in a QR code the shown card, or the
// sample card while the address window is closed.
AddressFieldValues DesignerFieldValues();

}  // namespace werkbank::labels
