#pragma once

#include <QList>
#include <QString>
#include <QTextFormat>
#include <ostream>

class QTextCursor;
class QTextDocument;

namespace werkbank::wordproc {

// A merge field is a run of characters that carry a field number in their format; the
// document format keeps the number with the text, and filling a field replaces the run.
inline constexpr int kFieldNumber = QTextFormat::UserProperty + 0x100;
inline constexpr int kFieldOptions = QTextFormat::UserProperty + 0x101;

// The date field that opening a document and the field dialog set to today.
inline constexpr int kDateField = 140;

// Inserts a field at the cursor, showing the text.
void InsertField(QTextCursor& cursor, const QString& text, int options, int number);

// The format with the field's marks taken off.
QTextCharFormat WithoutField(QTextCharFormat format);

// Every field of that number now shows the text; the number of fields changed.
int SetFieldText(QTextDocument& document, const QString& text, int number);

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

}  // namespace werkbank::wordproc
