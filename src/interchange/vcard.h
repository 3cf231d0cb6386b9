#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace werkbank::interchange {

// One property of a vCard as read: its lines unfolded, quoted-printable and the character
// set undone. The value still holds its backslash escapes, because only the property
// knows whether ";" separates components in it.
struct VCardProperty {
  QByteArray name;      // upper case, without a group
  QStringList types;    // the TYPE values, upper case
  QString value;        // escaped
  bool binary = false;  // inline binary data (a photo, a sound): not read
};

struct VCard {
  QList<VCardProperty> properties;
  // The first property of that name, or nullptr.
  const VCardProperty* First(QByteArrayView name) const;
  QList<const VCardProperty*> All(QByteArrayView name) const;
};

// The vCards of a file of version 2.1, 3.0 or 4.0. What could not be read as it was
// (a card without its END, an unknown character set) is named in German in `problems`; a
// card without its END is left out, since its last lines may be missing.
struct VCardFile {
  QList<VCard> cards;
  QStringList problems;
  bool readable = false;  // false: not a single vCard begins in the file
};
// With `take`, each card is handed over as soon as it is read instead of being kept in
// `cards`, so that a file of very many cards never has them all in memory at once.
VCardFile ParseVCards(QByteArrayView bytes, const std::function<void(VCard&& card)>& take = nullptr);

// The lines of a vCard or vCalendar 1.0 file as plain UTF-8 lines with CRLF: unfolded,
// quoted-printable decoded and converted from their character sets, their ENCODING and
// CHARSET parameters dropped, and lines of inline binary data (BASE64) left out. Other
// readers (libical's of vCalendar 1.0) are given this rather than the file: their own
// decoding of these forms does not end on some damaged files.
QByteArray PlainLines(QByteArrayView bytes);

// The text of an escaped value ("\n" a line break, "\," a comma, ...).
QString VCardText(QStringView value);
// The components of a structured value (N, ADR), each unescaped; as many as there are.
QStringList VCardComponents(QStringView value);

// A text escaped as a vCard value or component.
QString EscapeVCardText(QStringView text);

// vCard lines as a file wants them: UTF-8, CRLF, folded at 75 octets without cutting a
// character in two.
class VCardWriter {
 public:
  // `head` is the name with its parameters; the value is escaped already.
  void Line(QByteArrayView head, QStringView value);
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

}  // namespace werkbank::interchange
