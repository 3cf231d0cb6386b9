#include "wordproc/merge_fields.h"

#include <QDate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace werkbank::wordproc {

namespace {

// A field always keeps at least one character to carry its number: an empty one shows this.
constexpr QChar kEmptyField(0x200B);

struct Run {
  int start = 0;
  int end = 0;
  int number = 0;
  int options = 0;
  QTextCharFormat format;
};

// Neighbouring fragments of one field number are one field.
QList<Run> Runs(const QTextDocument& document) {
  QList<Run> runs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    bool open = false;  // a field never goes on past the end of its paragraph
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (!fragment.isValid() || !format.hasProperty(kFieldNumber)) {
        open = false;
        continue;
      }
      const int number = format.intProperty(kFieldNumber);
      if (open && runs.last().number == number && runs.last().end == fragment.position()) {
        runs.last().end = fragment.position() + fragment.length();
      } else {
        runs.append({fragment.position(), fragment.position() + fragment.length(), number,
                     format.intProperty(kFieldOptions), format});
      }
      open = true;
    }
  }
  return runs;
}

QString Shown(const QString& text) { return text.isEmpty() ? QString(kEmptyField) : text; }

}  // namespace

void InsertField(QTextCursor& cursor, const QString& text, int options, int number) {
  const QTextCharFormat plain = WithoutField(cursor.charFormat());
  QTextCharFormat format = plain;
  format.setProperty(kFieldNumber, number);
  format.setProperty(kFieldOptions, options);
  cursor.insertText(Shown(text), format);
  // What is typed next is text again, not more of the field.
  cursor.setCharFormat(plain);
}

QTextCharFormat WithoutField(QTextCharFormat format) {
  format.clearProperty(kFieldNumber);
  format.clearProperty(kFieldOptions);
  return format;
}

int SetFieldText(QTextDocument& document, const QString& text, int number) {
  QList<Run> runs = Runs(document);
  runs.removeIf([number](const Run& run) { return run.number != number; });
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  // From the end backwards, so that the positions of the runs before stay right.
  std::for_each(runs.rbegin(), runs.rend(), [&](const Run& run) {
    cursor.setPosition(run.start);
    cursor.setPosition(run.end, QTextCursor::KeepAnchor);
    cursor.insertText(Shown(text), run.format);
  });
  cursor.endEditBlock();
  return int(runs.size());
}

QList<FieldRun> Fields(const QTextDocument& document) {
  QList<FieldRun> fields;
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  for (const Run& run : Runs(document)) {
    cursor.setPosition(run.start);
    cursor.setPosition(run.end, QTextCursor::KeepAnchor);
    fields.append({run.number, run.options, cursor.selectedText().remove(kEmptyField)});
  }
  return fields;
}

QList<FieldEntry> FieldEntries() {
  QList<FieldEntry> entries = {{QStringLiteral("Anrede"), 130},         {QStringLiteral("Name"), 131},
                               {QStringLiteral("Zusatz"), 132},         {QStringLiteral("Strasse"), 126},
                               {QStringLiteral("PLZ + ORT"), 134},      {QStringLiteral("Datum"), kDateField},
                               {QStringLiteral("Unsere Zeichen"), 133}, {QStringLiteral("Firmen_Standort"), 135},
                               {QStringLiteral("Unterschrift"), 0}};
  // The free fields are numbered by writing n after 4000: Feld 9 is 40009, Feld 10 is 400010.
  for (int n = 1; n <= 25; ++n)
    entries.append({QStringLiteral("Feld %1").arg(n), QStringLiteral("4000%1").arg(n).toInt()});
  return entries;
}

int FieldOptions(bool fixedWidth, bool rightAligned) {
  return 32 + 4 + (fixedWidth ? kFixedWidth : 0) + (rightAligned ? kRightAligned : 0);
}

QString TodayText() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

QList<std::pair<int, QString>> LetterheadValues(const LetterAddress& a, const QString& today) {
  // The card window's boxes may carry trailing blanks from the fixed-width record.
  const auto trimmed = [](const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    return text.left(end);
  };
  const QString vorname = trimmed(a.vorname);
  const QString name = vorname.isEmpty() ? trimmed(a.name) : vorname + u' ' + trimmed(a.name);
  return {{130, trimmed(a.anrede)},
          {131, name},
          {132, trimmed(a.zusatz)},
          {126, trimmed(a.strasse)},
          {134, trimmed(a.plz) + u' ' + trimmed(a.ort)},
          {kDateField, today}};
}

}  // namespace werkbank::wordproc
