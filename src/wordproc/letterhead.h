#pragma once

#include <optional>

#include "wordproc/merge_fields.h"
#include "wordproc/serial_letters.h"
#include "wordproc/text_document_format.h"
#include "wordproc/text_editor.h"
#include "wordproc/text_pictures.h"

class QPrinter;

namespace werkbank::wordproc {

// Loads the letterhead, not yet filled, into its editor. False when there is none to print
// with: the user has been told.
bool LoadLetterhead(TextEditor& letterhead);

// Loads the pictures drawn into the letterhead; their page format, or nothing when they are
// missing or unreadable (the user has been told; the letter still prints).
std::optional<PageFormat> LoadLetterheadPictures(TextDocument& pictures);

// Loads the letterhead into its editor and fills its address and date fields from the
// address. False when there is no letterhead to print with: the user has been told, and
// the caller prints nothing.
bool FillLetterhead(TextEditor& letterhead, const LetterAddress& address);

// Prints the letter with the filled letterhead under every page and the pictures of the
// pictures file drawn into it. The pictures are read once for the print; when their file is
// missing the user is told and the letter prints without them.
void PrintWithLetterhead(TextEditor& letter, const TextEditor& letterhead, QPrinter& printer);

// A serial letter of the letter in the editor: the letterhead and its pictures are read once
// when the run is made, then the letter is printed for each address.
class SerialLetterRun {
 public:
  explicit SerialLetterRun(const TextEditor& letter);
  // False when there is no letterhead to print with (the user has been told).
  bool Ready() const { return ready_; }
  SerialOutcome Print(const QList<LetterAddress>& addresses, QPrinter& printer, const SerialProgress& progress = {});

 private:
  const TextEditor& letter_;
  TextEditor letterhead_;
  TextDocument pictures_;
  std::optional<PageFormat> picturesPage_;
  bool ready_ = false;
};

}  // namespace werkbank::wordproc
