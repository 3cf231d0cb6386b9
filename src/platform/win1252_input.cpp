#include "platform/win1252_input.h"

#include <QLineEdit>
#include <utility>

#include "platform/dialogs.h"
#include "platform/win1252.h"

namespace werkbank::platform {
namespace {

bool Holds(const QString& text) {
  for (const QChar ch : text)
    if (!Win1252Byte(ch)) return false;
  return true;
}

// Letters with a stroke or without a dot have no decomposition into letter and mark.
constexpr std::pair<char16_t, char16_t> kStrokeFree[] = {
    {u'ł', u'l'}, {u'Ł', u'L'}, {u'đ', u'd'}, {u'Đ', u'D'}, {u'ħ', u'h'},
    {u'Ħ', u'H'}, {u'ı', u'i'}, {u'ŧ', u't'}, {u'Ŧ', u'T'},
};

// The plain letters of one character that Windows-1252 cannot hold: its compatibility
// decomposition without the accents.
std::optional<QString> PlainLetters(QChar ch) {
  for (const auto& [letter, plain] : kStrokeFree)
    if (ch == letter) return QString(QChar(plain));
  if (ch.isSurrogate()) return std::nullopt;
  QString plain;
  for (const QChar part : QString(ch).normalized(QString::NormalizationForm_KD))
    if (part.category() != QChar::Mark_NonSpacing) plain += part;
  if (plain.isEmpty() || !Holds(plain)) return std::nullopt;
  return plain;
}

}  // namespace

std::optional<QString> Win1252Text(const QString& text) {
  if (Holds(text)) return text;
  QString held;
  held.reserve(text.size());
  for (const QChar ch : text) {
    if (Win1252Byte(ch)) {
      held += ch;
      continue;
    }
    const std::optional<QString> plain = PlainLetters(ch);
    if (!plain) return std::nullopt;
    held += *plain;
  }
  return held;
}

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
