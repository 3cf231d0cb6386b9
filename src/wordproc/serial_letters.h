#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "wordproc/merge_fields.h"
#include "wordproc/text_document_format.h"

class QPagedPaintDevice;
class QTextDocument;

namespace werkbank::wordproc {

// Fills the letterhead's address and date fields from the address, in the order the
// letterhead values give; the lines of the address that stay empty are left out.
void FillLetterheadFields(QTextDocument& letterhead, const LetterAddress& address, const QString& today);

// The same for the letterhead itself, whose address stands in a box of its own (the window of
// the envelope): what follows the box stays where the letterhead puts it, the box growing or
// shrinking into the room above it, as far as there is room.
void FillLetterheadKeepingItsPlaces(QTextDocument& letterhead, const LetterAddress& address, const QString& today);

// What a serial letter is made of: the letter, the letterhead it is printed on (not yet
// filled) and the pictures drawn into the letterhead (none when there is no pictures file).
struct SerialLetter {
  const QTextDocument* letter = nullptr;
  PageFormat letterPage;
  const QTextDocument* letterhead = nullptr;
  PageFormat letterheadPage;
  const QTextDocument* pictures = nullptr;
  PageFormat picturesPage;
  // Printed on both sides of the sheet: each letter begins on a sheet of its own, so the
  // next card's letter never stands on the back of this one's.
  bool twoSided = false;
};

// Told after each letter how many of how many are done; false stops the run.
using SerialProgress = std::function<bool(int done, int total)>;

struct SerialOutcome {
  int printed = 0;         // letters printed in full
  bool refused = false;    // the device would not print
  bool cancelled = false;  // the progress asked to stop
};

// Prints one letter per address into the device, one after the other: the letterhead filled
// from the address under every page of its letter, the pictures under the letterhead. Fields
// of the letter itself are filled from the address too, so that a salutation in the text
// fits the card. The letterhead and the pictures are laid out once for the run; only what an
// address changes is laid out again.
SerialOutcome PrintSerialLetters(const SerialLetter& parts, const QList<LetterAddress>& addresses, const QString& today,
                                 QPagedPaintDevice& device, const SerialProgress& progress = {});

}  // namespace werkbank::wordproc
