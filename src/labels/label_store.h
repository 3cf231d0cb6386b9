#pragma once

#include <QList>
#include <QString>

#include "labels/label_document.h"
#include "labels/stock_header.h"
#include "platform/core/read_whole_file.h"

namespace werkbank::labels {

inline constexpr char kUntitledName[] = "(unbenannt)";
inline constexpr char kTemplateFileName[] = "label.neu";             // the template of new documents
inline constexpr char kScratchFileName[] = "label.tst";              // a scratch copy: never remembered
inline constexpr char kDefaultDocumentName[] = "Visitenkarten.lbl";  // opened when none is remembered

// No label document comes near this (a hundred elements take a few kilobytes): a larger file
// is damaged, or no label document at all, and is refused unread.
inline constexpr qint64 kMaxLabelFileSize = 16 * 1024 * 1024;

// The bytes of a label document file. A file larger than kMaxLabelFileSize (EFBIG), a pipe
// or a device is refused without blocking and without reading it.
platform::WholeFile ReadLabelFile(const QString& path);

// A label document as the designer holds it: stock, element slots and where it is stored.
struct LabelDocument {
  StockHeader stock;
  QList<LabelElement> elements;
  QString directory;                          // empty: the file name is the path
  QString fileName = QString(kUntitledName);  // with ".lbl"
  bool clean = true;

  // The file name without ".lbl": the name in the designer's title.
  QString DisplayName() const;
  QString Path() const;
  bool IsUntitled() const { return fileName == QLatin1String(kUntitledName); }
};

enum class SaveOutcome {
  Saved,
  NeedsName,  // untitled: the caller asks for a name and saves again
  Failed,     // nothing was replaced; `error` says why
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Failed;
  int error = 0;       // an error number for platform::FileErrorText
  QList<int> leftOut;  // slots (from 1) that a record cannot hold: left out, the rest saved
};

// Writes the document to its file, replacing a file of that name as a whole, and remembers
// its name in Werkbank.INI ("Visites"/"Etikett"). The scratch copy "label.tst" goes to the
// application directory and leaves the clean mark and the remembered name alone.
SaveResult SaveLabelDocument(LabelDocument& document);

struct LoadResult {
  bool read = false;  // false: the file could not be read (`error` says why); the document is empty
  int error = 0;
  int skipped = 0;  // records of unknown kinds
};

// Replaces the stock (when the file has a header) and the elements of the document by those
// of its file, and sets the clean mark. A missing file is created empty and loads as a
// document without elements, as a new name does.
LoadResult LoadLabelDocument(LabelDocument& document);

// The remembered document's display name ("Visites"/"Etikett"); the empty text for none.
QString RememberedLabelDocument();
void RememberLabelDocument(const QString& displayName);

}  // namespace werkbank::labels
