#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "wordproc/text_document_format.h"

class QPagedPaintDevice;
class QTextDocument;

namespace werkbank::wordproc {

// Plain text as it comes from elsewhere: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), Windows-1252 otherwise; line ends of any kind.
QString DecodePlainText(const QByteArray& bytes);

// The kinds of files the import and export dialogs offer, by the extension of the name.
enum class ForeignFormat { PlainText, Html, Markdown, OpenDocument, Pdf };
std::optional<ForeignFormat> FormatOfFile(const QString& path);

// The largest file that is imported.
inline constexpr qint64 kMaxImportSize = qint64(32) * 1024 * 1024;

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

}  // namespace werkbank::wordproc
