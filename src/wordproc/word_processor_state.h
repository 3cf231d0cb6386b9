#pragma once

#include <QString>

namespace werkbank::wordproc {

inline constexpr char kUntitled[] = "NAMENLOS";

// What the word processor's window and its dialogs hand each other, for the whole run of the
// program (the address window's letter printing reads it too). The texts are those the
// dialogs leave: "ja", "nein", "abbrechen", "Nein".
struct WordProcessorState {
  QString documentName = QString::fromLatin1(kUntitled);
  QString documentExtension = QStringLiteral(".hed");
  QString rememberedEntry;   // the text document last chosen or saved; the chooser preselects it
  QString chooserResult;     // "nein": a document was chosen; "ja": the chooser was cancelled
  QString saveDialogResult;  // "ja" saved, "nein" not saved, "abbrechen" cancelled, or empty
  QString importState;       // "ja" after an import, "nein" after an export, "Nein" after the forced save-as
  bool freshFlag = true;     // no user input since the window opened
};

WordProcessorState& WordState();

// The current document's file.
QString CurrentDocumentPath();

// The name a print of the current document is proposed under as a PDF file.
QString PrintName();

}  // namespace werkbank::wordproc
