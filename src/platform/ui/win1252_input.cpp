#include "platform/ui/win1252_input.h"

#include <QLineEdit>

#include "platform/core/win1252.h"
#include "platform/ui/dialogs.h"

namespace werkbank::platform {

QValidator::State Win1252Validator::validate(QString& input, int& position) const {
  const std::optional<QString> held = Win1252Text(input);
  if (!held) return Invalid;
  if (*held != input) {
    // The cursor stays behind what was typed, which may have grown ("ﬁ" is two letters).
    const std::optional<QString> before = Win1252Text(input.left(position));
    position = before ? static_cast<int>(before->size()) : static_cast<int>(held->size());
    input = *held;
  }
  return Acceptable;
}

void AcceptOnlyWin1252(QLineEdit* field) {
  field->setValidator(new Win1252Validator(field));
  QObject::connect(field, &QLineEdit::inputRejected, field, [] { Beep(); });
}

}  // namespace werkbank::platform
