/*
 * Shows one card of the address file in a form and turns buttons, keys and menu entries into calls
 * on the card browser cards_. Typed text goes straight into the browser field by field, and
 * changes come back through the hooks, which refill the fields, the title and the browse buttons.
 * ShowCardFileMessages stands between the two: a true result is treated as a failure that ends the
 * command. Commands that walk the whole file first leave the current card, keep a bookmark of it
 * and return to it afterwards. Closing the window saves the card and remembers its index text,
 * from which the next start finds the card again.
 */
#include "addressbook/adress_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "addressbook/card_file_messages.h"
#include "addressbook/phone_list_print.h"
#include "addressbook/suchform_dialog.h"
#include "addressbook/tel_liste_window.h"
#include "interchange/calendar_ics.h"
#include "interchange/card_vcard.h"
#include "interchange/import_file.h"
#include "interchange/installation_id.h"
#include "launcher/event_sound.h"
#include "platform/core/clock.h"
#include "platform/core/german_text.h"
#include "platform/core/regular_file.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "platform/ui/win1252_input.h"
#include "settings/settings_store.h"

namespace werkbank::addressbook {

using platform::RightTrimmed;
namespace {

// Section and key under which closeEvent stores the index text and Load reads it back. The two
// places must agree, or the window forgets its last card.
const QString kSection = QStringLiteral("Adress");
const QString kKey = QStringLiteral("Name");
const QString kVCardFilter = QStringLiteral("vCard (*.vcf)|*.vcf|Alle Dateien (*.*)|*.*");
// Both titles serve twice: with an ellipsis as the menu entry, and bare as the title of the
// dialogs that follow.
const QString kExportTitle = QStringLiteral("Adressen als vCard speichern");
const QString kImportTitle = QStringLiteral("vCards einlesen");

// A card field: entering it selects all it holds, so typing replaces it.
class FieldEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // The base class goes first because it handles cursor and selection itself on focus, which
    // would otherwise undo the selection made here.
    QLineEdit::focusInEvent(event);
    // A click places the cursor after the focus arrives; select once it has.
    if (event->reason() == Qt::MouseFocusReason)
      QTimer::singleShot(0, this, [this] { selectAll(); });
    else
      selectAll();
  }
};

}  // namespace

// What the card file asks of this window.
class Adress::Hooks final : public CardWindowHooks {
 public:
  // The window owns its hooks, so a plain reference is enough. The destructor detaches them from
  // cards_ before the widgets go.
  explicit Hooks(Adress& window) : window_(window) {}
  void CaptionChanged(const QString& caption) override { window_.setWindowTitle(caption); }
  void FieldsChanged() override { window_.ShowFields(); }
  void SetBackwardEnabled(bool enabled) override { window_.previous_->setEnabled(enabled); }
  void SetForwardEnabled(bool enabled) override { window_.next_->setEnabled(enabled); }
  void FocusAnrede() override { window_.FocusAnrede(); }

 private:
  Adress& window_;
};

// The order matters: widgets first, then connections, then the hooks, and Load last. Load makes
// the browser call back into fields_, previous_ and next_, so these must exist by then.
Adress::Adress(QWidget* parent) : QWidget(parent, platform::kFixedWindowFrame), hooks_(std::make_unique<Hooks>(*this)) {
  setObjectName(QStringLiteral("Adress"));
  setWindowTitle(CardBrowser::CaptionFor(0));
  platform::AnnounceRole(this, QAccessible::Window);

  // --- the card: captions on the left, fields beside them
  auto* card = new QGridLayout;
  card->setHorizontalSpacing(platform::TwipsToScreenX(120));
  card->setVerticalSpacing(platform::TwipsToScreenY(45));
  struct Row {
    // The number in the widget name, counted from 1, while kFieldWidths and enum Field count from
    // 0. The postcode is field 7 and so takes kFieldWidths[6], which is 9 characters.
    int field;
    const char* caption;  // nullptr: a further remark line without caption
  };
  // Listed in the order on screen. Field 1, the index, is absent because it gets a row of its own
  // below the card.
  static constexpr Row kRows[] = {
      {2, "Anrede:"},     {3, "Name:"},  {4, "Vorname:"}, {5, "Zusatz:"},     {6, "Straße/Postfach:"},
      {7, "Plz.:"},       {8, "Ort:"},   {9, "Telefon:"}, {10, "Telefon-2:"}, {11, "Fax:"},
      {12, "Anmerkung:"}, {13, nullptr}, {14, nullptr},
  };
  // Runs ahead of the table index, since each gap uses up a grid row too. Thirteen fields and
  // three gaps fill rows 0 to 15; the street, fifth in the table, lands in row 5.
  int row = 0;
  for (const Row& r : kRows) {
    QLineEdit* edit = MakeField(r.field, kFieldWidths[r.field - 1]);
    // A field is announced by its caption; the further remark lines as such.
    const QString caption = QString::fromUtf8(r.caption ? r.caption : "");
    platform::Announce(edit, r.caption ? caption.chopped(1) : QStringLiteral("Anmerkung, Zeile %1").arg(r.field - 10));
    if (r.caption) card->addWidget(MakeCaption(QStringLiteral("Label%1").arg(r.field), caption), row, 0);
    // The short fields take the width of what they hold; remarks and the index run wide.
    const bool narrow = r.field == 7;
    // The postcode stays in column 1. The other fields span columns 1 and 2, so their width does
    // not push column 1 apart.
    card->addWidget(edit, row, 1, 1, narrow ? 1 : 2, Qt::AlignLeft);
    // Visible width in average characters, not the limit on input: a remark holds 80 characters
    // but shows about 62 and scrolls. The 12 pixels added below leave room for frame and margins.
    const int chars = narrow ? 11 : (r.field >= 12 ? 62 : 36);
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * chars + 12);
    ++row;
    // A gap between name, address, numbers and remarks, as on a paper card.
    if (r.field == 5 || r.field == 8 || r.field == 11) card->setRowMinimumHeight(row++, platform::TwipsToScreenY(90));
  }
  card->setColumnStretch(2, 1);

  // Built by MakeField like the others, so it becomes fields_[0] and ShowFields fills it in the
  // same loop.
  QLineEdit* index = MakeField(1, kFieldWidths[Index]);
  platform::Announce(index, QStringLiteral("Such-Index"));
  // The index is recomputed by every save: typing into it would be lost, so it only shows.
  index->setReadOnly(true);
  // Keeps clicks and the Tab key from putting the cursor in a field that takes no input.
  index->setFocusPolicy(Qt::NoFocus);
  QPalette grey = index->palette();
  grey.setColor(QPalette::Base, palette().color(QPalette::Window));
  index->setPalette(grey);
  // All caption panels as wide as the widest, so the fields line up below one another.
  int captionWidth = 0;
  // Collected before the index caption is made, so the list holds the card's captions alone. The
  // index caption takes over their width but has no say in it.
  const QList<QLabel*> captions = findChildren<QLabel*>();
  for (const QLabel* caption : captions) captionWidth = std::max(captionWidth, caption->sizeHint().width());
  auto* indexCaption = MakeCaption(QStringLiteral("Label1"), QStringLiteral("Such-Index"));
  for (QLabel* caption : captions) caption->setFixedWidth(captionWidth);
  indexCaption->setFixedWidth(captionWidth);
  auto* indexRow = new QHBoxLayout;
  // The same gap as in the grid, so the index field starts exactly below the card fields.
  indexRow->setSpacing(card->horizontalSpacing());
  indexRow->addWidget(indexCaption);
  indexRow->addWidget(index, 1);

  // --- the buttons on the right
  newCard_ = MakeButton(QStringLiteral("Command2"), QStringLiteral("&Neues Karteiblatt"));
  previous_ = MakeButton(QStringLiteral("Command3"), QStringLiteral("<<"));
  next_ = MakeButton(QStringLiteral("Command4"), QStringLiteral(">>"));
  searchButton_ = MakeButton(QStringLiteral("Command5"), QStringLiteral("&Suchen"));
  delete_ = MakeButton(QStringLiteral("Command6"), QStringLiteral("&Löschen"));
  end_ = MakeButton(QStringLiteral("Command1"), QStringLiteral("&ENDE"));
  phoneList_ = MakeButton(QStringLiteral("Command8"), QStringLiteral("&Telefon-Liste"));
  letter_ = MakeButton(QStringLiteral("Command10"), QStringLiteral("Brief"));
  printPhoneList_ = MakeButton(QStringLiteral("Command9"), QStringLiteral("Telefon-Liste"));
  labels_ = MakeButton(QStringLiteral("Command7"), QStringLiteral("Etiketten"));
  platform::Announce(previous_, QStringLiteral("vorheriges Karteiblatt"));
  platform::Announce(next_, QStringLiteral("nächstes Karteiblatt"));
  QFont bold = end_->font();
  bold.setBold(true);
  for (QPushButton* b : {previous_, next_}) b->setFont(bold);

  auto* browse = new QHBoxLayout;
  browse->setSpacing(platform::TwipsToScreenX(60));
  browse->addWidget(previous_);
  browse->addWidget(next_);

  // The three print buttons were made as children of the window; adding them to the layout of this
  // group makes the group their parent.
  auto* print = new QGroupBox(QStringLiteral("Drucken von:"), this);
  print->setObjectName(QStringLiteral("Frame1"));
  auto* printColumn = new QVBoxLayout(print);
  printColumn->addWidget(letter_);
  printColumn->addWidget(printPhoneList_);
  printColumn->addWidget(labels_);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(newCard_);
  buttons->addLayout(browse);
  buttons->addWidget(searchButton_);
  buttons->addWidget(delete_);
  buttons->addSpacing(platform::TwipsToScreenY(120));
  buttons->addWidget(phoneList_);
  buttons->addSpacing(platform::TwipsToScreenY(120));
  buttons->addWidget(print);
  buttons->addStretch(1);
  buttons->addWidget(end_);
  const int buttonWidth = platform::TwipsToScreenX(2200);
  for (QPushButton* b : {newCard_, searchButton_, delete_, phoneList_, end_}) b->setFixedWidth(buttonWidth);
  // The pair shares the width of the column, edge to edge with the buttons above and below.
  previous_->setFixedWidth((buttonWidth - browse->spacing()) / 2);
  // Takes what is left instead of a half, so an odd width loses no pixel. With a column of 147 and
  // a gap of 4 the left button gets 71 and this one 72, together 147 again.
  next_->setFixedWidth(buttonWidth - browse->spacing() - previous_->width());
  print->setFixedWidth(buttonWidth);

  auto* columns = new QHBoxLayout;
  columns->addLayout(card, 1);
  columns->addSpacing(platform::TwipsToScreenX(240));
  columns->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  // The card has one size, as a paper card has.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(columns, 1);
  layout->addSpacing(platform::TwipsToScreenY(90));
  layout->addLayout(indexRow);

  // Tab order: the fields top to bottom, then the commands; the index is not in it.
  QWidget* order[] = {fields_[1],  fields_[2], fields_[3], fields_[4],      fields_[5],    fields_[6],
                      fields_[7],  fields_[8], fields_[9], fields_[10],     fields_[11],   fields_[12],
                      fields_[13], newCard_,   previous_,  next_,           searchButton_, delete_,
                      end_,        phoneList_, letter_,    printPhoneList_, labels_};
  // Each call puts one widget directly behind its predecessor, so the chain has to be built from
  // the front. A new field or button must be entered in the array to get its place.
  for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);

  // Goes through closeEvent like the window frame and Escape, so the card is saved on each of
  // these ways out.
  connect(end_, &QPushButton::clicked, this, &QWidget::close);
  connect(next_, &QPushButton::clicked, this, &Adress::NextCard);
  connect(previous_, &QPushButton::clicked, this, &Adress::PreviousCard);
  connect(newCard_, &QPushButton::clicked, this, &Adress::NewCard);
  connect(searchButton_, &QPushButton::clicked, this, &Adress::Search);
  connect(delete_, &QPushButton::clicked, this, &Adress::Delete);
  connect(phoneList_, &QPushButton::clicked, this, &Adress::ShowPhoneList);
  connect(printPhoneList_, &QPushButton::clicked, this, &Adress::PrintPhoneList);
  // The command is looked up at the click, not here, so one that is set after the window was built
  // still takes effect.
  connect(labels_, &QPushButton::clicked, this, [this] { Run(LabelsCommand()); });
  connect(letter_, &QPushButton::clicked, this, [this] { Run(LetterCommand()); });

  // Today's address books, through the window's own menu: the card face has no room.
  auto* exportVCards = new QAction(kExportTitle + QStringLiteral(" …"), this);
  exportVCards->setObjectName(QStringLiteral("mnuVCardExport"));
  auto* importVCards = new QAction(kImportTitle + QStringLiteral(" …"), this);
  importVCards->setObjectName(QStringLiteral("mnuVCardImport"));
  addActions({exportVCards, importVCards});
  // With this policy Qt builds the context menu from the window's actions; no menu object is
  // needed.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(exportVCards, &QAction::triggered, this, &Adress::ExportVCards);
  connect(importVCards, &QAction::triggered, this, &Adress::ImportVCards);

  // The window sees the keys before its fields do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // Must come before Load, or the first card would be read without reaching the fields.
  cards_.SetHooks(hooks_.get());
  // The search dialog works on the same browser as the window. The callback brings the browse
  // buttons into line when the dialog has moved the selection.
  search_ = new Suchform(
      cards_, [this] { UpdateBrowseButtons(); }, this);
  Load();
}

Adress::~Adress() {
  // Detached first, so that closing the file cannot call into a window that is being taken down.
  // Nothing is saved here; that is the task of closeEvent, which has already closed the file in
  // the ordinary case.
  cards_.SetHooks(nullptr);
  cards_.CloseCardFile();
}

// Returns nullptr if the card file could not be loaded. Otherwise the window deletes itself on
// closing, so the caller must neither delete it nor use the pointer after that.
Adress* Adress::Open(QWidget* parent) {
  auto* window = new Adress(parent);
  if (!window->IsLoaded()) {
    delete window;
    return nullptr;
  }
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

// The number counts from 1 and must lie between 1 and kFieldCount, as it is used unchecked as an
// index into fields_. Text3, for example, is stored in fields_[2] and writes to Field::Name.
QLineEdit* Adress::MakeField(int number, int maxLength) {
  auto* edit = new FieldEdit(this);
  edit->setObjectName(QStringLiteral("Text%1").arg(number));
  // A Windows-1252 character takes one byte, so this limit in characters is also the width of the
  // field in the record.
  edit->setMaxLength(maxLength);
  platform::AcceptOnlyWin1252(edit);
  const auto field = static_cast<Field>(number - 1);
  connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
    // setText sends textChanged as typing does. Without the flag, showing a card would write its
    // own fields back to the browser as if the user had edited them.
    if (!showingFields_) cards_.SetField(field, text);
  });
  fields_[number - 1] = edit;
  return edit;
}

QLabel* Adress::MakeCaption(const QString& name, const QString& text) {
  auto* caption = new QLabel(text, this);
  caption->setObjectName(name);
  caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  caption->setMargin(2);
  caption->setIndent(4);
  caption->setMinimumWidth(platform::TwipsToScreenX(1500));
  return caption;
}

QPushButton* Adress::MakeButton(const QString& name, const QString& caption) {
  QPushButton* button = platform::NamedButton(name, caption, this);
  // Enter on a focused button presses it, as it always did.
  button->setAutoDefault(true);
  return button;
}

void Adress::ShowFields() {
  showingFields_ = true;
  const AddressCard& card = cards_.Fields();
  for (int k = 0; k < kFieldCount; ++k) {
    // Equal text is left alone, because setText would also throw away the undo history of the
    // field being typed in.
    if (fields_[k]->text() != card.fields[k]) fields_[k]->setText(card.fields[k]);
    // Shows the start of a text that is longer than the field.
    fields_[k]->setCursorPosition(0);
  }
  showingFields_ = false;
}

// Chooses the first card to show: the remembered one if it is found, the first of the list if
// nothing is remembered, and otherwise the browser's current card. If the file does not open it
// returns early, and Open then discards the window.
void Adress::Load() {
  const QString remembered = RightTrimmed(ReadSetting(kWerkbankSettings, kSection, kKey, QString())).toString();
  cards_.SetCurrentIndexText(remembered);
  ShowCardFileMessages(cards_.OpenCardFile());
  if (!cards_.IsOpen()) return;
  if (remembered.isEmpty()) {
    cards_.Select(0);
    previous_->setEnabled(false);
    if (cards_.IndexListSize() > 1) next_->setEnabled(true);
    ShowCardFileMessages(cards_.LoadSelectedCard());
    return;
  }
  // Zero means not found; the browser then keeps the card it stood on after opening.
  const int found = cards_.FindCard(remembered);
  if (found != 0) cards_.SetCurrentCard(found);
  if (!ShowCardFileMessages(cards_.ReadCard(cards_.CurrentCard()))) {
    if (found == 0 && IsDeletedIndex(cards_.Record()[Index])) {
      // The remembered card is gone and card 1 is deleted: show the first card of the list
      // rather than the deletion mark.
      cards_.Select(0);
      ShowCardFileMessages(cards_.LoadSelectedCard());
    } else {
      cards_.ShowCard();
      // The index text follows the card really shown, which need not be the remembered one. It is
      // set before the list is asked to select that card.
      cards_.SetCurrentIndexText(RightTrimmed(cards_.Fields()[Index]).toString());
      ShowCardFileMessages(cards_.SelectCurrentInList());
    }
  }
  UpdateBrowseButtons();
}

void Adress::UpdateBrowseButtons() {
  // Position in the index list, counted from 0; anything below counts as the start. In a list of
  // three, position 0 allows only forward, 1 both ways and 2 only back.
  const int position = cards_.Selected();
  const int count = cards_.IndexListSize();
  if (position <= 0) {
    previous_->setEnabled(false);
    if (count > 0) next_->setEnabled(true);
  } else {
    previous_->setEnabled(true);
    next_->setEnabled(position != count - 1);
  }
}

// Any reason but a mouse click makes FieldEdit select its text at once, so typing replaces it.
void Adress::FocusAnrede() { fields_[Anrede]->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------- commands

void Adress::NextCard() {
  // On failure the buttons and the focus stay as they are, since the window has not moved to
  // another card.
  if (ShowCardFileMessages(cards_.Browse(true))) return;
  UpdateBrowseButtons();
  FocusAnrede();
}

void Adress::PreviousCard() {
  if (ShowCardFileMessages(cards_.Browse(false))) return;
  UpdateBrowseButtons();
  FocusAnrede();
}

void Adress::NewCard() {
  // A new card is started only once the current one could be left. Otherwise the window stays on
  // it with the entries still in the fields.
  if (ShowCardFileMessages(cards_.LeaveCard())) return;
  ShowCardFileMessages(cards_.NewCard());
}

void Adress::Search() {
  PickCard();
  FocusAnrede();
}

// True says only that the dialog was shown, not that a card was picked. False means the current
// card could not be left.
bool Adress::PickCard() {
  // Noted before LeaveCard, while the browser still stands on the card the search starts from.
  cards_.SetSavedCard(cards_.CurrentCard());
  if (ShowCardFileMessages(cards_.LeaveCard())) return false;
  search_->exec();
  return true;
}

void Adress::Delete() {
  launcher::PlayEventSound(QStringLiteral("alarm"));
  const platform::MsgResult answer =
      platform::MessageBox(QStringLiteral("Wollen Sie diese Adresse") + QStringLiteral(" wirklich löschen ???"),
                           QStringLiteral("Löschen"), platform::MsgIcon::Question, platform::MsgButtons::YesNo, 2);
  if (answer == platform::MsgResult::Yes) {
    launcher::PlayEventSound(QStringLiteral("glas"));
    ShowCardFileMessages(cards_.DeleteCard());
    // Asks the file itself instead of the message result: a deletion that fails with the file
    // still open keeps the window. If it is closed, closeEvent has nothing to save and accepts at
    // once.
    if (!cards_.IsOpen()) {
      // The file could not be opened again (the user has been told): nothing left to show.
      close();
      return;
    }
    UpdateBrowseButtons();
  }
  FocusAnrede();
}

// nullopt means a failure already reported to the user; an empty list is a valid answer.
std::optional<QList<AddressCard>> Adress::AllCards() {
  const std::optional<CardBookmark> bookmark = LeaveCard();
  if (!bookmark) return std::nullopt;
  QList<AddressCard> cards;
  // The result is kept, not acted on at once, so that the window returns to its card in both
  // cases.
  const bool failed = ShowCardFileMessages(cards_.CardsInIndexOrder(cards));
  ReturnToCard(*bookmark);
  if (failed) return std::nullopt;
  return cards;
}

// A static inside the function is created at the first call, so a command can be set before any
// window exists. It is shared by all address windows.
Adress::CardCommand& Adress::LetterCommand() {
  static CardCommand command;
  return command;
}

Adress::CardCommand& Adress::LabelsCommand() {
  static CardCommand command;
  return command;
}

void Adress::SetLetterCommand(CardCommand command) { LetterCommand() = std::move(command); }

void Adress::SetLabelsCommand(CardCommand command) { LabelsCommand() = std::move(command); }

// Hands the command two functions instead of data: one gives the card on show, the other all
// cards. The file is walked only if the command calls the second. Both use this window and must
// not be called once it is gone.
void Adress::Run(const CardCommand& command) {
  if (!command) return;
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  command(
      this, [this] { return cards_.Fields(); }, [this] { return AllCards(); });
  platform::SetMousePointer(platform::MousePointer::Normal);
}

// The card number is taken before leaving and the index text after it, because a save recomputes
// the index and the older text might no longer fit.
std::optional<Adress::CardBookmark> Adress::LeaveCard() {
  const int card = cards_.CurrentCard();
  if (ShowCardFileMessages(cards_.LeaveCard())) return std::nullopt;
  return CardBookmark{card, cards_.CurrentIndexText()};
}

// Reads the record again instead of trusting the fields, as the walk through the file has moved
// the browser. The last step replaces the bookmarked index text with that of the fields now held.
void Adress::ReturnToCard(const CardBookmark& bookmark) {
  cards_.SetCurrentIndexText(bookmark.indexText);
  cards_.SetCurrentCard(bookmark.card);
  if (!ShowCardFileMessages(cards_.ReadCard(bookmark.card))) cards_.ShowCard();
  cards_.SetCurrentIndexText(RightTrimmed(cards_.Fields()[Index]).toString());
}

// ---------------------------------------------------------------- events

bool Adress::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The search starts behind fields_[0], so the index does not count as a field. Return and the
  // arrow keys move on only from the thirteen others.
  const bool inField = std::find(fields_.begin() + 1, fields_.end(), watched) != fields_.end();
  switch (key->key()) {
    case Qt::Key_Escape:
      close();
      return true;
    case Qt::Key_PageDown:
      // The key is used up even when the button is disabled, so at the end of the list it does
      // nothing instead of reaching the field.
      if (next_->isEnabled()) NextCard();
      return true;
    case Qt::Key_PageUp:
      if (previous_->isEnabled()) PreviousCard();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // On a button the key passes through, and the button's autoDefault setting makes Enter press
      // it.
      if (!inField) break;
      // Swallowed here, so no beep: Enter moves on like Tab.
      focusNextChild();
      return true;
    case Qt::Key_Down:
      if (!inField) break;
      focusNextChild();
      return true;
    case Qt::Key_Up:
      if (!inField) break;
      focusPreviousChild();
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void Adress::keyPressEvent(QKeyEvent* event) {
  // Keys that arrive at the window itself get the same treatment. The window is not one of the
  // fields, so Enter and the arrows fall through to the base class.
  if (eventFilter(this, event)) return;
  QWidget::keyPressEvent(event);
}

void Adress::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing centres the window; later ones leave it where the user has moved it.
  if (!centred_) {
    centred_ = true;
    platform::CentreOnScreen(this);
  }
}

void Adress::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes on gaining and on losing activation; only gaining counts. ShowPhoneList relies
  // on this, as it leaves the hourglass set when its list has been shown.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    platform::SetMousePointer(platform::MousePointer::Normal);
}

void Adress::closeEvent(QCloseEvent* event) {
  if (!cards_.IsOpen()) return event->accept();
  // The index text as it was last located: a name changed since is saved below, after it.
  RememberSetting(kWerkbankSettings, kSection, kKey, cards_.CurrentIndexText());
  // A failed save leaves the decision to the user. Any answer but yes keeps the window, the open
  // file and the entries, which is why the file is closed only further down.
  if (ShowCardFileMessages(cards_.SaveCard())) {
    const platform::MsgResult answer = platform::MessageBox(
        QStringLiteral("Die Adresse konnte nicht gespeichert werden.\n"
                       "Wollen Sie das Fenster trotzdem schließen? Ihre Eingaben gehen dann verloren."),
        QStringLiteral("Werkbank"), platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo, 2);
    if (answer != platform::MsgResult::Yes) return event->ignore();
  }
  cards_.CloseCardFile();
  event->accept();
}

void Adress::ShowPhoneList() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  const std::optional<CardBookmark> bookmark = LeaveCard();
  QList<AddressCard> cards;
  // The order of the test matters: the cards are read only after the current one has been left.
  // Without a bookmark the window never left its card, so there is nothing to return to.
  if (!bookmark || ShowCardFileMessages(cards_.CardsInIndexOrder(cards))) {
    if (bookmark) ReturnToCard(*bookmark);
    platform::SetMousePointer(platform::MousePointer::Normal);
    return;
  }
  Tel_Liste list(cards, this);
  // Blocks until the list is closed, so the local list and its cards live long enough and the
  // return to the card comes afterwards.
  list.exec();
  ReturnToCard(*bookmark);
}

void Adress::PrintPhoneList() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  if (const std::optional<CardBookmark> bookmark = LeaveCard()) {
    QList<AddressCard> cards;
    // The namespace is needed: inside the class the plain name means this method, which hides the
    // free function.
    if (!ShowCardFileMessages(cards_.CardsInIndexOrder(cards))) addressbook::PrintPhoneList(cards);
    ReturnToCard(*bookmark);
  }
  end_->setFocus();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Adress::ExportVCards() {
  const std::optional<CardBookmark> bookmark = LeaveCard();
  if (!bookmark) return;
  QList<AddressCard> cards;
  const bool failed = ShowCardFileMessages(cards_.CardsInIndexOrder(cards));
  // Done before the file dialog opens, so the window already shows its card again whether the user
  // chooses a file or cancels.
  ReturnToCard(*bookmark);
  if (failed) return;
  // Drops cards without an address before counting, so the number reported at the end is that of
  // the cards written.
  cards.removeIf([](const AddressCard& card) { return !interchange::HoldsAddress(card); });
  const platform::FileDialogResult chosen =
      platform::ChooseFile({kExportTitle, QStringLiteral("adressen.vcf"), kVCardFilter, 1, true});
  if (chosen.outcome != platform::FileDialogResult::Outcome::Chosen) return;
  const int error = platform::ReplaceFile(
      chosen.path, interchange::CardsToVCard(cards, interchange::VCardVersion::V3, interchange::InstallationId()));
  if (error != 0) {
    platform::MessageBox(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                             .arg(QDir::toNativeSeparators(chosen.path), platform::FileErrorText(error)),
                         kExportTitle, platform::MsgIcon::Exclamation);
    return;
  }
  platform::MessageBox(
      QStringLiteral("%1 nach %2 geschrieben.")
          .arg(interchange::Counted(cards.size(), u"Adresse", u"Adressen"), QDir::toNativeSeparators(chosen.path)),
      kExportTitle, platform::MsgIcon::Information);
}

void Adress::ImportVCards() {
  const std::optional<CardBookmark> bookmark = LeaveCard();
  if (!bookmark) return;
  if (cards_.IsReadOnly()) {
    platform::MessageBox(
        QStringLiteral("Die Adressen-Kartei kann nur gelesen werden; es können keine Adressen eingelesen werden."),
        kImportTitle, platform::MsgIcon::Exclamation);
    return;
  }
  const platform::FileDialogResult chosen = platform::ChooseFile({kImportTitle, {}, kVCardFilter, 1, false});
  if (chosen.outcome != platform::FileDialogResult::Outcome::Chosen) return;
  QString why;
  // An empty result comes with the reason in why, which is shown as it stands.
  const std::optional<QByteArray> bytes = interchange::ReadVCardFile(chosen.path, why);
  if (!bytes) {
    platform::MessageBox(why, kImportTitle, platform::MsgIcon::Exclamation);
    return;
  }
  const interchange::VCardCards read = interchange::VCardToCards(*bytes);
  interchange::CardImport written;
  if (read.readable) {
    // Writes through the store directly, past the browser, whose count and index list are then out
    // of date. Hence the file is closed and opened again right after.
    written = interchange::ImportCards(cards_.Store(), read.cards, read.uids, interchange::InstallationId());
    // Opened again, which recounts the grown file and rebuilds the list with the new cards.
    cards_.CloseCardFile();
    ShowCardFileMessages(cards_.OpenCardFile());
    if (!cards_.IsOpen()) {
      close();
      return;
    }
    // The bookmark was taken before the import and the list has been rebuilt since. So the card is
    // read again, then selected in the new list, and only then do the browse buttons fit.
    ReturnToCard(*bookmark);
    ShowCardFileMessages(cards_.SelectCurrentInList());
    UpdateBrowseButtons();
  }
  // One card left over or not read is enough for the warning icon, even when all the others were
  // written.
  const bool whole = read.readable && !written.failed && written.leftOver + read.notRead == 0;
  platform::MessageBox(interchange::CardImportSummary(read, written), kImportTitle,
                       whole ? platform::MsgIcon::Information : platform::MsgIcon::Exclamation);
  // The conditions are tested from left to right, so the question appears only if the import did
  // not fail and the file holds birthdays. The calendar is touched only after a yes.
  if (!written.failed && !read.birthdays.isEmpty() &&
      platform::MessageBox(QStringLiteral("Die Datei enthält %1. Sollen sie auch in den Kalender eingetragen werden?")
                               .arg(interchange::Counted(read.birthdays.size(), u"Geburtstag", u"Geburtstage")),
                           kImportTitle, platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                           2) == platform::MsgResult::Yes) {
    const interchange::CalendarImport filed =
        interchange::ImportRecords(interchange::BirthdayRecords(read.birthdays, platform::Today()));
    platform::MessageBox(
        interchange::BirthdaySummary(filed), kImportTitle,
        filed.error == 0 && filed.clashes.isEmpty() ? platform::MsgIcon::Information : platform::MsgIcon::Exclamation);
  }
  FocusAnrede();
}

}  // namespace werkbank::addressbook
