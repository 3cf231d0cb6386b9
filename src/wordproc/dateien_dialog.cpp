#include "wordproc/dateien_dialog.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "platform/core/file_exists.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"
#include "wordproc/word_processor_state.h"

namespace werkbank::wordproc {

namespace {

// Centred across, and 210 twips above the middle of the screen, as the dialogs load.
void PlaceAboveCentre(QWidget* window) {
  platform::CentreOnScreen(window);
  window->move(window->x(), std::max(0, window->y() - platform::TwipsToScreenY(210)));
}

// The dialogs take the hourglass away when they become active.
void NormalPointerWhenActive(QWidget* dialog, QEvent* event) {
  if (event->type() == QEvent::ActivationChange && dialog->isActiveWindow())
    platform::SetMousePointer(platform::MousePointer::Normal);
}

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

int LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  const bool negative = i < text.size() && text[i] == u'-';
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  qint64 value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), 1000000);
  return int(negative ? -value : value);
}

S_unter::S_unter(TextEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("S_unter"));
  setWindowTitle(QStringLiteral("Datei speichern unter...."));
  setWindowFlags(platform::kDialogFrameWithoutClose);
  auto* frame = new QGroupBox(QStringLiteral("Datei speichern unter"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  name_ = new QLineEdit(frame);
  name_->setObjectName(QStringLiteral("Text1"));
  name_->setMinimumWidth(280);
  platform::Announce(name_, QStringLiteral("Dateiname"));
  name_->installEventFilter(this);
  (new QVBoxLayout(frame))->addWidget(name_);
  QPushButton* ok = platform::NamedButton(QStringLiteral("SSCommand1"), QStringLiteral("&Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("SSCommand2"), QStringLiteral("A&bbrechen"), this);
  QPushButton* dontSave = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("&Nicht speichern"), this);
  for (QPushButton* button : {ok, cancel, dontSave}) button->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(true); });
  connect(cancel, &QPushButton::clicked, this, [this] { Leave(Answer::Cancelled); });
  connect(dontSave, &QPushButton::clicked, this, [this] { Leave(Answer::NotSaved); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(platform::CentredRow({ok, cancel, dontSave}));

  name_->setText(WordState().documentName);
  adjustSize();
  PlaceAboveCentre(this);
}

bool S_unter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::FocusIn) {
    QMetaObject::invokeMethod(name_, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (watched == name_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) return Confirm(false), true;
    if (key->key() == Qt::Key_Escape) return Leave(Answer::NotSaved), true;
  }
  return QDialog::eventFilter(watched, event);
}

void S_unter::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  NormalPointerWhenActive(this, event);
}

// Esc away from the name field: the cautious answer, nothing is lost.
void S_unter::reject() { Leave(Answer::Cancelled); }

S_unter::Answer S_unter::Ask() {
  answer_ = Answer::Cancelled;
  exec();
  return answer_;
}

void S_unter::Leave(Answer answer) {
  answer_ = answer;
  done(0);
}

void S_unter::Confirm(bool remember) {
  WordProcessorState& state = WordState();
  const QString name = name_->text();
  if (name.isEmpty()) return name_->setFocus();
  if (const std::optional<QString> problem = NameProblem(name)) {
    platform::MessageBox(*problem, QStringLiteral("Achtung !"), platform::MsgIcon::Exclamation);
    return name_->setFocus();
  }
  // The document takes the name only once it is saved under it: a name the user turned away
  // from, or a save that failed, must not aim a later save at another document.
  const QString path = DocumentPath(name, state.documentExtension);
  if (platform::FileExists(path)) {
    launcher::PlayEventSound(QStringLiteral("message"));
    if (platform::MessageBox(QStringLiteral("Datei existiert bereits, überschreiben ?"), QStringLiteral("Achtung !"),
                             platform::MsgIcon::Critical, platform::MsgButtons::YesNo) == platform::MsgResult::No) {
      name_->clear();
      return name_->setFocus();
    }
  }
  // A save that failed keeps the dialog open: the user can try another name or cancel.
  if (!editor_.SaveDocument(path)) return name_->setFocus();
  state.documentName = name;
  if (remember && state.documentExtension == QStringLiteral(".hed")) state.rememberedEntry = name;
  Leave(Answer::Saved);
}

Dateien::Dateien(const QString& caption, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dateien"));
  setWindowTitle(caption);
  setWindowFlags(platform::kDialogFrame);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("Liste1"));
  platform::Announce(list_, QStringLiteral("Dokumente"));
  list_->setMinimumWidth(platform::TwipsToScreenX(3500));
  list_->setMinimumHeight(list_->fontMetrics().height() * 15 + 8);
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
  connect(text_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Fill(QString::fromLatin1(kTextExtension), false);
  });
  connect(letterhead_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Fill(QString::fromLatin1(kLetterheadExtension), true);
  });
  QPushButton* ok = platform::NamedButton(QStringLiteral("SSCommand2"), QStringLiteral("&Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("SSCommand1"), QStringLiteral("A&bbrechen"), this);
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &Dateien::Choose);
  connect(cancel, &QPushButton::clicked, this, &Dateien::reject);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(200);
  connect(timer_, &QTimer::timeout, this, [this] {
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
  QTimer::singleShot(0, this, [this] {
    platform::CentreOnScreen(this);
    ChooseListOnActivation();
  });
}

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
  SelectRemembered();
}

void Dateien::Fill(const QString& extension, bool upperCase) {
  list_->clear();
  for (const QString& name : DocumentNames(extension)) list_->addItem(upperCase ? name.toUpper() : name);
  if (list_->count() == 0) platform::MessageBox(QStringLiteral("Keine Datei vorhanden"));
  list_->setCurrentRow(0);
}

void Dateien::SelectRemembered() {
  int row = 0;
  const QString remembered = WordState().rememberedEntry;
  if (!remembered.isEmpty()) {
    const QList<QListWidgetItem*> found = list_->findItems(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) row = list_->row(found.first());
  }
  list_->setCurrentRow(row);
  if (row >= 12) list_->scrollToItem(list_->item(row - 12), QAbstractItemView::PositionAtTop);
}

void Dateien::Choose() {
  QListWidgetItem* item = list_->currentItem();
  if (!item || timer_->isActive()) return;
  WordProcessorState& state = WordState();
  (text_->isChecked() ? letterhead_ : text_)->setEnabled(false);
  state.documentName = item->text();
  answer_ = Answer::Chosen;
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

void Dateien::reject() {
  answer_ = Answer::Cancelled;
  timer_->stop();
  done(0);
}

bool Dateien::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event)))
    return Choose(), true;
  return QDialog::eventFilter(watched, event);
}

BoxTable::BoxTable(TextEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("BoxTable"));
  setWindowTitle(QStringLiteral("Tabelle einfügen"));
  setWindowFlags(platform::kDialogFrame);
  columns_ = new QLineEdit(this);
  columns_->setObjectName(QStringLiteral("Text1"));
  rows_ = new QLineEdit(this);
  rows_->setObjectName(QStringLiteral("Text2"));
  QLabel* columnsLabel = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("&Spalten:"), this);
  QLabel* rowsLabel = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("&Zeilen:"), this);
  columnsLabel->setBuddy(columns_);
  rowsLabel->setBuddy(rows_);
  platform::Announce(columns_, QStringLiteral("Spalten"));
  platform::Announce(rows_, QStringLiteral("Zeilen"));
  QPushButton* ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("&O.K."), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("Abbrechen"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] {
    editor_.InsertTable(LeadingNumber(rows_->text()), LeadingNumber(columns_->text()));
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* grid = new QGridLayout(this);
  grid->addWidget(columnsLabel, 0, 0);
  grid->addWidget(columns_, 0, 1);
  grid->addWidget(rowsLabel, 1, 0);
  grid->addWidget(rows_, 1, 1);
  grid->addLayout(platform::CentredRow({ok, cancel}), 2, 0, 1, 2);
  adjustSize();
  platform::CentreOnScreen(this);
}

void BoxTable::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  NormalPointerWhenActive(this, event);
}

}  // namespace werkbank::wordproc
