/*
 * Prints a letter as it stands, on the letterhead for one address, or as a serial letter for many.
 * PrintCommand asks which is wanted and hands over; PrintLetterToCard starts from an address card
 * instead. The letterhead paths turn cards into LetterAddress values with AddressOf and pass them
 * to a SerialLetterRun, whose Ready() is checked before a printer is chosen, so nobody picks a
 * printer for a letter that cannot be printed. The mouse pointer is shared state: PrintToAddress
 * leaves the hourglass on, and its callers set the pointer back to normal.
 */
#include "wordproc/letter_printing.h"

#include <QProgressDialog>
#include <memory>

#include "addressbook/address_tile.h"
#include "addressbook/adress_window.h"
#include "platform/print/print_target.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "wordproc/dateien_dialog.h"
#include "wordproc/druck_auswahl_dialog.h"
#include "wordproc/letterhead.h"
#include "wordproc/serienbrief_dialog.h"
#include "wordproc/text_editor.h"
#include "wordproc/word_processor_state.h"

namespace werkbank::wordproc {

namespace {

// The hidden address window the letterhead takes its card from: the open one, or one
// loaded for this print and unloaded afterwards.
class AddressWindowForPrint {
 public:
  // An address window already open is borrowed and stays open; owned_ is then empty and the
  // destructor does nothing.
  explicit AddressWindowForPrint(QWidget* parent) : window_(addressbook::OpenAddressWindow()) {
    if (!window_) {
      owned_ = std::make_unique<addressbook::Adress>(parent);
      // A widget with a parent would otherwise be a child inside it; the flag makes this one a
      // window of its own.
      owned_->setWindowFlag(Qt::Window);
      window_ = owned_.get();
    }
  }
  ~AddressWindowForPrint() {
    // Unloading saves the card shown and remembers it, as closing the window does.
    if (owned_ && owned_->IsLoaded()) owned_->close();
  }
  addressbook::Adress* operator->() const { return window_; }

 private:
  addressbook::Adress* window_;
  std::unique_ptr<addressbook::Adress> owned_;
};

// The letter on the letterhead, both filled from the address, on the printer the user
// chooses; nothing when there is no letterhead (the user has been told).
void PrintToAddress(const TextEditor& letter, const LetterAddress& address) {
  SerialLetterRun run(letter);
  if (!run.Ready()) return;
  // Without a chosen printer nothing is printed. Sent() is called only once the printer has taken
  // the letter.
  if (const auto target = platform::PrintTarget::Choose(PrintName())) {
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    if (run.PrintOne(address, target->Printer())) target->Sent();
  }
}

}  // namespace

// The values are positional, so their order must match the members of LetterAddress. Trailing
// blanks stay in; LetterheadValues cuts them off.
LetterAddress AddressOf(const addressbook::AddressCard& card) {
  using namespace addressbook;
  return {card[Anrede], card[Vorname], card[Name], card[Zusatz], card[Strasse], card[Plz], card[Ort]};
}

void PrintCommand(TextEditor& letter, QWidget* parent) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Druck_Auswahl choice(parent);
  switch (choice.Ask()) {
    case Druck_Auswahl::Choice::ThisFile:
      platform::SetMousePointer(platform::MousePointer::Hourglass);
      letter.ShowPrintDialog(PrintName());
      platform::SetMousePointer(platform::MousePointer::Normal);
      break;
    case Druck_Auswahl::Choice::WithLetterhead:
      PrintOnLetterhead(letter, parent);
      break;
    case Druck_Auswahl::Choice::SerialLetter:
      PrintSerialLetter(letter, parent);
      break;
    case Druck_Auswahl::Choice::None:
      platform::SetMousePointer(platform::MousePointer::Normal);
      break;
  }
}

void PrintOnLetterhead(TextEditor& letter, QWidget* parent) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  {
    // The inner block ends before the pointer goes back to normal, so a window loaded for this
    // print is closed under the hourglass.
    AddressWindowForPrint window(parent);
    if (window->IsLoaded() && window->PickCard()) PrintToAddress(letter, AddressOf(window->Cards().Fields()));
  }
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void PrintSerialLetter(TextEditor& letter, QWidget* parent) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  // Stays unset when the window did not load, which ends the command below; an empty list is a
  // different answer and still opens the choice.
  std::optional<QList<addressbook::AddressCard>> cards;
  {
    // The cards are held by value, so the window can go before the user chooses among them.
    AddressWindowForPrint window(parent);
    if (window->IsLoaded()) cards = window->AllCards();
  }
  platform::SetMousePointer(platform::MousePointer::Normal);
  if (!cards) return;
  Serienbrief choice(*cards, parent);
  if (choice.exec() != QDialog::Accepted) return;
  QList<LetterAddress> addresses;
  for (const addressbook::AddressCard& card : choice.Chosen()) addresses.append(AddressOf(card));

  SerialLetterRun run(letter);
  if (!run.Ready()) return;
  const auto target = platform::PrintTarget::Choose(QStringLiteral("Serienbrief"));
  if (!target) return;

  QProgressDialog progress(QStringLiteral("Serienbrief wird gedruckt …"), QStringLiteral("Abbrechen"), 0,
                           int(addresses.size()), parent);
  progress.setObjectName(QStringLiteral("Serienbrief_Fortschritt"));
  progress.setWindowTitle(QStringLiteral("Serienbrief"));
  progress.setWindowModality(Qt::WindowModal);
  // QProgressDialog waits a few seconds by default; zero, with the setValue(0) below, brings it up
  // from the start.
  progress.setMinimumDuration(0);
  progress.setValue(0);
  const SerialOutcome outcome = run.Print(addresses, target->Printer(), [&progress](int done, int total) {
    progress.setLabelText(QStringLiteral("Brief %1 von %2 gedruckt").arg(done).arg(total));
    // setValue on a modal progress dialog handles pending events, and a click on "Abbrechen"
    // arrives that way, so wasCanceled is asked afterwards. Returning false asks the run to stop.
    progress.setValue(done);
    return !progress.wasCanceled();
  });
  progress.reset();
  // A stopped run still counts as sent once a letter is out: stopped after 3 of 10, Sent() is
  // called and the message names 3 and 10. A refusal rules that out and is reported in place of a
  // cancellation.
  if (outcome.printed > 0 && !outcome.refused) target->Sent();
  if (outcome.refused)
    TellPrinterRefused();
  else if (outcome.cancelled)
    platform::MessageBox(QStringLiteral("Der Serienbrief wurde nach %1 von %2 Briefen abgebrochen.")
                             .arg(outcome.printed)
                             .arg(addresses.size()),
                         QStringLiteral("Serienbrief"), platform::MsgIcon::Information);
}

void PrintLetterToCard(QWidget* window, std::function<addressbook::AddressCard()> shown,
                       std::function<std::optional<QList<addressbook::AddressCard>>()>) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Dateien chooser(QStringLiteral("Dateien-Auswahl"), window);
  const bool chosen = chooser.Ask() == Dateien::Answer::Chosen;
  TextEditor letter;
  // The chooser's answer tells only that a file was chosen; the path comes from
  // CurrentDocumentPath(), so it is read after Ask. The card is fetched through shown() only once
  // the document has loaded.
  if (chosen && letter.LoadDocument(CurrentDocumentPath())) {
    // Opening a document dates it, here as in the word processor.
    letter.SetFieldText(TodayText(), kDateField);
    PrintToAddress(letter, AddressOf(shown()));
  }
  letter.NewDocument();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

}  // namespace werkbank::wordproc
