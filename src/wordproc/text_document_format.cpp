#include "wordproc/text_document_format.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <QTextOption>
#include <QTextTable>
#include <algorithm>
#include <cstring>
#include <optional>

#include "wordproc/merge_fields.h"
#include "wordproc/text_pictures.h"

namespace werkbank::wordproc {

namespace {

constexpr char kMagic[8] = {'W', 'B', 'T', 'X', 'T', '\r', '\n', '\x1a'};
constexpr quint16 kVersion = 1;
// A file says which version a reader needs at least; this one reads what version 1 could.
constexpr quint16 kReadableFrom = 1;

// Bounds that keep a damaged or hostile file from making the editor build a document
// nobody could have saved: tables within tables, and cells in all.
constexpr int kMaxNesting = 8;
constexpr qint64 kMaxCellsPerTable = 10000;
constexpr qint64 kMaxCellsInAll = 100000;

enum class Kind : quint8 {
  Bool = 1,
  Int = 2,
  Double = 3,
  String = 4,
  StringList = 5,
  Colour = 6,
  Brush = 7,
  Pen = 8,
  Length = 9,
  LengthList = 10,
  TabList = 11,
};

enum Item : quint8 { kBlock = 'B', kTable = 'T' };

class Writer {
 public:
  void U8(quint8 v) { bytes_.append(char(v)); }
  void U16(quint16 v) { U8(v & 0xff), U8(v >> 8); }
  void U32(quint32 v) { U16(v & 0xffff), U16(v >> 16); }
  void I32(qint32 v) { U32(quint32(v)); }
  void F64(double v) {
    quint64 raw;
    std::memcpy(&raw, &v, sizeof raw);
    U32(quint32(raw)), U32(quint32(raw >> 32));
  }
  void Bytes(QByteArrayView v) { U32(quint32(v.size())), bytes_.append(v); }
  void String(const QString& v) { Bytes(v.toUtf8()); }
  void Raw(QByteArrayView v) { bytes_.append(v); }
  void Chunk(const char tag[4], const QByteArray& payload) { Raw(QByteArrayView(tag, 4)), Bytes(payload); }
  const QByteArray& Result() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Reads from bytes that may be anything: every read checks what is left, and a failed read
// makes every later one fail too.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  qsizetype Left() const { return bytes_.size() - pos_; }
  void Fail() { ok_ = false; }

  quint8 U8() { return Take(1) ? quint8(bytes_[pos_ - 1]) : 0; }
  quint16 U16() {
    const quint16 low = U8();
    return quint16(low | (U8() << 8));
  }
  quint32 U32() {
    const quint32 low = U16();
    return low | (quint32(U16()) << 16);
  }
  qint32 I32() { return qint32(U32()); }
  double F64() {
    const quint64 low = U32();
    const quint64 raw = low | (quint64(U32()) << 32);
    double v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
  }
  QByteArrayView Bytes() {
    const quint32 size = U32();
    if (!ok_ || size > quint64(Left())) return Fail(), QByteArrayView();
    pos_ += size;
    return bytes_.sliced(pos_ - size, size);
  }
  QByteArrayView Raw(qsizetype size) { return Take(size) ? bytes_.sliced(pos_ - size, size) : QByteArrayView(); }
  QString String() { return QString::fromUtf8(Bytes()); }
  // A count of things that take at least `each` bytes apiece: more than could follow is a
  // damaged file.
  quint32 Count(qsizetype each) {
    const quint32 n = U32();
    if (ok_ && quint64(n) * quint64(each) > quint64(Left())) Fail();
    return ok_ ? n : 0;
  }

 private:
  bool Take(qsizetype n) {
    if (!ok_ || n > Left()) return ok_ = false;
    pos_ += n;
    return true;
  }
  QByteArrayView bytes_;
  qsizetype pos_ = 0;
  bool ok_ = true;
};

quint32 Argb(const QColor& colour) { return colour.isValid() ? colour.rgba() : 0; }

// One property value, with its kind; nothing for values of kinds the format does not keep.
std::optional<QByteArray> EncodeValue(const QVariant& value) {
  Writer w;
  const auto kind = [&w](Kind k) { w.U8(quint8(k)); };
  switch (value.metaType().id()) {
    case QMetaType::Bool:
      kind(Kind::Bool), w.U8(value.toBool());
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      kind(Kind::Int), w.I32(value.toInt());
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      kind(Kind::Double), w.F64(value.toDouble());
      break;
    case QMetaType::QString:
      kind(Kind::String), w.String(value.toString());
      break;
    case QMetaType::QStringList: {
      const QStringList list = value.toStringList();
      kind(Kind::StringList), w.U32(quint32(list.size()));
      for (const QString& s : list) w.String(s);
      break;
    }
    case QMetaType::QColor: {
      const QColor colour = value.value<QColor>();
      kind(Kind::Colour), w.U8(colour.isValid()), w.U32(Argb(colour));
      break;
    }
    case QMetaType::QBrush: {
      // Gradients and textures are nothing the editor makes; they keep their colour.
      const QBrush brush = value.value<QBrush>();
      const Qt::BrushStyle style = brush.style() <= Qt::DiagCrossPattern ? brush.style() : Qt::SolidPattern;
      kind(Kind::Brush), w.U8(quint8(style)), w.U32(Argb(brush.color()));
      break;
    }
    case QMetaType::QPen: {
      const QPen pen = value.value<QPen>();
      kind(Kind::Pen), w.U8(quint8(pen.style())), w.F64(pen.widthF()), w.U32(Argb(pen.color()));
      break;
    }
    case QMetaType::QTextLength: {
      const QTextLength length = value.value<QTextLength>();
      kind(Kind::Length), w.U8(quint8(length.type())), w.F64(length.rawValue());
      break;
    }
    default: {
      // Lists (column widths, tab stops) are lists of variants, each of one kind.
      if (value.metaType() != QMetaType::fromType<QVariantList>()) return std::nullopt;
      const QVariantList list = value.toList();
      const auto all = [&list](QMetaType type) {
        return std::all_of(list.cbegin(), list.cend(), [type](const QVariant& v) { return v.metaType() == type; });
      };
      if (all(QMetaType::fromType<QTextLength>())) {
        kind(Kind::LengthList), w.U32(quint32(list.size()));
        for (const QVariant& entry : list) {
          const auto length = entry.value<QTextLength>();
          w.U8(quint8(length.type())), w.F64(length.rawValue());
        }
      } else if (all(QMetaType::fromType<QTextOption::Tab>())) {
        kind(Kind::TabList), w.U32(quint32(list.size()));
        for (const QVariant& entry : list) {
          const auto tab = entry.value<QTextOption::Tab>();
          w.F64(tab.position), w.U8(quint8(tab.type)), w.U32(tab.delimiter.unicode());
        }
      } else {
        return std::nullopt;
      }
    }
  }
  return w.Result();
}

QColor ColourOf(bool valid, quint32 argb) { return valid ? QColor::fromRgba(argb) : QColor(); }

QTextLength LengthOf(Reader& r) {
  const quint8 type = r.U8();
  const double value = r.F64();
  return QTextLength(type <= QTextLength::PercentageLength ? QTextLength::Type(type) : QTextLength::FixedLength, value);
}

// A value of a kind this version does not know is skipped: a later version may add kinds.
std::optional<QVariant> DecodeValue(QByteArrayView bytes) {
  Reader r(bytes);
  std::optional<QVariant> value;
  switch (Kind(r.U8())) {
    case Kind::Bool:
      value = QVariant(r.U8() != 0);
      break;
    case Kind::Int:
      value = QVariant(int(r.I32()));
      break;
    case Kind::Double:
      value = QVariant(r.F64());
      break;
    case Kind::String:
      value = QVariant(r.String());
      break;
    case Kind::StringList: {
      QStringList list;
      for (quint32 n = r.Count(4); n > 0 && r.Ok(); --n) list << r.String();
      value = QVariant(list);
      break;
    }
    case Kind::Colour: {
      const bool valid = r.U8();
      value = QVariant(ColourOf(valid, r.U32()));
      break;
    }
    case Kind::Brush: {
      const quint8 style = r.U8();
      const QColor colour = QColor::fromRgba(r.U32());
      value = QVariant(QBrush(colour, style <= Qt::DiagCrossPattern ? Qt::BrushStyle(style) : Qt::SolidPattern));
      break;
    }
    case Kind::Pen: {
      const quint8 style = r.U8();
      const double width = r.F64();
      QPen pen(QColor::fromRgba(r.U32()), width, style <= Qt::DashDotDotLine ? Qt::PenStyle(style) : Qt::SolidLine);
      value = QVariant(pen);
      break;
    }
    case Kind::Length:
      value = QVariant::fromValue(LengthOf(r));
      break;
    case Kind::LengthList: {
      QVariantList lengths;
      for (quint32 n = r.Count(9); n > 0 && r.Ok(); --n) lengths << QVariant::fromValue(LengthOf(r));
      value = QVariant(lengths);
      break;
    }
    case Kind::TabList: {
      QVariantList tabs;
      for (quint32 n = r.Count(13); n > 0 && r.Ok(); --n) {
        QTextOption::Tab tab;
        tab.position = r.F64();
        const quint8 type = r.U8();
        tab.type = type <= QTextOption::DelimiterTab ? QTextOption::TabType(type) : QTextOption::LeftTab;
        tab.delimiter = QChar(char16_t(r.U32()));
        tabs << QVariant::fromValue(tab);
      }
      value = QVariant(tabs);
      break;
    }
  }
  if (!r.Ok()) return std::nullopt;
  return value;
}

// Properties that only make sense inside one document in memory.
bool Transient(int property) { return property == QTextFormat::ObjectIndex; }

void WriteFormat(Writer& w, const QTextFormat& format) {
  Writer props;
  quint32 count = 0;
  const auto all = format.properties();
  for (auto it = all.cbegin(); it != all.cend(); ++it) {
    if (Transient(it.key())) continue;
    const std::optional<QByteArray> value = EncodeValue(it.value());
    if (!value) continue;
    props.U32(quint32(it.key()));
    props.Bytes(*value);
    ++count;
  }
  w.U32(quint32(format.type()));
  w.U32(count);
  w.Raw(props.Result());
}

QTextFormat ReadFormat(Reader& r) {
  const quint32 type = r.U32();
  QTextFormat format(type <= quint32(QTextFormat::UserFormat) ? int(type) : QTextFormat::InvalidFormat);
  for (quint32 n = r.Count(8); n > 0 && r.Ok(); --n) {
    const quint32 property = r.U32();
    const QByteArrayView value = r.Bytes();
    if (!r.Ok() || Transient(int(property))) continue;
    if (const std::optional<QVariant> decoded = DecodeValue(value)) format.setProperty(int(property), *decoded);
  }
  return format;
}

// A character format as read, but naming no object other than a picture or the table cell
// it stands in: a damaged file must not make a table of a paragraph's text.
QTextCharFormat CharacterFormat(const QTextFormat& read) {
  QTextCharFormat format = read.toCharFormat();
  const int object = format.objectType();
  if (object != QTextFormat::ImageObject && object != QTextFormat::TableCellObject)
    format.clearProperty(QTextFormat::ObjectType);
  return format;
}

// The characters of a fragment that would end its paragraph or table cell when inserted.
QString WithoutBlockBreaks(QString text) {
  for (QChar& ch : text) {
    if (ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator || ch == QChar(0xfdd0) || ch == QChar(0xfdd1) ||
        ch == QChar(0xfdd2))
      ch = u' ';
  }
  return text;
}

class BodyWriter {
 public:
  QStringList pictures;

  void Frame(Writer& w, QTextFrame::iterator it) {
    Writer items;
    quint32 count = 0;
    Items(items, it, count);
    w.U32(count);
    w.Raw(items.Result());
  }

 private:
  void Items(Writer& w, QTextFrame::iterator it, quint32& count) {
    for (; !it.atEnd(); ++it) {
      if (QTextFrame* child = it.currentFrame()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
          Table(w, table), ++count;
        } else {
          Items(w, child->begin(), count);  // a plain frame: its content, in its place
        }
      } else if (it.currentBlock().isValid()) {
        Block(w, it.currentBlock()), ++count;
      }
    }
  }

  void Block(Writer& w, const QTextBlock& block) {
    w.U8(kBlock);
    WriteFormat(w, block.blockFormat());
    WriteFormat(w, block.charFormat());
    Writer fragments;
    quint32 count = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      QTextCharFormat format = fragment.charFormat();
      QString text = fragment.text();
      if (format.isImageFormat()) {
        const QString name = format.toImageFormat().name();
        if (!pictures.contains(name)) pictures << name;
      } else if (IsFieldPadding(format)) {
        // Only layout: reading puts it back. Whatever else was typed into its format is kept.
        text.remove(QChar::ObjectReplacementCharacter);
        format.clearProperty(QTextFormat::ObjectType);
        if (text.isEmpty()) continue;
      }
      fragments.String(text);
      WriteFormat(fragments, format);
      ++count;
    }
    w.U32(count);
    w.Raw(fragments.Result());
  }

  void Table(Writer& w, QTextTable* table) {
    w.U8(kTable);
    w.U32(quint32(table->rows()));
    w.U32(quint32(table->columns()));
    WriteFormat(w, table->format());
    Writer cells;
    quint32 count = 0;
    for (int row = 0; row < table->rows(); ++row) {
      for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() != row || cell.column() != column) continue;  // covered by a merged cell
        cells.U32(quint32(row)), cells.U32(quint32(column));
        cells.U32(quint32(cell.rowSpan())), cells.U32(quint32(cell.columnSpan()));
        WriteFormat(cells, cell.format());
        Frame(cells, cell.begin());
        ++count;
      }
    }
    w.U32(count);
    w.Raw(cells.Result());
  }
};

class BodyReader {
 public:
  BodyReader() = default;
  QSet<QString> pictures;  // the names of the pictures the text shows

  // The items of one frame (the document or a cell) from the cursor on; the cursor stands
  // in the frame's one empty block.
  bool Frame(Reader& r, QTextCursor cursor, int depth) {
    bool blockFree = true;  // the block under the cursor has not been filled yet
    for (quint32 n = r.Count(1); n > 0 && r.Ok(); --n) {
      const quint8 item = r.U8();
      if (item == kBlock) {
        const QTextBlockFormat blockFormat = ReadFormat(r).toBlockFormat();
        const QTextCharFormat blockCharFormat = CharacterFormat(ReadFormat(r));
        if (blockFree) {
          cursor.setBlockFormat(blockFormat);
          cursor.setBlockCharFormat(blockCharFormat);
        } else {
          cursor.insertBlock(blockFormat, blockCharFormat);
        }
        blockFree = false;
        for (quint32 f = r.Count(12); f > 0 && r.Ok(); --f) {
          const QString text = WithoutBlockBreaks(r.String());
          const QTextCharFormat format = CharacterFormat(ReadFormat(r));
          if (format.isImageFormat()) pictures.insert(format.toImageFormat().name());
          if (r.Ok()) cursor.insertText(text, format);
        }
      } else if (item == kTable) {
        if (depth >= kMaxNesting) return r.Fail(), false;
        if (!Table(r, cursor, depth)) return false;
        // A table is always followed by a block of its own: the next paragraph goes there.
        cursor.movePosition(QTextCursor::NextBlock);
        blockFree = true;
      } else {
        return r.Fail(), false;
      }
    }
    return r.Ok();
  }

 private:
  bool Table(Reader& r, QTextCursor& cursor, int depth) {
    const quint32 rows = r.U32();
    const quint32 columns = r.U32();
    // Only the table's own properties: a file cannot make it another kind of object.
    QTextTableFormat format;
    const auto read = ReadFormat(r).properties();
    for (auto it = read.cbegin(); it != read.cend(); ++it) format.setProperty(it.key(), it.value());
    format.setObjectType(QTextFormat::TableObject);
    const qint64 cells = qint64(rows) * qint64(columns);
    if (!r.Ok() || rows == 0 || columns == 0 || cells > kMaxCellsPerTable || cellsInAll_ + cells > kMaxCellsInAll)
      return r.Fail(), false;
    cellsInAll_ += cells;
    format.clearProperty(QTextFormat::TableColumns);
    QTextTable* table = cursor.insertTable(int(rows), int(columns), format);
    for (quint32 n = r.Count(21); n > 0 && r.Ok(); --n) {
      const quint32 row = r.U32(), column = r.U32(), rowSpan = r.U32(), columnSpan = r.U32();
      const QTextCharFormat cellFormat = CharacterFormat(ReadFormat(r));
      if (!r.Ok() || row >= rows || column >= columns || rowSpan == 0 || columnSpan == 0 || rowSpan > rows - row ||
          columnSpan > columns - column)
        return r.Fail(), false;
      if (rowSpan > 1 || columnSpan > 1) table->mergeCells(int(row), int(column), int(rowSpan), int(columnSpan));
      QTextTableCell cell = table->cellAt(int(row), int(column));
      if (cell.row() != int(row) || cell.column() != int(column)) return r.Fail(), false;  // inside a merged cell
      cell.setFormat(cellFormat);
      if (!Frame(r, cell.firstCursorPosition(), depth + 1)) return false;
    }
    cursor.setPosition(table->lastPosition());
    return r.Ok();
  }

  qint64 cellsInAll_ = 0;
};

}  // namespace

bool PageFormat::Plausible() const {
  constexpr int kMin = 1134, kMax = 567 * 200;  // 2 cm to 2 m
  const auto inRange = [](int v, int low, int high) { return v >= low && v <= high; };
  return inRange(paperWidth, kMin, kMax) && inRange(paperHeight, kMin, kMax) && left >= 0 && right >= 0 && top >= 0 &&
         bottom >= 0 && qint64(left) + right <= paperWidth - 567 && qint64(top) + bottom <= paperHeight - 567;
}

QByteArray EncodeTextDocument(const QTextDocument& document, const PageFormat& page) {
  BodyWriter body;
  Writer bodyBytes;
  body.Frame(bodyBytes, document.rootFrame()->begin());

  Writer w;
  w.Raw(QByteArrayView(kMagic, sizeof kMagic));
  w.U16(kVersion);
  w.U16(kReadableFrom);
  Writer pageBytes;
  for (int v : {page.paperWidth, page.paperHeight, page.left, page.top, page.right, page.bottom}) pageBytes.I32(v);
  w.Chunk("PAGE", pageBytes.Result());
  for (const QString& name : body.pictures) {
    Writer picture;
    picture.String(name);
    picture.Bytes(EncodedPicture(document, name));
    w.Chunk("PICT", picture.Result());
  }
  w.Chunk("BODY", bodyBytes.Result());
  w.Chunk("ENDE", {});
  return w.Result();
}

DecodedTextDocument DecodeTextDocument(QByteArrayView bytes, QTextDocument& document) {
  DecodedTextDocument result;
  document.clear();
  ClearPictureCache(document);
  const auto fail = [&](const QString& why) {
    document.clear();
    ClearPictureCache(document);
    result.error = why;
    return result;
  };
  Reader r(bytes);
  if (r.Raw(sizeof kMagic) != QByteArrayView(kMagic, sizeof kMagic))
    return fail(QStringLiteral("Die Datei ist kein Textdokument der Textverarbeitung."));
  r.U16();  // the writer's version: only the one below decides
  const quint16 readableFrom = r.U16();
  if (!r.Ok()) return fail(QStringLiteral("Die Datei ist kein Textdokument der Textverarbeitung."));
  if (readableFrom > kVersion)
    return fail(QStringLiteral("Das Dokument stammt aus einer neueren Version der Textverarbeitung."));

  // The chunks are read in one edit block, which is closed on every way out: a block left
  // open would hold back every later change from the editor's view and its change signals.
  BodyReader body;
  QSet<QString> stored;
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  const bool whole = [&] {
    bool sawBody = false;
    while (r.Ok() && !r.AtEnd()) {
      const QByteArrayView tag = r.Raw(4);
      Reader chunk(r.Bytes());
      if (!r.Ok()) return false;
      if (tag == "PAGE") {
        PageFormat page;
        for (int* v : {&page.paperWidth, &page.paperHeight, &page.left, &page.top, &page.right, &page.bottom})
          *v = chunk.I32();
        if (chunk.Ok() && page.Plausible()) result.page = page;
      } else if (tag == "PICT") {
        const QString name = chunk.String();
        const QByteArrayView picture = chunk.Bytes();
        if (!chunk.Ok()) return false;
        stored.insert(name);
        if (!AddPicture(document, name, picture.toByteArray()))
          result.warnings << QStringLiteral(
              "Ein Bild des Dokuments ist nicht lesbar; es bleibt gespeichert, wird aber "
              "nicht gezeigt.");
      } else if (tag == "BODY") {
        if (sawBody || !body.Frame(chunk, cursor, 0) || !chunk.AtEnd()) return false;
        sawBody = true;
      } else if (tag == "ENDE") {
        return sawBody;
      }
      // Chunks of later versions are skipped.
    }
    return false;  // cut short before its end
  }();
  cursor.endEditBlock();
  if (!whole) return fail(QStringLiteral("Das Dokument ist beschädigt oder unvollständig."));
  PadFields(document);
  // A picture the text shows but the file lacks stays an empty frame; its name is never
  // looked up anywhere else.
  for (const QString& name : body.pictures) {
    if (stored.contains(name)) continue;
    AddPicture(document, name, {});
    result.warnings << QStringLiteral("Ein Bild fehlt im Dokument; an seiner Stelle steht ein leerer Rahmen.");
  }
  result.warnings.removeDuplicates();
  document.setModified(false);
  document.clearUndoRedoStacks();
  result.ok = true;
  return result;
}

}  // namespace werkbank::wordproc
