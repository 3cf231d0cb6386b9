#pragma once

#include <QList>
#include <functional>
#include <optional>

#include "addressbook/address_card.h"
#include "wordproc/merge_fields.h"

class QWidget;

namespace werkbank::wordproc {

class TextEditor;

// The card fields a letter is addressed with.
LetterAddress AddressOf(const addressbook::AddressCard& card);

// "Druck" of the word processor: the print choice, then what the user chose.
void PrintCommand(TextEditor& letter, QWidget* parent);
// Prints the letter on the letterhead, filled from the card the user picks in the search
// dialog.
void PrintOnLetterhead(TextEditor& letter, QWidget* parent);
// Prints the letter once for each of the cards the user chooses, each on the letterhead
// filled from its card, with a progress window that can stop the run.
void PrintSerialLetter(TextEditor& letter, QWidget* parent);
// What the card window's "Brief" does: prints a document of the user's choice on the
// letterhead filled from the card it shows (the file's other cards are not needed).
void PrintLetterToCard(QWidget* window, std::function<addressbook::AddressCard()> shown,
                       std::function<std::optional<QList<addressbook::AddressCard>>()> all);

}  // namespace werkbank::wordproc
