/*
 * Finds, lists, loads and saves text documents as files in the application directory, and turns
 * failures into German messages for the user. A name typed by the user is checked with NameProblem
 * and becomes a path through DocumentPath; LoadTextDocument and SaveTextDocument then work on that
 * path. The bytes themselves are made and read by the encoder and decoder, so this code deals with
 * size limits, file errors and wording.
 */
#include "wordproc/text_document_store.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include "platform/core/app_directory.h"
#include "platform/core/file_exists.h"
#include "platform/core/regular_file.h"

namespace werkbank::wordproc {

std::optional<QString> NameProblem(const QString& name) {
  if (name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.') || name.contains(QStringLiteral("..")))
    return QStringLiteral(
        "Ein Dateiname darf kein „/“, kein „\\“ und kein „..“ enthalten und nicht mit einem Punkt "
        "beginnen.");
  // Control characters such as a tab or a line break are refused at any position in the name.
  for (const QChar ch : name) {
    if (ch.category() == QChar::Other_Control)
      return QStringLiteral("Ein Dateiname darf keine Steuerzeichen enthalten.");
  }
  // The limit counts UTF-8 bytes, not characters: 101 times "ä" makes 202 bytes and is refused,
  // 101 times "a" passes.
  if (name.toUtf8().size() > 200) return QStringLiteral("Der Dateiname ist zu lang.");
  return std::nullopt;
}

QString DocumentPath(const QString& name, const QString& extension) {
  return platform::FindFileIgnoringCase(platform::AppDirectory(), name + extension);
}

QStringList DocumentNames(const QString& extension) {
  QDir directory(platform::AppDirectory());
  // QDir matches name filters without regard to case unless told otherwise, so "*.hed" also finds
  // "Brief.HED".
  const QStringList files =
      directory.entryList({QStringLiteral("*") + extension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  QStringList names;
  // Cuts by length, so the case of the extension does not matter: "Brief.HED" has 9 characters,
  // less 4 leaves "Brief".
  for (const QString& file : files) names << file.left(file.size() - extension.size());
  return names;
}

std::optional<QString> ExistingAppFile(const QString& fileName) {
  // A pipe or a device of that name is taken: reading it says what it is.
  const QString path = platform::FindFileIgnoringCase(platform::AppDirectory(), fileName);
  // The lookup hands back a path in either case, so whether something is there has to be asked
  // separately.
  if (!QFileInfo::exists(path)) return std::nullopt;
  return path;
}

LoadedDocument LoadTextDocument(const QString& path, QTextDocument& document) {
  LoadedDocument result;
  const QString name = QFileInfo(path).fileName();
  platform::RegularFile file(path, platform::FileAccess::Read);
  std::optional<QByteArray> bytes;
  // Checked before reading, so that a large file gets its own message and is not loaded into
  // memory first.
  if (file.IsOpen() && file.Size() > kMaxTextDocumentSize) {
    document.clear();
    result.error = QStringLiteral("Das Dokument %1 ist zu groß, um es zu laden.").arg(name);
    return result;
  }
  if (file.IsOpen()) bytes = file.ReadAll(kMaxTextDocumentSize);
  // Catches both a file that did not open and one whose reading failed; in both cases the error
  // text comes from the file object.
  if (!bytes) {
    document.clear();
    result.error = QStringLiteral("Das Dokument %1 kann nicht gelesen werden: %2")
                       .arg(name, platform::ReadErrorText(file.Error(), path));
    return result;
  }
  const DecodedTextDocument decoded = DecodeTextDocument(*bytes, document);
  result.ok = decoded.ok;
  result.error = decoded.ok ? QString() : QStringLiteral("%1\n%2").arg(name, decoded.error);
  result.warnings = decoded.warnings;
  result.page = decoded.page;
  return result;
}

std::optional<QString> SaveTextDocument(const QString& path, const QTextDocument& document, const PageFormat& page) {
  // Encoding is finished before the file is touched; 0 means success, other values are the error
  // code for the message.
  const int error = platform::ReplaceFile(path, EncodeTextDocument(document, page));
  if (error == 0) return std::nullopt;
  return QStringLiteral("Das Dokument %1 konnte nicht gespeichert werden: %2\nDie alte Datei ist unverändert.")
      .arg(QFileInfo(path).fileName(), platform::FileErrorText(error));
}

}  // namespace werkbank::wordproc
