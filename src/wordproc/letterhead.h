#pragma once

#include "wordproc/merge_fields.h"

class QPrinter;

namespace werkbank::wordproc {

class TextEditor;

// Loads the letterhead into its editor and fills its address and date fields from the
// address. False when there is no letterhead to print with: the user has been told, and
// the caller prints nothing.
bool FillLetterhead(TextEditor& letterhead, const LetterAddress& address);

// Prints the letter with the filled letterhead under every page and the pictures of the
// pictures file drawn into it. The pictures are read once for the print; when their file is
// missing the user is told and the letter prints without them.
void PrintWithLetterhead(TextEditor& letter, const TextEditor& letterhead, QPrinter& printer);

}  // namespace werkbank::wordproc
