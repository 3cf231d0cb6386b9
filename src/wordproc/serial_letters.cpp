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
  // the same ones. Its empty band is taken from it before it is filled, so that every letter
  // has the same room whatever the card.
  const PagedDocument blankLetterhead(*parts.letterhead, parts.letterheadPage, device);
  const PageFormat letterPage = LetterPageWithin(parts.letterPage, blankLetterhead.EmptyBand());
  // A letter without fields is the same for every address: laid out once.
  const bool letterHasFields = !Fields(*parts.letter).isEmpty();
  std::optional<PagedDocument> sameLetter;
  if (!letterHasFields) sameLetter.emplace(*parts.letter, letterPage, device);

  bool firstPage = true;
  for (const LetterAddress& address : addresses) {
    const PagedDocument letterhead(Filled(blankLetterhead.Document(), address, today), parts.letterheadPage, device);
    std::optional<PagedDocument> ownLetter;
    if (letterHasFields) ownLetter.emplace(Filled(*parts.letter, address, today), letterPage, device);
    const PagedDocument& letter = letterHasFields ? *ownLetter : *sameLetter;
    for (int page = 0; page < letter.PageCount(); ++page) {
      if (!firstPage && !device.newPage()) {
        outcome.refused = true;
        return outcome;
      }
      firstPage = false;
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
