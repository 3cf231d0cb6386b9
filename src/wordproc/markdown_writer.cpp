/*
 * Walks a QTextDocument and builds its Markdown in one string. Writer::Frame goes through blocks
 * and nested frames in document order and sends tables to Table and paragraphs to Block; both get
 * their text from Inline, which sets the emphasis marks and has Escaped treat each run's text.
 * Writer remembers whether the last block was a list item, so the order of calls matters. Blank
 * lines are written before a block, not after it, and Text trims the one at the start.
 */
#include "wordproc/markdown_writer.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace werkbank::wordproc {

namespace {

// The values index kMarkText, so the two must keep the same order.
enum Mark { kBoldMark, kItalicMark, kStrikeMark };
const char* const kMarkText[] = {"**", "*", "~~"};

QList<Mark> MarksOf(const QTextCharFormat& format) {
  QList<Mark> marks;
  if (format.fontWeight() >= QFont::DemiBold) marks << kBoldMark;
  if (format.fontItalic()) marks << kItalicMark;
  if (format.fontStrikeOut()) marks << kStrikeMark;
  return marks;
}

// Backslashes before what Markdown would take as marks; some only at the start of a line.
QString Escaped(const QString& text, bool lineStart) {
  static const QString always = QStringLiteral("\\`*_[]<>|~&!");
  static const QString atLineStart = QStringLiteral("#+-=");
  QString out;
  for (const QChar c : text) {
    // An empty `out` means the first character, and a line break at its end means a new line: "-5"
    // at a line start becomes "\-5", while "5-3" stays.
    if (always.contains(c) || (((lineStart && out.isEmpty()) || out.endsWith(u'\n')) && atLineStart.contains(c)))
      out += u'\\';
    out += c;
  }
  // "1." or "1)" at the start of a line would begin a numbered list.
  static const QRegularExpression numberedLine(QStringLiteral("(^|\n)(\\d+)([.)])"));
  // For text that does not start a line, only numbers after a line break count. With either
  // pattern a matched "1." becomes "1\.".
  static const QRegularExpression numberedNextLine(QStringLiteral("(\n)(\\d+)([.)])"));
  out.replace(lineStart ? numberedLine : numberedNextLine, QStringLiteral("\\1\\2\\\\3"));
  return out;
}

// One paragraph's text with its marks: the marks open and close next to the text they mark,
// nested properly, and blanks at a run's edges stand outside.
QString Inline(const QTextBlock& block, const std::function<QString(const QTextImageFormat&)>& pictureLink) {
  QString out;
  QList<Mark> open;
  QString pending;  // blanks not yet written, which go outside any mark that closes or opens
  // Closes marks from the innermost outwards until those left open are all wanted. With bold and
  // italic open and only italic wanted, both close, and the loop below opens italic again.
  const auto closeTo = [&](const QList<Mark>& wanted) {
    qsizetype keep = 0;
    while (keep < open.size() && wanted.contains(open[keep])) ++keep;
    while (open.size() > keep) out += QLatin1String(kMarkText[open.takeLast()]);
  };
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
      closeTo({});
      out += pending;
      pending.clear();
      // Equal pictures side by side can share one fragment with a character for each, so the link
      // is written once per character. The angle brackets let it contain blanks.
      for (qsizetype n = 0; n < fragment.length(); ++n)
        out += QStringLiteral("![Bild](<%1>)").arg(pictureLink(format.toImageFormat()));
      continue;
    }
    QString text = fragment.text();
    text.replace(QChar::LineSeparator, u'\n');
    // Outside pictures the object character is no text; the paddings of fixed-width fields consist
    // of it.
    text.remove(QChar::ObjectReplacementCharacter);
    const qsizetype first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); }) - text.cbegin();
    // A run of blanks alone changes no marks: bold "a", a plain blank and bold "b" give "**a b**".
    if (first == text.size()) {
      pending += text;
      continue;
    }
    qsizetype last = text.size();
    while (text[last - 1].isSpace()) --last;
    const QList<Mark> wanted = MarksOf(format);
    closeTo(wanted);
    // Blanks go out after the closing and before the opening marks: bold "Hallo " and plain "Welt"
    // give "**Hallo** Welt".
    out += pending + text.left(first);
    for (Mark mark : wanted)
      if (!open.contains(mark)) {
        open << mark;
        out += QLatin1String(kMarkText[mark]);
      }
    QString core = text.mid(first, last - first);
    out += Escaped(core, out.trimmed().isEmpty() && open.isEmpty());
    pending = text.mid(last);
  }
  // Blanks still pending at the end of the paragraph are dropped.
  closeTo({});
  // A line break inside the paragraph stays one: a backslash at the end of the line.
  out.replace(u'\n', QStringLiteral("\\\n"));
  return out.trimmed();
}

class Writer {
 public:
  explicit Writer(const std::function<QString(const QTextImageFormat&)>& pictureLink) : pictureLink_(pictureLink) {}

  void Frame(const QTextFrame& frame) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
      if (const QTextTable* table = qobject_cast<QTextTable*>(it.currentFrame()))
        Table(*table);
      else if (it.currentFrame())
        Frame(*it.currentFrame());
      else
        Block(it.currentBlock());
    }
  }

  QString Text() const { return out_.trimmed() + u'\n'; }

 private:
  void Block(const QTextBlock& block) {
    const QString text = Inline(block, pictureLink_);
    if (QTextList* list = block.textList()) {
      const QTextListFormat format = list->format();
      // Qt's list styles are negative and fall from disc (-1) to decimal (-4) and on to letters
      // and Roman numerals, so this takes in the numbered ones.
      const bool numbered = format.style() <= QTextListFormat::ListDecimal;
      // Indent 1 is the top level and gets no blanks; indent 2 gets two.
      const QString indent(2 * std::max(0, format.indent() - 1), u' ');
      const QString bullet = numbered ? QStringLiteral("%1. ").arg(list->itemNumber(block) + 1) : QStringLiteral("- ");
      // A blank line stands only before the first item; between items it would make the list a
      // loose one.
      if (!inList_) out_ += u'\n';
      out_ += indent + bullet + text + u'\n';
      inList_ = true;
      return;
    }
    inList_ = false;
    // An empty paragraph writes nothing, but it has already ended a list.
    if (text.isEmpty()) return;
    const int level = block.blockFormat().headingLevel();
    out_ += u'\n' + (level > 0 ? QString(std::min(level, 6), u'#') + u' ' : QString()) + text + u'\n';
  }

  void Table(const QTextTable& table) {
    inList_ = false;
    out_ += u'\n';
    for (int row = 0; row < table.rows(); ++row) {
      QString line = QStringLiteral("|");
      for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        QStringList paragraphs;
        // A merged cell is returned for every place it covers; its text is written at the first
        // and the others stay empty. Line breaks become blanks, as a table row must stay on one
        // line.
        if (cell.row() == row && cell.column() == column)
          for (auto it = cell.begin(); !it.atEnd(); ++it)
            if (it.currentBlock().isValid())
              paragraphs
                  << Inline(it.currentBlock(), pictureLink_).replace(QStringLiteral("\\\n"), QStringLiteral(" "));
        paragraphs.removeAll(QString());
        line += u' ' + paragraphs.join(u' ') + QStringLiteral(" |");
      }
      out_ += line + u'\n';
      // The first row is the heading of a Markdown table.
      if (row == 0) out_ += QStringLiteral("|") + QStringLiteral(" --- |").repeated(table.columns()) + u'\n';
    }
  }

  // A reference, so the function given to the constructor must outlive the Writer.
  const std::function<QString(const QTextImageFormat&)>& pictureLink_;
  QString out_;
  bool inList_ = false;
};

}  // namespace

QString MarkdownOf(const QTextDocument& document, const std::function<QString(const QTextImageFormat&)>& pictureLink) {
  Writer writer(pictureLink);
  writer.Frame(*document.rootFrame());
  return writer.Text();
}

}  // namespace werkbank::wordproc
