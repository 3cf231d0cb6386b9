#include "wordproc/serial_letters.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <memory>
#include <optional>

#include "wordproc/text_import_export.h"

namespace werkbank::wordproc {

namespace {

std::unique_ptr<QTextDocument> Filled(const QTextDocument& document, const LetterAddress& address,
                                      const QString& today) {
  std::unique_ptr<QTextDocument> copy(document.clone());
  FillLetterheadFields(*copy, address, today);
  return copy;
}

}  // namespace

void FillLetterheadFields(QTextDocument& letterhead, const LetterAddress& address, const QString& today) {
  for (const auto& [number, text] : LetterheadValues(address, today)) SetFieldText(letterhead, text, number);
  // A card without "Zusatz" shows its address without a gap.
  CloseUpEmptyFieldParagraphs(letterhead);
}

SerialOutcome PrintSerialLetters(const SerialLetter& parts, const QList<LetterAddress>& addresses, const QString& today,
                                 QPagedPaintDevice& device, const SerialProgress& progress) {
  SerialOutcome outcome;
  if (addresses.isEmpty() || !parts.letter || !parts.letterhead) return outcome;
  SetPaper(device, parts.letterPage);
  QPainter painter(&device);
  if (!painter.isActive()) {
    outcome.refused = true;
    return outcome;
  }
  std::optional<PagedDocument> pictures;
  if (parts.pictures) pictures.emplace(*parts.pictures, parts.picturesPage, device);
  // Filled from a copy that holds its pictures ready for drawing, so that every letter draws
  // the same ones. The room its empty band leaves is the letters' unless a card's address
  // takes more lines than the blank letterhead shows.
  const PagedDocument blankLetterhead(*parts.letterhead, parts.letterheadPage, device);
  const PageFormat letterPage = LetterPageWithin(parts.letterPage, blankLetterhead.EmptyBand());
  // A letter without fields is the same for every address: laid out once.
  const bool letterHasFields = !Fields(*parts.letter).isEmpty();
  std::optional<PagedDocument> sameLetter;
  if (!letterHasFields) sameLetter.emplace(*parts.letter, letterPage, device);

  int pagesPrinted = 0;
  for (const LetterAddress& address : addresses) {
    const PagedDocument letterhead(Filled(blankLetterhead.Document(), address, today), parts.letterheadPage, device);
    const PageFormat ownPage = LetterPageWithin(parts.letterPage, letterhead.EmptyBand());
    const bool roomDiffers = ownPage.top > letterPage.top || ownPage.bottom > letterPage.bottom;
    std::optional<PagedDocument> ownLetter;
    if (letterHasFields || roomDiffers)
      ownLetter.emplace(Filled(*parts.letter, address, today), roomDiffers ? ownPage : letterPage, device);
    const PagedDocument& letter = ownLetter ? *ownLetter : *sameLetter;
    // The back of a letter's last sheet stays blank.
    const bool blankBack = parts.twoSided && pagesPrinted % 2 == 1;
    for (int page = blankBack ? -1 : 0; page < letter.PageCount(); ++page) {
      if (pagesPrinted > 0 && !device.newPage()) {
        outcome.refused = true;
        return outcome;
      }
      ++pagesPrinted;
      if (page < 0) continue;
      if (letterhead.PageCount() > 0) letterhead.DrawPage(painter, 0);
      if (pictures && pictures->PageCount() > 0) pictures->DrawPage(painter, 0);
      letter.DrawPage(painter, page);
    }
    ++outcome.printed;
    if (progress && !progress(outcome.printed, int(addresses.size()))) {
      outcome.cancelled = outcome.printed < addresses.size();
      break;
    }
  }
  if (!painter.end()) outcome.refused = true;
  return outcome;
}

}  // namespace werkbank::wordproc
