#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "wordproc/text_document_format.h"

class QTextDocument;

namespace werkbank::wordproc {

inline constexpr char kTextExtension[] = ".hed";
inline constexpr char kLetterheadExtension[] = ".dru";

// What is wrong with a document name the user typed, in German; nothing when it is fine.
// A name is a name, not a path: it never leads out of the application directory.
std::optional<QString> NameProblem(const QString& name);

// The document's file: the application directory, the name and the extension. A file whose
// name differs only in letter case is that document (the chooser shows letterheads in
// capitals, copies from Windows come in any case).
QString DocumentPath(const QString& name, const QString& extension);

// The names (without extension) of the documents with that extension in the application
// directory, whatever the case of the extension, ordered by name.
QStringList DocumentNames(const QString& extension);

// The letterhead documents of the application directory.
inline constexpr char kLetterheadFile[] = "briefkop.dru";
inline constexpr char kPicturesFile[] = "bilder.dru";
// The path of the file of that name in the application directory, whatever the case of its
// letters; nothing when there is none. Anything under the name counts, even a pipe: loading
// it tells the user what it is.
std::optional<QString> ExistingAppFile(const QString& fileName);

struct LoadedDocument {
  bool ok = false;
  QString error;  // German, when not ok
  QStringList warnings;
  PageFormat page;
};

// Reads a document file into the document. A file that is no regular file, too large,
// unreadable or damaged leaves the document empty and says why.
LoadedDocument LoadTextDocument(const QString& path, QTextDocument& document);

// Writes the document through a temporary file beside it; the German reason when that
// failed, in which case the old file is as it was.
std::optional<QString> SaveTextDocument(const QString& path, const QTextDocument& document, const PageFormat& page);

}  // namespace werkbank::wordproc
