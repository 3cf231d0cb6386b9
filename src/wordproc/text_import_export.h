#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "wordproc/text_document_format.h"

class QPagedPaintDevice;
class QTextDocument;
class QPainter;
class QPaintDevice;

namespace werkbank::wordproc {

// Plain text as it comes from elsewhere: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), Windows-1252 otherwise; line ends of any kind.
QString DecodePlainText(const QByteArray& bytes);

// The kinds of files the import and export dialogs offer, by the extension of the name.
enum class ForeignFormat { PlainText, Html, Markdown, OpenDocument, Pdf };
std::optional<ForeignFormat> FormatOfFile(const QString& path);

// The largest file that is imported.
inline constexpr qint64 kMaxImportSize = qint64(32) * 1024 * 1024;

// The document's text without the object characters that pictures and the paddings of
// fields stand on.
QString PlainText(const QTextDocument& document);

// Replaces the document by the file's content (plain text, HTML or Markdown); the German
// reason when it cannot be read, in which case the document is as it was.
std::optional<QString> ImportFile(const QString& path, QTextDocument& document);

// Writes the document as plain text (UTF-8), HTML, Markdown, OpenDocument Text or PDF,
// through a temporary file; the German reason when that failed.
std::optional<QString> ExportFile(const QString& path, const QTextDocument& document, const PageFormat& page);

// Draws the document onto the pages of the device (a printer, a PDF writer, the preview)
// laid out on the page format: the device is set to the paper, without margins of its own.
// False when the device refused to print.
bool PrintDocumentPages(const QTextDocument& document, const PageFormat& page, QPagedPaintDevice& device);

// Sets the device to the paper of the page format, without margins of its own.
void SetPaper(QPagedPaintDevice& device, const PageFormat& page);

// A document laid out once on a device's pages, to be drawn page by page: a letter, or a
// letterhead that is drawn under every page of one.
class PagedDocument {
 public:
  PagedDocument(const QTextDocument& document, const PageFormat& page, const QPaintDevice& device);
  // Lays out the document itself rather than a copy: for a copy made to be filled.
  PagedDocument(std::unique_ptr<QTextDocument> document, const PageFormat& page, const QPaintDevice& device);
  ~PagedDocument();
  int PageCount() const;
  const QTextDocument& Document() const { return *copy_; }
  // The tallest band across the first page that the document leaves empty, in twips from the
  // paper's top edge: between a letterhead's heading and its footer, where a letter goes.
  std::pair<int, int> EmptyBand() const;
  // Draws the page (from 0) onto a painter that stands at the paper's top left corner.
  void DrawPage(QPainter& painter, int index) const;

 private:
  std::unique_ptr<QTextDocument> copy_;
  PageFormat page_;
  double perTwip_;
  QSizeF body_;
};

// The letter's page format on a letterhead that leaves the band empty: its text keeps out of
// the letterhead above and below, with some room; a band too small to write in is not
// taken, and the letter keeps its own margins.
PageFormat LetterPageWithin(const PageFormat& letter, std::pair<int, int> band);

// A document drawn under every page of a letter: the letterhead, its pictures.
struct PageLayer {
  const QTextDocument* document = nullptr;
  PageFormat page;
};
// Prints the letter with the first page of each layer drawn under every page, in order; the
// layers are laid out once for the whole print, and the letter's text keeps to the band the
// first layer, the letterhead, leaves empty.
bool PrintWithLayers(const QTextDocument& letter, const PageFormat& page, QPagedPaintDevice& device,
                     const QList<PageLayer>& layers);

}  // namespace werkbank::wordproc
