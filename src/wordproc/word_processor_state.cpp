/*
 * Holds the one word processor state and derives the document's path and print name from it.
 */
#include "wordproc/word_processor_state.h"

#include "wordproc/text_document_store.h"

namespace werkbank::wordproc {

WordProcessorState& WordState() {
  static WordProcessorState state;
  return state;
}

QString CurrentDocumentPath() { return DocumentPath(WordState().documentName, WordState().documentExtension); }

QString PrintName() {
  const QString name = WordState().documentName;
  // An empty name or "NAMENLOS" gives "Brief"; a name such as "Angebot" stays.
  return name.isEmpty() || name == QLatin1String(kUntitled) ? QStringLiteral("Brief") : name;
}

}  // namespace werkbank::wordproc
