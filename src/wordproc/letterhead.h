#pragma once

#include "wordproc/merge_fields.h"

namespace werkbank::wordproc {

class TextEditor;

// Loads the letterhead into its editor and fills its address and date fields from the
// address. False when there is no letterhead to print with: the user has been told, and
// the caller prints nothing.
bool FillLetterhead(TextEditor& letterhead, const LetterAddress& address);

}  // namespace werkbank::wordproc
