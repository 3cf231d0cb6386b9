/*
 * Lets the user pick a text document or a letterhead and leaves the pick in the shared WordState.
 * The first show queues ChooseListOnActivation, which checks a radio button; that button's toggled
 * signal makes Fill load the list. Choose stores the pick and starts a 200 ms timer whose timeout
 * closes the dialog. Timeout and reject both end in done(0), so the dialog's result code says
 * nothing; only answer_, returned by Ask, tells a choice from a cancel.
 */
#include "wordproc/dateien_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"
#include "wordproc/text_document_store.h"
#include "wordproc/word_processor_state.h"

namespace werkbank::wordproc {

Dateien::Dateien(const QString& caption, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dateien"));
  setWindowTitle(caption);
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrame);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("Liste1"));
  platform::Announce(list_, QStringLiteral("Dokumente"));
  list_->setMinimumWidth(platform::TwipsToScreenX(3500));
  list_->setMinimumHeight(list_->fontMetrics().height() * 15 + 8);
  // The filter sees Enter before the list does, and eventFilter turns it into Choose.
  list_->installEventFilter(this);
  connect(list_, &QListWidget::itemDoubleClicked, this, &Dateien::Choose);
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  text_ = new QRadioButton(QStringLiteral("&Text-Dateien"), frame);
  text_->setObjectName(QStringLiteral("Option3d1"));
  letterhead_ = new QRadioButton(QStringLiteral("&Briefkopf-Dateien"), frame);
  letterhead_->setObjectName(QStringLiteral("Option3d2"));
  auto* options = new QVBoxLayout(frame);
  options->addWidget(text_);
  options->addWidget(letterhead_);
  // Switching emits toggled from both buttons, once with false and once with true; testing `on`
  // fills the list only for the button now checked.
  connect(text_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Fill(QString::fromLatin1(kTextExtension), false);
  });
  connect(letterhead_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Fill(QString::fromLatin1(kLetterheadExtension), true);
  });
  QPushButton* ok = platform::NamedButton(QStringLiteral("SSCommand2"), QStringLiteral("&Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("SSCommand1"), QStringLiteral("A&bbrechen"), this);
  // Without autoDefault the dialog takes neither button as its default, so Enter in the list
  // cannot also click one.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &Dateien::Choose);
  connect(cancel, &QPushButton::clicked, this, &Dateien::reject);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(200);
  connect(timer_, &QTimer::timeout, this, [this] {
    // A QTimer repeats until it is stopped, and Choose reads an active timer as a choice already
    // under way.
    timer_->stop();
    done(0);
  });
  auto* layout = new QGridLayout(this);
  layout->addWidget(list_, 0, 0, 2, 1);
  layout->addWidget(frame, 0, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  layout->addLayout(buttons, 1, 1);
  // Has to come before adjustSize(), which works out the dialog's size from the list's minimum
  // width.
  if (caption == QStringLiteral("Dateien-Auswahl")) list_->setMinimumWidth(platform::TwipsToScreenX(5070));
  adjustSize();
  PlaceAboveCentre(this);
}

void Dateien::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  NormalPointerWhenActive(this, event);
}

// The list is chosen once the dialog is on the screen, and only once: its own messages
// would otherwise start it again.
void Dateien::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  // The zero timer puts the work off until the event loop runs again, after this show event; the
  // message boxes it may open then do not interrupt the showing.
  QTimer::singleShot(0, this, [this] {
    platform::CentreOnScreen(this);
    ChooseListOnActivation();
  });
}

// Checks the buttons according to which kinds exist, and each check fills the list through
// toggled. With both kinds present, letterheads are checked first and texts last, so the dialog
// opens on the texts. With texts only, the letterhead button is disabled; with letterheads only
// and the ordinary caption, the text button is.
void Dateien::ChooseListOnActivation() {
  WordProcessorState& state = WordState();
  const bool anyText = !DocumentNames(QString::fromLatin1(kTextExtension)).isEmpty();
  const bool anyLetterhead = !DocumentNames(QString::fromLatin1(kLetterheadExtension)).isEmpty();
  if (!anyLetterhead) {
    letterhead_->setEnabled(false);
    text_->setChecked(true);
  } else {
    letterhead_->setChecked(true);
  }
  if (!anyText) {
    if (windowTitle() == QStringLiteral("Dateien-Auswahl")) {
      launcher::PlayEventSound(QStringLiteral("message"));
      platform::MessageBox(QStringLiteral("keine Datei vorhanden, bitte mit Textverarbeitung erstellen!"));
      return;
    }
    text_->setEnabled(false);
    letterhead_->setChecked(true);
  } else {
    text_->setChecked(true);
  }
  state.documentExtension =
      text_->isChecked() ? QString::fromLatin1(kTextExtension) : QString::fromLatin1(kLetterheadExtension);
  if (DocumentNames(state.documentExtension).isEmpty()) {
    launcher::PlayEventSound(QStringLiteral("message"));
    platform::MessageBox(QStringLiteral("Keine Dateien vorhanden"));
    reject();
    return;
  }
  // Comes last because it searches the list that Fill has loaded by now.
  SelectRemembered();
}

// Capitals change the text of the item, and Choose takes the name from that text, so a
// letterhead's name reaches documentName in capitals. An empty list has no current item, which
// Choose checks for.
void Dateien::Fill(const QString& extension, bool upperCase) {
  list_->clear();
  for (const QString& name : DocumentNames(extension)) list_->addItem(upperCase ? name.toUpper() : name);
  if (list_->count() == 0) platform::MessageBox(QStringLiteral("Keine Datei vorhanden"));
  list_->setCurrentRow(0);
}

// Row 0 stays selected when nothing is remembered or the name is not in the list; the match is on
// the whole name and its case.
void Dateien::SelectRemembered() {
  int row = 0;
  const QString remembered = WordState().rememberedEntry;
  if (!remembered.isEmpty()) {
    const QList<QListWidgetItem*> found = list_->findItems(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) row = list_->row(found.first());
  }
  list_->setCurrentRow(row);
  // Leaves twelve rows in view above the selected one: for row 20, row 8 goes to the top. Rows 0
  // to 11 need no scrolling.
  if (row >= 12) list_->scrollToItem(list_->item(row - 12), QAbstractItemView::PositionAtTop);
}

void Dateien::Choose() {
  QListWidgetItem* item = list_->currentItem();
  // While the timer runs, a second double click or Enter changes nothing.
  if (!item || timer_->isActive()) return;
  WordProcessorState& state = WordState();
  (text_->isChecked() ? letterhead_ : text_)->setEnabled(false);
  state.documentName = item->text();
  answer_ = Answer::Chosen;
  // The button of the other kind has just been disabled, so text_ is still enabled only if a text
  // was chosen. Only a text's name is remembered for the next selection.
  if (text_->isEnabled()) {
    state.documentExtension = QString::fromLatin1(kTextExtension);
    state.rememberedEntry = item->text();
  } else {
    state.documentExtension = QString::fromLatin1(kLetterheadExtension);
  }
  timer_->start();
}

Dateien::Answer Dateien::Ask() {
  answer_ = Answer::Cancelled;
  exec();
  return answer_;
}

// A cancel during the 200 ms wait wins over the choice: the answer is reset, and stopping the
// timer prevents a second done().
void Dateien::reject() {
  answer_ = Answer::Cancelled;
  timer_->stop();
  done(0);
}

// The comma expression runs Choose and returns true, so that Enter goes no further.
bool Dateien::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event)))
    return Choose(), true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace werkbank::wordproc
