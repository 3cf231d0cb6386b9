/*
 * Turns card file messages into message boxes, a failure with the critical icon and a refusal with
 * the exclamation mark; an empty list opens none and gives false.
 */
#include "addressbook/card_file_messages.h"

#include "platform/ui/dialogs.h"

namespace werkbank::addressbook {

bool ShowCardFileMessages(const CardFileMessages& messages) {
  for (const CardFileMessage& message : messages)
    platform::MessageBox(
        message.text, QStringLiteral("Werkbank"),
        message.kind == CardFileMessage::Kind::Failure ? platform::MsgIcon::Critical : platform::MsgIcon::Exclamation,
        platform::MsgButtons::Ok);
  return !messages.isEmpty();
}

}  // namespace werkbank::addressbook
