#include "wordproc/druck_auswahl_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "addressbook/address_tile.h"
#include "addressbook/adress_window.h"
#include "platform/print/print_target.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dateien_dialog.h"
#include "wordproc/letterhead.h"
#include "wordproc/text_editor.h"
#include "wordproc/word_processor_state.h"

namespace werkbank::wordproc {

namespace {

// The print choice's picture: a letter on its letterhead.
QPixmap LetterPicture() {
  QPixmap picture(64, 80);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(4.5, 2.5, 52, 74));
  painter.fillRect(QRectF(5, 3, 51, 12), QColor(0, 70, 140));
  painter.setPen(QPen(QColor(0, 70, 140), 1));
  for (int line = 0; line < 3; ++line) painter.drawLine(QPointF(10, 22 + 4 * line), QPointF(30, 22 + 4 * line));
  painter.setPen(QPen(Qt::gray, 1));
  for (int line = 0; line < 7; ++line) painter.drawLine(QPointF(10, 42 + 4 * line), QPointF(50, 42 + 4 * line));
  return picture;
}

// The hidden address window the letterhead takes its card from: the open one, or one
// loaded for this print and unloaded afterwards.
class AddressWindowForPrint {
 public:
  explicit AddressWindowForPrint(QWidget* parent) : window_(addressbook::OpenAddressWindow()) {
    if (!window_) {
      owned_ = std::make_unique<addressbook::Adress>(parent);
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

}  // namespace

// --- Druck_Auswahl

Druck_Auswahl::Druck_Auswahl(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Druck_Auswahl"));
  setWindowTitle(QStringLiteral("Bitte auswählen !"));
  setWindowFlags(platform::kDialogFrame);
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("SSPanel1"));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  QLabel* picture = platform::NamedPicture(QStringLiteral("Anzeige1"), QStringLiteral("Brief mit Briefkopf"), panel);
  picture->setPixmap(LetterPicture());
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(picture, 0, Qt::AlignCenter);

  const auto button = [this](const char* name, const QString& caption, Choice choice) {
    QPushButton* b = platform::NamedButton(QString::fromLatin1(name), caption, this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, choice] {
      choice_ = choice;
      choice == Choice::None ? reject() : accept();
    });
    return b;
  };
  QPushButton* thisFile = button("Command3d1", QStringLiteral("Diese &Datei drucken"), Choice::ThisFile);
  QPushButton* letterhead = button("SSCommand1", QStringLiteral("mit &Briefkopf drucken "), Choice::WithLetterhead);
  QPushButton* serial =
      button("cmdSerienbrief", QStringLiteral("&Serienbrief an alle Karten..."), Choice::SerialLetter);
  QPushButton* cancel = button("SSCommand2", QStringLiteral("A&bbrechen"), Choice::None);
  thisFile->setDefault(true);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {thisFile, letterhead, serial, cancel}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(panel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

Druck_Auswahl::Choice Druck_Auswahl::Ask() {
  choice_ = Choice::None;
  exec();
  return choice_;
}

void Druck_Auswahl::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::CentreOnScreen(this);
}

void Druck_Auswahl::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    platform::SetMousePointer(platform::MousePointer::Normal);
}

// --- Serienbrief

Serienbrief::Serienbrief(QList<addressbook::AddressCard> cards, QWidget* parent)
    : QDialog(parent), cards_(std::move(cards)) {
  // A card left empty has no one to write to.
  cards_.removeIf([](const addressbook::AddressCard& card) {
    return addressbook::ComposeIndex(card) == QLatin1String(addressbook::kEmptyCardIndex);
  });
  setObjectName(QStringLiteral("Serienbrief"));
  setWindowTitle(QStringLiteral("Serienbrief"));
  setWindowFlags(platform::kDialogFrame);
  QLabel* label = platform::NamedLabel(
      QStringLiteral("lblAuswahl"), QStringLiteral("Nur an Karten, deren &Index enthält (leer: alle Karten):"), this);
  selection_ = new QLineEdit(this);
  selection_->setObjectName(QStringLiteral("txtAuswahl"));
  label->setBuddy(selection_);
  count_ = platform::NamedLabel(QStringLiteral("lblAnzahl"), QString(), this);
  QPushButton* print = platform::NamedButton(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("cmdAbbrechen"), QStringLiteral("A&bbrechen"), this);
  print->setDefault(true);
  connect(print, &QPushButton::clicked, this, &Serienbrief::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(selection_, &QLineEdit::textChanged, this, &Serienbrief::ShowCount);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(selection_);
  layout->addWidget(count_);
  layout->addLayout(platform::CentredRow({print, cancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowCount();
}

QList<addressbook::AddressCard> Serienbrief::Matching() const {
  const QString text = selection_->text().trimmed();
  QList<addressbook::AddressCard> matching;
  for (const addressbook::AddressCard& card : cards_)
    if (card[addressbook::Index].contains(text, Qt::CaseInsensitive)) matching.append(card);
  return matching;
}

void Serienbrief::ShowCount() {
  const qsizetype matching = Matching().size();
  count_->setText(selection_->text().trimmed().isEmpty()
                      ? QStringLiteral("Alle %1 Karten").arg(cards_.size())
                      : QStringLiteral("%1 von %2 Karten").arg(matching).arg(cards_.size()));
}

void Serienbrief::Confirm() {
  chosen_ = Matching();
  if (chosen_.isEmpty()) {
    platform::MessageBox(cards_.isEmpty()
                             ? QStringLiteral("Die Adressen-Kartei enthält keine Karten.")
                             : QStringLiteral("Keine Karte enthält „%1“ im Index.").arg(selection_->text().trimmed()),
                         QStringLiteral("Serienbrief"), platform::MsgIcon::Exclamation);
    return;
  }
  accept();
}

// --- the print paths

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
    AddressWindowForPrint window(parent);
    TextEditor letterhead;
    if (window->IsLoaded() && window->PickCard() && FillLetterhead(letterhead, AddressOf(window->Cards().Fields()))) {
      if (const auto target = platform::PrintTarget::Choose(PrintName())) {
        platform::SetMousePointer(platform::MousePointer::Hourglass);
        PrintWithLetterhead(letter, letterhead, target->Printer());
      }
    }
    letterhead.NewDocument();
  }
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void PrintSerialLetter(TextEditor& letter, QWidget* parent) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  std::optional<QList<addressbook::AddressCard>> cards;
  {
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
  progress.setMinimumDuration(0);
  progress.setValue(0);
  const SerialOutcome outcome = run.Print(addresses, target->Printer(), [&progress](int done, int total) {
    progress.setLabelText(QStringLiteral("Brief %1 von %2 gedruckt").arg(done).arg(total));
    progress.setValue(done);
    return !progress.wasCanceled();
  });
  progress.reset();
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
  TextEditor letterhead;
  const bool loaded = chosen && letter.LoadDocument(CurrentDocumentPath());
  // Opening a document dates it, here as in the word processor.
  if (loaded) letter.SetFieldText(TodayText(), kDateField);
  if (loaded && FillLetterhead(letterhead, AddressOf(shown()))) {
    if (const auto target = platform::PrintTarget::Choose(PrintName())) {
      platform::SetMousePointer(platform::MousePointer::Hourglass);
      PrintWithLetterhead(letter, letterhead, target->Printer());
    }
  }
  letterhead.NewDocument();
  letter.NewDocument();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

}  // namespace werkbank::wordproc
