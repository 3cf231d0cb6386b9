#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace werkbank::wordproc {

// The paper of a document and its margins, in twips. A4 with the margins of a German
// business letter unless the user chose otherwise.
struct PageFormat {
  int paperWidth = 11906;
  int paperHeight = 16838;
  int left = 1417;
  int top = 1134;
  int right = 1134;
  int bottom = 1134;

  bool operator==(const PageFormat&) const = default;
  // Paper of at least 2 cm on each side, and margins that leave at least 1 cm of it.
  bool Plausible() const;
};

// The largest document file that is read at all: far above any letter, far below what
// could exhaust memory.
inline constexpr qint64 kMaxTextDocumentSize = qint64(64) * 1024 * 1024;

// Every text document (".hed") and letterhead (".dru") as bytes: the text with its
// character and paragraph formats, tables, pictures (embedded), page breaks, merge fields
// and the page format. The layout of the bytes is described in docs/text-documents.md.
QByteArray EncodeTextDocument(const QTextDocument& document, const PageFormat& page);

struct DecodedTextDocument {
  bool ok = false;
  QString error;         // in German, for the user, when not ok
  QStringList warnings;  // in German: what loaded, but not as it was saved (an unreadable picture)
  PageFormat page;
};

// Replaces the content of the document by the decoded one. Bytes that are not a document
// of ours, or are cut short, leave the document empty and say why; nothing of them is
// trusted to be sized as it claims.
DecodedTextDocument DecodeTextDocument(QByteArrayView bytes, QTextDocument& document);

}  // namespace werkbank::wordproc
