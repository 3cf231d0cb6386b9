#pragma once

#include <QString>

namespace werkbank::wordproc {

inline constexpr char kUntitled[] = "NAMENLOS";

// What the word processor's window and its dialogs hand each other, for the whole run of the
// program (the address window's letter printing reads it too).
struct WordProcessorState {
  QString documentName = QString::fromLatin1(kUntitled);
  QString documentExtension = QStringLiteral(".hed");
  QString rememberedEntry;     // the text document last chosen or saved; the chooser preselects it
  bool unnamedImport = false;  // the text came from an import and is asked a name for before it is left
  bool freshFlag = true;       // no user input since the window opened
};

WordProcessorState& WordState();

// The current document's file.
QString CurrentDocumentPath();

// The name a print of the current document is proposed under as a PDF file.
QString PrintName();

}  // namespace werkbank::wordproc
