#pragma once

#include "addressbook/card_store.h"

namespace werkbank::addressbook {

// Tells the user what an operation on the card file returned, one message box each, with
// the program's title. True when there was anything to tell.
bool ShowCardFileMessages(const CardFileMessages& messages);

}  // namespace werkbank::addressbook
