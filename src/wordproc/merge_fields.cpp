#include "wordproc/merge_fields.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>
#include <algorithm>
#include <tuple>
#include <vector>

namespace werkbank::wordproc {

namespace {

// A field always keeps at least one character to carry its number: an empty one shows this.
constexpr QChar kEmptyField(0x200B);

struct Run {
  int start = 0;
  int end = 0;
  int number = 0;
  int options = 0;
  QTextCharFormat format;          // of its text, without the padding's object type
  QList<QTextFragment> fragments;  // its text; the padding is not among them. A padding
                                   // that lost its text (typed or deleted between) is no field
  bool padded = false;
};

// Neighbouring fragments of one field number in a paragraph are one field; a field never
// goes on past the end of its paragraph.
QList<Run> BlockRuns(const QTextBlock& block) {
  QList<Run> runs;
  bool open = false;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    if (!fragment.isValid() || !format.hasProperty(kFieldNumber)) {
      open = false;
      continue;
    }
    const int number = format.intProperty(kFieldNumber);
    const int end = fragment.position() + fragment.length();
    if (open && runs.last().number == number && runs.last().end == fragment.position()) {
      runs.last().end = end;
    } else {
      runs.append({fragment.position(), end, number, format.intProperty(kFieldOptions), {}, {}, false});
    }
    Run& run = runs.last();
    if (IsFieldPadding(format)) {
      run.padded = true;
    } else {
      if (run.fragments.isEmpty()) run.format = format;
      run.fragments.append(fragment);
    }
    open = true;
  }
  return runs;
}

QList<Run> Runs(const QTextDocument& document) {
  QList<Run> runs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) runs.append(BlockRuns(block));
  return runs;
}

bool Fixed(int options) { return (options & kFixedWidth) != 0; }
bool RightAligned(int options) { return (options & kRightAligned) != 0; }

QTextCharFormat Padding(QTextCharFormat format) {
  format.setObjectType(kFieldPadding);
  return format;
}

QString Shown(const QString& text) { return text.isEmpty() ? QString(kEmptyField) : text; }

// Writes the field over the cursor's selection: its text and, when it is of fixed width, the
// padding on the side away from its alignment.
void WriteField(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
  const int options = format.intProperty(kFieldOptions);
  const QString padding(QChar::ObjectReplacementCharacter);
  if (Fixed(options) && RightAligned(options)) cursor.insertText(padding, Padding(format));
  cursor.insertText(Shown(text), format);
  if (Fixed(options) && !RightAligned(options)) cursor.insertText(padding, Padding(format));
}

QFontMetricsF Metrics(const QTextDocument& document, const QTextFormat& format) {
  const QFont font = format.toCharFormat().font().resolve(document.defaultFont());
  QPaintDevice* device = document.documentLayout()->paintDevice();
  return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// Sizes the paddings: what the placeholder is wider than the field's text, in the fonts and
// on the device of the layout. The padding is drawn as nothing.
class PaddingLayout : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  explicit PaddingLayout(QObject* parent) : QObject(parent) {}

  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override {
    const QFontMetricsF placeholder = Metrics(*document, format);
    const std::vector<Measured>& fields = Measure(*document, document->findBlock(position));
    const auto field = std::upper_bound(fields.begin(), fields.end(), position,
                                        [](int at, const Measured& f) { return at < f.start; });
    const double text = field != fields.begin() && position < std::prev(field)->end ? std::prev(field)->width : 0;
    // Standing on the baseline no higher than the text, it leaves the line's height alone.
    return {std::max(0.0, placeholder.horizontalAdvance(FieldPlaceholder()) - text), placeholder.ascent()};
  }

  void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}

 private:
  struct Measured {
    int start = 0;
    int end = 0;
    double width = 0;  // of the field's text
  };

  // The fields of the paragraph with the widths of their texts, kept while the paragraph, the
  // document and its device stay as they are: every padding of a paragraph asks, and a
  // paragraph of very many fields must not be measured once for each.
  const std::vector<Measured>& Measure(const QTextDocument& document, const QTextBlock& block) {
    const QPaintDevice* device = document.documentLayout()->paintDevice();
    if (block.position() == block_ && document.revision() == revision_ && device == device_ &&
        document.defaultFont() == font_)
      return measured_;
    block_ = block.position(), revision_ = document.revision(), device_ = device, font_ = document.defaultFont();
    measured_.clear();
    for (const Run& run : BlockRuns(block)) {
      double width = 0;
      for (const QTextFragment& fragment : run.fragments)
        width += Metrics(document, fragment.charFormat()).horizontalAdvance(fragment.text());
      measured_.push_back({run.start, run.end, width});
    }
    return measured_;
  }

  int block_ = -1;
  int revision_ = -1;
  const QPaintDevice* device_ = nullptr;
  QFont font_;
  std::vector<Measured> measured_;
};

// Whether the paragraph shows fields and nothing else, and they show nothing.
bool OnlyEmptyFields(const QTextBlock& block) {
  bool fields = false;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    if (IsFieldPadding(format)) continue;
    fields = fields || format.hasProperty(kFieldNumber);
    // A picture's object character is no blank: a paragraph with a picture stays.
    if (!QString(fragment.text()).remove(kEmptyField).trimmed().isEmpty()) return false;
  }
  return fields;
}

// What a paragraph belongs to: its frame and, in a table, its cell's row and column. (A
// default QTextTableCell leaves a member unset, so it cannot stand for "no cell".)
std::tuple<QTextFrame*, int, int> Container(QTextDocument& document, int position) {
  QTextCursor cursor(&document);
  cursor.setPosition(position);
  const QTextTable* table = cursor.currentTable();
  const QTextTableCell cell = table ? table->cellAt(position) : QTextTableCell();
  return {cursor.currentFrame(), table ? cell.row() : -1, table ? cell.column() : -1};
}

}  // namespace

int CloseUpEmptyFieldParagraphs(QTextDocument& document) {
  QList<int> empty;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (OnlyEmptyFields(block)) empty.append(block.position());
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  int removed = 0;
  // From the end backwards, so that the positions before stay right.
  std::for_each(empty.rbegin(), empty.rend(), [&](int position) {
    const QTextBlock block = document.findBlock(position);
    const auto container = Container(document, position);
    const QTextBlock previous = block.previous(), next = block.next();
    if (previous.isValid() && Container(document, previous.position()) == container) {
      // Away with the paragraph and the break before it: the one before keeps its format.
      cursor.setPosition(previous.position() + previous.length() - 1);
      cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    } else if (next.isValid() && Container(document, next.position()) == container) {
      // The first one: the next takes its place with its own format.
      const QTextBlockFormat format = next.blockFormat();
      const QTextCharFormat charFormat = next.charFormat();
      cursor.setPosition(block.position());
      cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      cursor.setBlockFormat(format);
      cursor.setBlockCharFormat(charFormat);
    } else {
      return;  // the only paragraph of its cell or document
    }
    ++removed;
  });
  cursor.endEditBlock();
  return removed;
}

QString FieldPlaceholder() { return QString(kPlaceholderBlanks, u' '); }

bool IsFieldPadding(const QTextFormat& format) { return format.objectType() == kFieldPadding; }

void RegisterFieldPadding(QTextDocument& document) {
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  layout->registerHandler(kFieldPadding, new PaddingLayout(layout));
}

void PadFields(QTextDocument& document) {
  const QList<Run> runs = Runs(document);
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  std::for_each(runs.rbegin(), runs.rend(), [&](const Run& run) {
    if (run.padded || run.fragments.isEmpty() || !Fixed(run.options)) return;
    cursor.setPosition(RightAligned(run.options) ? run.start : run.end);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), Padding(run.format));
  });
  cursor.endEditBlock();
}

void RemoveFieldPaddings(QTextDocument& document) {
  QList<std::pair<int, int>> paddings;  // position and length
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (IsFieldPadding(it.fragment().charFormat()))
        paddings.append({it.fragment().position(), it.fragment().length()});
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  std::for_each(paddings.rbegin(), paddings.rend(), [&](const std::pair<int, int>& padding) {
    cursor.setPosition(padding.first);
    cursor.setPosition(padding.first + padding.second, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  });
  cursor.endEditBlock();
}

void InsertField(QTextCursor& cursor, const QString& text, int options, int number) {
  const QTextCharFormat plain = WithoutField(cursor.charFormat());
  QTextCharFormat format = plain;
  format.setProperty(kFieldNumber, number);
  format.setProperty(kFieldOptions, options);
  WriteField(cursor, text, format);
  // What is typed next is text again, not more of the field.
  cursor.setCharFormat(plain);
}

QTextCharFormat WithoutField(QTextCharFormat format) {
  format.clearProperty(kFieldNumber);
  format.clearProperty(kFieldOptions);
  if (IsFieldPadding(format)) format.clearProperty(QTextFormat::ObjectType);
  return format;
}

int SetFieldText(QTextDocument& document, const QString& text, int number) {
  QList<Run> runs = Runs(document);
  runs.removeIf([number](const Run& run) { return run.number != number; });
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  int changed = 0;
  // From the end backwards, so that the positions of the runs before stay right.
  std::for_each(runs.rbegin(), runs.rend(), [&](const Run& run) {
    cursor.setPosition(run.start);
    cursor.setPosition(run.end, QTextCursor::KeepAnchor);
    if (run.fragments.isEmpty()) {
      cursor.removeSelectedText();
    } else {
      WriteField(cursor, text, run.format);
      ++changed;
    }
  });
  cursor.endEditBlock();
  return changed;
}

QList<FieldRun> Fields(const QTextDocument& document) {
  QList<FieldRun> fields;
  for (const Run& run : Runs(document)) {
    if (run.fragments.isEmpty()) continue;
    QString text;
    for (const QTextFragment& fragment : run.fragments) text += fragment.text();
    fields.append({run.number, run.options, text.remove(kEmptyField)});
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

#include "merge_fields.moc"
