#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

#include "addressbook/address_card.h"
#include "wordproc/merge_fields.h"

class QLabel;
class QLineEdit;

namespace werkbank::wordproc {

class TextEditor;

// The print choice `Druck_Auswahl` ("Bitte auswählen !") of the word processor's "Druck".
class Druck_Auswahl : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { None, ThisFile, WithLetterhead, SerialLetter };
  explicit Druck_Auswahl(QWidget* parent = nullptr);
  // Shows the choice modally; what the user chose.
  Choice Ask();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  Choice choice_ = Choice::None;
};

// Which cards a serial letter goes to: all that are not empty, or those whose index contains
// a text.
class Serienbrief : public QDialog {
  Q_OBJECT
 public:
  Serienbrief(QList<addressbook::AddressCard> cards, QWidget* parent = nullptr);
  // The cards chosen; empty when the user cancelled.
  QList<addressbook::AddressCard> Chosen() const { return chosen_; }

 private:
  QList<addressbook::AddressCard> Matching() const;
  void ShowCount();
  void Confirm();
  QList<addressbook::AddressCard> cards_;
  QList<addressbook::AddressCard> chosen_;
  QLineEdit* selection_;
  QLabel* count_;
};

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
