/*
 * Moves label documents between memory and disk and keeps the last document's name in the
 * settings. Saving goes from the name check through encoding to one whole-file replacement;
 * loading reads the bytes under a size limit, decodes them and fills the document passed in. Both
 * take the target from the document itself, so its directory and file name must be set first. The
 * scratch file name alters path, remembered name and clean mark alike.
 */
#include "labels/label_store.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "platform/core/app_directory.h"
#include "platform/core/regular_file.h"
#include "settings/settings_store.h"

namespace werkbank::labels {
namespace {

const QString kSection = QStringLiteral("Visites");
const QString kKey = QStringLiteral("Etikett");

bool IsScratch(const LabelDocument& document) { return document.fileName == QLatin1String(kScratchFileName); }

}  // namespace

QString LabelDocument::DisplayName() const {
  const QString suffix = QStringLiteral(".lbl");
  return fileName.endsWith(suffix, Qt::CaseInsensitive) ? fileName.chopped(suffix.size()) : fileName;
}

QString LabelDocument::Path() const {
  // The scratch name wins over the directory: a directory set on the document is ignored for it.
  if (IsScratch(*this)) return platform::AppFilePath(fileName);
  return directory.isEmpty() ? fileName : QDir(directory).filePath(fileName);
}

QString RememberedLabelDocument() { return ReadSetting(kWerkbankSettings, kSection, kKey, QString()); }

void RememberLabelDocument(const QString& displayName) {
  RememberSetting(kWerkbankSettings, kSection, kKey, displayName);
}

SaveResult SaveLabelDocument(LabelDocument& document) {
  SaveResult result;
  // The scratch copy is no document of the user's: remembering it would leave a name
  // behind that is gone after the print.
  if (!IsScratch(document)) RememberLabelDocument(document.DisplayName());
  if (document.IsUntitled()) {
    result.outcome = SaveOutcome::NeedsName;
    return result;
  }
  const EncodedDocument encoded = EncodeLabelDocument(document.stock, document.elements);
  // Filled before the write, so the slots are reported even if the write then fails.
  result.leftOut = encoded.leftOut;
  result.error = platform::ReplaceFile(document.Path(), encoded.bytes);
  if (result.error != 0) return result;
  result.outcome = SaveOutcome::Saved;
  if (!IsScratch(document)) document.clean = true;
  return result;
}

platform::WholeFile ReadLabelFile(const QString& path) { return platform::ReadWholeFile(path, kMaxLabelFileSize); }

LoadResult LoadLabelDocument(LabelDocument& document) {
  LoadResult result;
  document.clean = true;
  document.elements.clear();
  const QString path = document.Path();
  platform::RegularFile file;
  // A dangling link does not count as existing, so the second test sends it on to the read instead
  // of creating its target.
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
    // A name that is not there yet becomes an empty document of that name.
    file.Open(path, platform::FileAccess::ReadWriteCreate);
    result.read = true;
    return result;
  }
  const platform::WholeFile content = ReadLabelFile(path);
  if (content.error != 0) {
    result.error = content.error;
    return result;
  }
  DecodedDocument decoded = DecodeLabelDocument(content.content);
  // Without a header in the file the stock keeps its former values.
  if (decoded.stock) document.stock = *decoded.stock;
  document.elements = std::move(decoded.elements);
  result.skipped = decoded.skipped;
  result.read = true;
  return result;
}

}  // namespace werkbank::labels
