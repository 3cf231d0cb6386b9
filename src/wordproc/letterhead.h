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

// The letter in the editor printed on the letterhead for addresses, one after the other: the
// letterhead and its pictures are read once when the run is made (when the pictures file is
// missing the user is told and the letters print without them), then the letterhead and the
// letter's own fields are filled from each address in turn. A single letter is a run for one
// address.
class SerialLetterRun {
 public:
  explicit SerialLetterRun(const TextEditor& letter);
  // False when there is no letterhead to print with (the user has been told).
  bool Ready() const { return ready_; }
  SerialOutcome Print(const QList<LetterAddress>& addresses, QPrinter& printer, const SerialProgress& progress = {});
  // One letter, for the address; the user is told when the printer refused it.
  // False when the printer refused (the user has been told).
  bool PrintOne(const LetterAddress& address, QPrinter& printer);

 private:
  const TextEditor& letter_;
  TextEditor letterhead_;
  TextDocument pictures_;
  std::optional<PageFormat> picturesPage_;
  bool ready_ = false;
};

}  // namespace werkbank::wordproc
