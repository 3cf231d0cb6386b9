#pragma once

#include <QString>
#include <QValidator>
#include <optional>

#include "platform/core/win1252.h"

class QLineEdit;

namespace werkbank::platform {

// The validator of a field that is stored in Windows-1252: what the user sees in the field
// is what the file gets.
class Win1252Validator final : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// Makes the field one that is stored in Windows-1252: characters the file cannot hold are
// typed as their plain letter, or refused with a beep, and so is a paste that holds them.
void AcceptOnlyWin1252(QLineEdit* field);

}  // namespace werkbank::platform
