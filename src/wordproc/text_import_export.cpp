#include "wordproc/text_import_export.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QPixmap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/regular_file.h"
#include "platform/core/win1252.h"
#include "wordproc/markdown_writer.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_pictures.h"

namespace werkbank::wordproc {

namespace {

QString Name(const QString& path) { return QFileInfo(path).fileName(); }

// The layout draws a picture held as an image through a pixmap made anew for every page, so
// a PDF file took in a fresh copy of each picture on each page of a letter. Held as a pixmap,
// every page, and every copy of the document, draws the same one, which is stored once.
void HoldPicturesAsPixmaps(QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QUrl name(format.toImageFormat().name());
      const QVariant picture = document.resource(QTextDocument::ImageResource, name);
      // A picture used several times is converted at its first use; later fragments find a pixmap
      // under the same name and skip it.
      if (picture.metaType().id() == QMetaType::QImage)
        document.addResource(QTextDocument::ImageResource, name, QPixmap::fromImage(picture.value<QImage>()));
    }
  }
}

// Gives every picture of the document the name that `rename` makes of its own.
void RenamePictures(QTextDocument& document, const std::function<QString(const QString&)>& rename) {
  QList<std::pair<int, QTextImageFormat>> pictures;  // position and format
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        for (int n = 0; n < it.fragment().length(); ++n)
          pictures.append({it.fragment().position() + n, it.fragment().charFormat().toImageFormat()});
  QTextCursor cursor(&document);
  for (auto& [position, format] : pictures) {
    const QString name = rename(format.name());
    if (name == format.name()) continue;
    format.setName(name);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
  }
}

// The kind of the picture, as the extension of a file that holds it.
QString PictureSuffix(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (format == "jpeg") return QStringLiteral("jpg");
  return format.isEmpty() ? QStringLiteral("png") : QString::fromLatin1(format);
}

QString DataUri(const QByteArray& bytes) {
  QString type = PictureSuffix(bytes);
  if (type == QStringLiteral("jpg")) type = QStringLiteral("jpeg");
  if (type == QStringLiteral("svg")) type = QStringLiteral("svg+xml");
  return QStringLiteral("data:image/%1;base64,").arg(type) + QString::fromLatin1(bytes.toBase64());
}

// The bytes of a picture named by a data address ("data:image/png;base64,..."); nothing for
// any other name.
std::optional<QByteArray> FromDataUri(const QString& name) {
  if (!name.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive)) return std::nullopt;
  const qsizetype comma = name.indexOf(u',');
  if (comma < 0) return std::nullopt;
  const QByteArray payload = name.mid(comma + 1).toLatin1();
  if (name.left(comma).endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive))
    return QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload));
  return QByteArray::fromPercentEncoding(payload);
}

// An imported page names its pictures by their files or holds them as data addresses: they
// are taken into the document under names of its own, so that it keeps them wherever the
// page goes afterwards.
void TakePicturesIn(QTextDocument& document) {
  QHash<QString, QString> names;
  RenamePictures(document, [&document, &names](const QString& name) {
    if (name.startsWith(QStringLiteral("bild-"))) return name;
    if (const auto it = names.constFind(name); it != names.cend()) return *it;
    std::optional<QByteArray> bytes = FromDataUri(name);
    if (!bytes) {
      // Read from beside the page, as the document reads pictures named by a path; a file
      // that is no picture stays out of the document.
      if (document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().isNull()) return name;
      bytes = EncodedPicture(document, name);
    }
    if (bytes->isEmpty() || bytes->size() > kMaxPictureFileSize) return name;
    const QString own = PictureName(*bytes);
    AddPicture(document, own, *bytes);
    names.insert(name, own);
    return own;
  });
}

// Every run of the document names its font's family and size itself: the OpenDocument writer
// knows nothing of the document's own font and names Qt's ("Sans") where a run names none.
void SpellOutFonts(QTextDocument& document) {
  const QFont font = document.defaultFont();
  const auto spelledOut = [&font](const QTextCharFormat& format) {
    QTextCharFormat add;
    const QString family = format.fontFamilies().toStringList().value(0, font.family());
    add.setFontFamilies({family});
    add.setProperty(QTextFormat::FontFamily, family);
    if (!format.hasProperty(QTextFormat::FontPointSize) && font.pointSizeF() > 0)
      add.setFontPointSize(font.pointSizeF());
    return add;
  };
  QList<std::pair<std::pair<int, int>, QTextCharFormat>> runs;  // position, length and what to add
  QList<std::pair<int, QTextCharFormat>> blocks;                // position and what to add
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    blocks.append({block.position(), spelledOut(block.charFormat())});
    for (auto it = block.begin(); !it.atEnd(); ++it)
      runs.append({{it.fragment().position(), it.fragment().length()}, spelledOut(it.fragment().charFormat())});
  }
  QTextCursor cursor(&document);
  for (const auto& [position, add] : blocks) {
    cursor.setPosition(position);
    cursor.mergeBlockCharFormat(add);
  }
  for (const auto& [run, add] : runs) {
    cursor.setPosition(run.first);
    cursor.setPosition(run.first + run.second, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(add);
  }
}

// The text, a table's row on a line of its own with its cells parted by tabs.
void AppendPlainText(const QTextFrame& frame, QString& text) {
  for (auto it = frame.begin(); !it.atEnd(); ++it) {
    if (const auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
          const QTextTableCell cell = table->cellAt(row, column);
          QString content;
          if (cell.row() == row && cell.column() == column) {
            QTextCursor range = cell.firstCursorPosition();
            range.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            content = range.selection().toPlainText();
          }
          cells << content.replace(u'\n', u' ').replace(u'\t', u' ');
        }
        text += cells.join(u'\t') + u'\n';
      }
    } else if (it.currentFrame()) {
      AppendPlainText(*it.currentFrame(), text);
    } else {
      text += it.currentBlock().text().replace(QChar::LineSeparator, u'\n') + u'\n';
    }
  }
}

// The detection answers UTF-8 also when the page declares nothing, so that answer is not taken as
// proof: such bytes, like those with an unsupported charset, go through the stricter decoding with
// its fallback.
QString HtmlText(const QByteArray& bytes) {
  const std::optional<QStringConverter::Encoding> declared = QStringConverter::encodingForHtml(bytes);
  if (declared && *declared != QStringConverter::Utf8) return QStringDecoder(*declared)(bytes);
  return DecodePlainText(bytes);
}

}  // namespace

QString DecodePlainText(const QByteArray& bytes) {
  // Stateless makes a sequence cut off at the end count as an error too, so a lone byte E4 leads
  // to the Windows-1252 reading, "ä".
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = platform::DecodeWin1252(bytes);
  if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
  // Pairs go first; replacing single carriage returns before them would turn each Windows line end
  // into two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QString PlainText(const QTextDocument& document) {
  QString text;
  AppendPlainText(*document.rootFrame(), text);
  text.chop(1);  // the last paragraph ends the text, not a line
  return text.remove(QChar::ObjectReplacementCharacter);
}

// Only the part after the last dot counts, in any case: "Brief.HTML" is Html, while a name without
// a dot yields nothing. The content is not looked at.
std::optional<ForeignFormat> FormatOfFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "txt" || suffix == "asc" || suffix == "text") return ForeignFormat::PlainText;
  if (suffix == "htm" || suffix == "html") return ForeignFormat::Html;
  if (suffix == "md" || suffix == "markdown") return ForeignFormat::Markdown;
  if (suffix == "odt") return ForeignFormat::OpenDocument;
  if (suffix == "pdf") return ForeignFormat::Pdf;
  return std::nullopt;
}

std::optional<QString> ImportFile(const QString& path, QTextDocument& document) {
  const std::optional<ForeignFormat> format = FormatOfFile(path);
  if (!format || *format == ForeignFormat::OpenDocument || *format == ForeignFormat::Pdf)
    return QStringLiteral("%1 kann nicht eingelesen werden: nur Text-, HTML- und Markdown-Dateien.").arg(Name(path));
  platform::RegularFile file(path, platform::FileAccess::Read);
  if (file.IsOpen() && file.Size() > kMaxImportSize)
    return QStringLiteral("%1 ist zu groß zum Einlesen.").arg(Name(path));
  const std::optional<QByteArray> bytes = file.IsOpen() ? file.ReadAll(kMaxImportSize) : std::nullopt;
  if (!bytes)
    return QStringLiteral("%1 kann nicht gelesen werden: %2")
        .arg(Name(path), platform::ReadErrorText(file.Error(), path));
  ClearPictureCache(document);
  switch (*format) {
    case ForeignFormat::PlainText:
      document.setPlainText(DecodePlainText(*bytes));
      break;
    case ForeignFormat::Html:
      // Pictures named relative to the page are found beside it.
      document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + u'/'));
      document.setHtml(HtmlText(*bytes));
      TakePicturesIn(document);
      break;
    default:
      document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + u'/'));
      document.setMarkdown(DecodePlainText(*bytes));
      TakePicturesIn(document);
      break;
  }
  // The document's own pictures are found by their names alone; a base left behind would
  // send every later look-up to the imported file's folder.
  document.setBaseUrl(QUrl());
  return std::nullopt;
}

PagedDocument::PagedDocument(const QTextDocument& document, const PageFormat& page, const QPaintDevice& device)
    : PagedDocument(std::unique_ptr<QTextDocument>(document.clone()), page, device) {}

// The scale comes from the device's resolution at this moment: at 1200 dpi a twip is 0.833 units,
// so a margin of 1440 twips takes 1200. The resolution must therefore be set beforehand, and the
// device must outlive this object, whose layout keeps a pointer to it.
PagedDocument::PagedDocument(std::unique_ptr<QTextDocument> document, const PageFormat& page,
                             const QPaintDevice& device)
    : copy_(std::move(document)), page_(page), perTwip_(device.logicalDpiY() / 1440.0) {
  HoldPicturesAsPixmaps(*copy_);
  // A copy laid out on the device, page by page in the space between the margins.
  copy_->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&device));
  RegisterFieldPadding(*copy_);
  body_ = QSizeF((page.paperWidth - page.left - page.right) * perTwip_,
                 (page.paperHeight - page.top - page.bottom) * perTwip_);
  // The page margins are already taken off the body; the document's own margin would be added to
  // them.
  copy_->setDocumentMargin(0);
  copy_->setPageSize(body_);
}

PagedDocument::~PagedDocument() = default;

int PagedDocument::PageCount() const { return copy_->pageCount(); }

// The layout is one tall column with the pages stacked in it. Page 2 is drawn by moving the column
// up two body heights, behind a clip that is set before the move and so stays on the paper.
void PagedDocument::DrawPage(QPainter& painter, int index) const {
  painter.save();
  painter.translate(page_.left * perTwip_, page_.top * perTwip_);
  painter.setClipRect(QRectF(QPointF(0, 0), body_));
  painter.translate(0, -index * body_.height());
  QAbstractTextDocumentLayout::PaintContext context;
  // The layout expects its clip in column coordinates, unlike the painter's clip above.
  context.clip = QRectF(QPointF(0, index * body_.height()), body_);
  context.palette.setColor(QPalette::Text, Qt::black);
  copy_->documentLayout()->draw(&painter, context);
  painter.restore();
}

// Twips become points by dividing by 20, so 11906 gives 595.3. The device gets no margins, because
// DrawPage shifts the text by them itself.
void SetPaper(QPagedPaintDevice& device, const PageFormat& page) {
  device.setPageLayout(QPageLayout(QPageSize(QSizeF(page.paperWidth / 20.0, page.paperHeight / 20.0), QPageSize::Point),
                                   QPageLayout::Portrait, QMarginsF()));
}

bool PrintDocumentPages(const QTextDocument& document, const PageFormat& page, QPagedPaintDevice& device) {
  return PrintWithLayers(document, page, device, {});
}

// Finds the tallest strip without text or pictures on the first page. With blocks at 567–2000 and
// 15000–16000 on paper 16838 high, the gaps are 567, 13000 and 838, so the result is 2000 to
// 15000. An empty document gives the whole height.
std::pair<int, int> PagedDocument::EmptyBand() const {
  // What the first page shows, top and bottom in twips from the paper's edge.
  QList<std::pair<double, double>> used;
  QAbstractTextDocumentLayout* layout = copy_->documentLayout();
  for (QTextBlock block = copy_->begin(); block.isValid(); block = block.next()) {
    // Pictures stand in the text as one character that is no blank.
    if (block.text().trimmed().isEmpty()) continue;
    const QRectF box = layout->blockBoundingRect(block);
    if (box.top() >= body_.height()) continue;
    used.append({page_.top + box.top() / perTwip_, page_.top + std::min(box.bottom(), body_.height()) / perTwip_});
  }
  // Table cells side by side overlap in height, so the blocks are sorted by their top edge, and
  // the sweep below keeps the lowest bottom seen so far.
  std::sort(used.begin(), used.end());
  std::pair<int, int> band = {0, 0};
  double from = 0;
  const auto consider = [&](double to) {
    // Rounding goes inwards, so the band never reaches into a block; of equal gaps the upper one
    // stays.
    if (to - from > band.second - band.first) band = {int(std::ceil(from)), int(std::floor(to))};
  };
  for (const auto& [top, bottom] : used) {
    consider(top);
    from = std::max(from, bottom);
  }
  consider(page_.paperHeight);
  return band;
}

// The band can only enlarge the letter's margins. For 2000 to 15000 on paper 16838 high, the top
// becomes at least 2340 and the bottom at least 2178; a band touching an edge of the paper leaves
// that margin alone.
PageFormat LetterPageWithin(const PageFormat& letter, std::pair<int, int> band) {
  constexpr int kRoom = 340;  // 6 mm between the letterhead and the text
  PageFormat page = letter;
  const int top = band.first > 0 ? band.first + kRoom : 0;
  const int bottom = band.second < letter.paperHeight ? letter.paperHeight - band.second + kRoom : 0;
  // At least a quarter of the paper to write in, or the letterhead is taken as drawn over.
  if (letter.paperHeight - std::max(top, letter.top) - std::max(bottom, letter.bottom) < letter.paperHeight / 4)
    return page;
  page.top = std::max(top, letter.top);
  page.bottom = std::max(bottom, letter.bottom);
  return page;
}

// The paper is set before anything is laid out or painted, so the first page already has it. False
// means that painting could not start, a new page was refused or the output could not be finished.
bool PrintWithLayers(const QTextDocument& letter, const PageFormat& page, QPagedPaintDevice& device,
                     const QList<PageLayer>& layers) {
  SetPaper(device, page);
  std::vector<std::unique_ptr<PagedDocument>> laidOut;
  for (const PageLayer& layer : layers)
    if (layer.document) laidOut.push_back(std::make_unique<PagedDocument>(*layer.document, layer.page, device));
  const PagedDocument text(letter, laidOut.empty() ? page : LetterPageWithin(page, laidOut.front()->EmptyBand()),
                           device);
  QPainter painter(&device);
  if (!painter.isActive()) return false;
  for (int index = 0; index < text.PageCount(); ++index) {
    if (index > 0 && !device.newPage()) return false;
    // Layers are drawn before the text and so lie under it; each shows its first page on every
    // page of the letter.
    for (const auto& layer : laidOut)
      if (layer->PageCount() > 0) layer->DrawPage(painter, 0);
    text.DrawPage(painter, index);
  }
  return painter.end();
}

std::optional<QString> ExportFile(const QString& path, const QTextDocument& document, const PageFormat& page) {
  const std::optional<ForeignFormat> format = FormatOfFile(path);
  if (!format)
    return QStringLiteral("%1: unbekannte Dateiart. Möglich sind .txt, .html, .md, .odt und .pdf.").arg(Name(path));
  // Other programs know nothing of the paddings that give fields their width on our pages.
  std::unique_ptr<QTextDocument> unpadded;
  if (*format != ForeignFormat::Pdf) {
    unpadded.reset(document.clone());
    RemoveFieldPaddings(*unpadded);
  }
  QByteArray bytes;
  switch (*format) {
    case ForeignFormat::PlainText:
      bytes = PlainText(*unpadded).toUtf8();
      break;
    case ForeignFormat::Html: {
      // The pictures inside the page, so that it shows them wherever it goes.
      QHash<QString, QString> inside;  // a picture shown many times is encoded once
      RenamePictures(*unpadded, [&document, &inside](const QString& name) {
        if (!inside.contains(name)) inside.insert(name, DataUri(EncodedPicture(document, name)));
        return inside.value(name);
      });
      bytes = unpadded->toHtml().toUtf8();
      break;
    }
    case ForeignFormat::Markdown: {
      // Markdown holds no pictures: they lie in a folder beside it, named after the file.
      const QFileInfo file(path);
      const QString folder = file.completeBaseName() + QStringLiteral("-Bilder");
      QHash<QString, QByteArray> pictures;  // file name in the folder and bytes
      bytes = MarkdownOf(*unpadded, [&](const QTextImageFormat& format) {
                const QByteArray picture = EncodedPicture(document, format.name());
                const QString name = PictureName(picture) + u'.' + PictureSuffix(picture);
                pictures.insert(name, picture);
                return folder + u'/' + name;
              }).toUtf8();
      if (!pictures.isEmpty() && !QDir(file.absolutePath()).mkpath(folder))
        return QStringLiteral("Der Ordner %1 für die Bilder konnte nicht angelegt werden.").arg(folder);
      for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        if (const int error = platform::ReplaceFile(file.absolutePath() + u'/' + folder + u'/' + it.key(), it.value()))
          return QStringLiteral("Das Bild %1 konnte nicht geschrieben werden: %2")
              .arg(it.key(), platform::FileErrorText(error));
      break;
    }
    case ForeignFormat::OpenDocument: {
      SpellOutFonts(*unpadded);
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QTextDocumentWriter writer(&buffer, "ODF");
      if (!writer.write(unpadded.get()))
        return QStringLiteral("%1 konnte nicht als OpenDocument geschrieben werden.").arg(Name(path));
      break;
    }
    case ForeignFormat::Pdf: {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter writer(&buffer);
      writer.setResolution(1200);
      writer.setTitle(QFileInfo(path).completeBaseName());
      if (!PrintDocumentPages(document, page, writer))
        return QStringLiteral("%1 konnte nicht als PDF geschrieben werden.").arg(Name(path));
      break;
    }
  }
  if (const int error = platform::ReplaceFile(path, bytes))
    return QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(Name(path), platform::FileErrorText(error));
  return std::nullopt;
}

}  // namespace werkbank::wordproc
