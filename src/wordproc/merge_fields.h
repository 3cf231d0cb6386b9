#pragma once

#include <QList>
#include <QString>
#include <QTextFormat>
#include <ostream>
#include <utility>

class QTextCursor;
class QTextDocument;

namespace werkbank::wordproc {

// A merge field is a run of characters that carry a field number in their format; the
// document format keeps the number with the text, and filling a field replaces the run.
inline constexpr int kFieldNumber = QTextFormat::UserProperty + 0x100;
inline constexpr int kFieldOptions = QTextFormat::UserProperty + 0x101;

// The date field that opening a document and the field dialog set to today.
inline constexpr int kDateField = 140;

// What a new field shows until it is filled; a field of fixed width is as wide as this in
// its font, whatever it shows.
inline constexpr int kPlaceholderBlanks = 50;
QString FieldPlaceholder();

// A field of fixed width ends (left aligned) or starts (right aligned) with one object
// character of this type, the padding, which the layout makes as wide as the placeholder is
// wider than the field's text, measured on the device the document is laid out on; so the
// screen, the preview and the printed page agree. The padding is part of the field's run
// but never saved: reading a document puts it back.
inline constexpr int kFieldPadding = QTextFormat::UserObject + 1;
bool IsFieldPadding(const QTextFormat& format);
// Lets the document's layout size the paddings; every document that is laid out needs it.
void RegisterFieldPadding(QTextDocument& document);
// Gives every fixed-width field that lacks it its padding (after reading a document).
void PadFields(QTextDocument& document);
// Takes every padding out (for a copy that leaves the program).
void RemoveFieldPaddings(QTextDocument& document);

// Inserts a field at the cursor, showing the text.
void InsertField(QTextCursor& cursor, const QString& text, int options, int number);

// The format with the field's marks (and its padding's) taken off.
QTextCharFormat WithoutField(QTextCharFormat format);

// Every field of that number now shows the text; the number of fields changed.
int SetFieldText(QTextDocument& document, const QString& text, int number);

// Leaves out every paragraph that holds fields, all of them showing nothing (or blanks), and
// nothing else but blanks: a letterhead filled from a card without "Zusatz" shows its
// address without a gap. A paragraph that is the only one of its table cell or document stays;
// the paragraph after a removed first one keeps its own format. The number left out.
int CloseUpEmptyFieldParagraphs(QTextDocument& document);

struct FieldRun {
  int number = 0;
  int options = 0;
  QString text;
  bool operator==(const FieldRun&) const = default;
  friend void PrintTo(const FieldRun& f, std::ostream* out) {
    *out << f.number << "/" << f.options << " \"" << f.text.toStdString() << "\"";
  }
};
// The fields of the document in the order of the text.
QList<FieldRun> Fields(const QTextDocument& document);

// What the field dialog offers, in its order: the entry's text and the field's number.
struct FieldEntry {
  QString text;
  int number = 0;
};
QList<FieldEntry> FieldEntries();

// The options a field is inserted with: 32 and 4 always, 128 for a fixed width, 1 for
// right alignment.
int FieldOptions(bool fixedWidth, bool rightAligned);
inline constexpr int kFixedWidth = 128;
inline constexpr int kRightAligned = 1;

// Today as the date field shows it, "dd.mm.yyyy".
QString TodayText();

// The address a letterhead is filled from, as the card window shows it.
struct LetterAddress {
  QString anrede;
  QString vorname;
  QString name;
  QString zusatz;
  QString strasse;
  QString plz;
  QString ort;
};
// The field numbers and texts a letterhead is filled with, in the order they are set:
// salutation, name, addition, street, postcode and town, date.
QList<std::pair<int, QString>> LetterheadValues(const LetterAddress& address, const QString& today);

}  // namespace werkbank::wordproc
