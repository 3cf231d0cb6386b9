#include "wordproc/serial_letters.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "wordproc/text_import_export.h"

namespace werkbank::wordproc {

namespace {

// A copy of the document filled from the address by `fill`.
std::unique_ptr<QTextDocument> Filled(const QTextDocument& document, const LetterAddress& address, const QString& today,
                                      void (*fill)(QTextDocument&, const LetterAddress&, const QString&)) {
  std::unique_ptr<QTextDocument> copy(document.clone());
  fill(*copy, address, today);
  return copy;
}

bool IsAddressField(int number) {
  for (const auto& [field, text] : LetterheadValues({}, {}))
    if (field == number && field != kDateField) return true;
  return false;
}

// The first paragraph of the document's own flow after the box (a table or frame) that holds
// the address fields whose room above it can be changed: the first with a margin above it.
// Nothing when the address stands in the flow itself, or no paragraph after it has room.
std::optional<QTextCursor> AfterAddressBox(QTextDocument& document) {
  int last = -1;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (IsAddressField(it.fragment().charFormat().intProperty(kFieldNumber))) last = it.fragment().position();
  if (last < 0) return std::nullopt;
  QTextCursor cursor(&document);
  cursor.setPosition(last);
  QTextFrame* box = cursor.currentFrame();
  if (box == document.rootFrame()) return std::nullopt;
  while (box->parentFrame() != document.rootFrame()) box = box->parentFrame();
  for (QTextBlock block = document.findBlock(box->lastPosition() + 1); block.isValid(); block = block.next()) {
    cursor.setPosition(block.position());
    if (cursor.currentFrame() != document.rootFrame()) return std::nullopt;  // another box
    if (block.blockFormat().topMargin() > 0) return cursor;
  }
  return std::nullopt;
}

qreal TopOf(const QTextCursor& cursor) {
  return cursor.document()->documentLayout()->blockBoundingRect(cursor.block()).top();
}

}  // namespace

void FillLetterheadKeepingItsPlaces(QTextDocument& letterhead, const LetterAddress& address, const QString& today) {
  std::optional<QTextCursor> after = AfterAddressBox(letterhead);
  const qreal top = after ? TopOf(*after) : 0;
  FillLetterheadFields(letterhead, address, today);
  if (!after) return;
  // The room above the paragraph takes what the address grew or shrank by; it is measured
  // again, as margins that meet may be merged, until it stands where it stood.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const qreal moved = TopOf(*after) - top;
    QTextBlockFormat format = after->blockFormat();
    const qreal margin = std::max<qreal>(0, format.topMargin() - moved);
    if (std::abs(moved) < 0.25 || margin == format.topMargin()) return;
    format.setTopMargin(margin);
    after->setBlockFormat(format);
  }
}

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
    const PagedDocument letterhead(Filled(blankLetterhead.Document(), address, today, FillLetterheadKeepingItsPlaces),
                                   parts.letterheadPage, device);
    const PageFormat ownPage = LetterPageWithin(parts.letterPage, letterhead.EmptyBand());
    const bool roomDiffers = ownPage.top > letterPage.top || ownPage.bottom > letterPage.bottom;
    std::optional<PagedDocument> ownLetter;
    if (letterHasFields || roomDiffers)
      ownLetter.emplace(Filled(*parts.letter, address, today, FillLetterheadFields), roomDiffers ? ownPage : letterPage,
                        device);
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
