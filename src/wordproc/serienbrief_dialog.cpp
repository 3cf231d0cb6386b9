/*
 * Lets the user narrow the cards a serial letter goes to by a text in their index. The constructor
 * drops empty cards once; after that Matching filters the remaining ones afresh for both the live
 * count and the final choice, so the two agree. Confirm stores the choice and accepts only when at
 * least one card matches.
 */
#include "wordproc/serienbrief_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"

namespace werkbank::wordproc {

Serienbrief::Serienbrief(QList<addressbook::AddressCard> cards, QWidget* parent)
    : QDialog(parent), cards_(std::move(cards)) {
  // A card left empty has no one to write to.
  cards_.removeIf([](const addressbook::AddressCard& card) {
    // The index is composed from the card here, whereas Matching searches the one stored in it.
    return addressbook::ComposeIndex(card) == QLatin1String(addressbook::kEmptyCardIndex);
  });
  setObjectName(QStringLiteral("Serienbrief"));
  setWindowTitle(QStringLiteral("Serienbrief"));
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrame);
  QLabel* label = platform::NamedLabel(
      QStringLiteral("lblAuswahl"), QStringLiteral("Nur an Karten, deren &Index enthält (leer: alle Karten):"), this);
  selection_ = new QLineEdit(this);
  selection_->setObjectName(QStringLiteral("txtAuswahl"));
  label->setBuddy(selection_);
  count_ = platform::NamedLabel(QStringLiteral("lblAnzahl"), QString(), this);
  QPushButton* print = platform::NamedButton(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("cmdAbbrechen"), QStringLiteral("A&bbrechen"), this);
  // Enter in the selection field therefore prints.
  print->setDefault(true);
  connect(print, &QPushButton::clicked, this, &Serienbrief::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(selection_, &QLineEdit::textChanged, this, &Serienbrief::ShowCount);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(selection_);
  layout->addWidget(count_);
  layout->addLayout(platform::CentredRow({print, cancel}));
  // The dialog follows its contents' size, so a longer count text still fits, and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The signal comes only with a change of the text, so the first count is shown by hand.
  ShowCount();
}

// An empty or blank text matches every card, since each string contains the empty one. Case and
// outer blanks do not matter: " mei " finds "Meier".
QList<addressbook::AddressCard> Serienbrief::Matching() const {
  const QString text = selection_->text().trimmed();
  QList<addressbook::AddressCard> matching;
  for (const addressbook::AddressCard& card : cards_)
    if (card[addressbook::Index].contains(text, Qt::CaseInsensitive)) matching.append(card);
  return matching;
}

void Serienbrief::ShowCount() {
  const qsizetype matching = Matching().size();
  // With 3 of 12 cards matching this reads "3 von 12 Karten"; without a text, "Alle 12 Karten".
  count_->setText(selection_->text().trimmed().isEmpty()
                      ? QStringLiteral("Alle %1 Karten").arg(cards_.size())
                      : QStringLiteral("%1 von %2 Karten").arg(matching).arg(cards_.size()));
}

void Serienbrief::Confirm() {
  // A choice that is not empty is always followed by accept, so Chosen stays empty after a cancel,
  // even if an earlier attempt found nothing.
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

}  // namespace werkbank::wordproc
