#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "addressbook/address_card.h"
#include "labels/label_printer.h"

class QWidget;

namespace werkbank::labels {

// How the chooser prints for the address window: one sheet of the shown card, or one label
// per card of the card file; from a chosen label of the first sheet on.
struct CardPrintChoice {
  bool allCards = false;
  int startLabel = 1;  // from 1
};

// The live cards in index order, as the address window has them once the shown card is
// saved; nothing when that failed (the user has been told).
using AllCards = std::function<std::optional<QList<addressbook::AddressCard>>()>;

// Prints the document of that display name from the application directory: a whole sheet of
// labels for the card (or one label per card, from `allCards`, or else from the card file
// of the application directory), on the program's printer or into a PDF file, with
// El_balken showing the progress. Does nothing while another run is active.
RunResult PrintCardSheet(const QString& displayName, const addressbook::AddressCard& card,
                         const CardPrintChoice& choice = {}, QWidget* parent = nullptr, const AllCards& allCards = {});

// Test sheets of a document file: every address field shows its name. On a printer each copy
// is a job of its own; into a PDF file they are the pages of one file.
RunResult PrintTestSheets(const QString& documentPath, int copies = 1, QWidget* parent = nullptr);
// The same of the document being edited, as its file would hold it, straight from memory.
RunResult PrintTestSheets(const LabelDocument& document, int copies = 1, QWidget* parent = nullptr);
// A test sheet with a thin cross where the printer's calibration puts the first label's
// corner: on it the user measures how far the printer misses. Only this sheet carries the
// cross, which would spoil real stock.
RunResult PrintCalibrationSheet(const QString& documentPath, QWidget* parent = nullptr);

}  // namespace werkbank::labels
