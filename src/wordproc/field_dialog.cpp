/*
 * Lets the user choose a merge field, its width and its alignment, and inserts it into the editor
 * passed in. The constructor fills the list and stores each entry's number beside its text;
 * showEvent centres the dialog and sees that an entry is chosen. Ok and a double click both end in
 * InsertSelected, which reads the choice, changes the document, closes the dialog and only then
 * gives the editor the focus. The editor is held by reference and must outlive the dialog.
 */
#include "wordproc/field_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_editor.h"

namespace werkbank::wordproc {

namespace {

constexpr int kNumberRole = Qt::UserRole;

// Radio buttons exclude each other among siblings only, so `frame` decides the group: width and
// alignment are chosen independently.
QRadioButton* Option(const char* name, const QString& caption, QWidget* frame) {
  auto* option = new QRadioButton(caption, frame);
  option->setObjectName(QString::fromLatin1(name));
  return option;
}

// sendEvent delivers at once, so both events can live on the stack and the target has had the key
// when this returns.
void Key(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

}  // namespace

Feldeinfuegen::Feldeinfuegen(TextEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("Feldeinfügen"));
  setWindowTitle(QStringLiteral("Felder einfügen"));
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrame);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  platform::Announce(list_, QStringLiteral("Felder"));
  for (const FieldEntry& entry : FieldEntries()) {
    auto* item = new QListWidgetItem(entry.text, list_);
    item->setData(kNumberRole, entry.number);
  }
  list_->setMinimumHeight(list_->fontMetrics().height() * 12 + 8);
  connect(list_, &QListWidget::itemDoubleClicked, this, &Feldeinfuegen::InsertSelected);

  auto* width = new QGroupBox(QStringLiteral("Weite"), this);
  width->setObjectName(QStringLiteral("SSFrame1"));
  // One button of each pair is kept: fixed_ unchecked means variable width, right_ unchecked means
  // left-aligned.
  fixed_ = Option("SSOption1", QStringLiteral("Feste Weite"), width);
  QRadioButton* variable = Option("SSOption2", QStringLiteral("Variable Weite"), width);
  fixed_->setChecked(true);
  auto* widthLayout = new QVBoxLayout(width);
  widthLayout->addWidget(fixed_);
  widthLayout->addWidget(variable);

  auto* alignment = new QGroupBox(QStringLiteral("Ausrichtung"), this);
  alignment->setObjectName(QStringLiteral("SSFrame2"));
  QRadioButton* left = Option("SSOption4", QStringLiteral("linksbündig"), alignment);
  right_ = Option("SSOption3", QStringLiteral("rechtsbündig"), alignment);
  left->setChecked(true);
  auto* alignmentLayout = new QVBoxLayout(alignment);
  alignmentLayout->addWidget(left);
  alignmentLayout->addWidget(right_);

  QPushButton* ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("&Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("A&bbrechen"), this);
  // Buttons in a dialog are auto-default unless told otherwise, and Enter pressed in the list
  // would click one.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &Feldeinfuegen::InsertSelected);
  connect(cancel, &QPushButton::clicked, this, &Feldeinfuegen::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(list_, 0, 0, 3, 1);
  layout->addWidget(width, 0, 1);
  layout->addWidget(alignment, 1, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 2, 1);
  adjustSize();
}

void Feldeinfuegen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::CentreOnScreen(this);
  // The first entry is chosen as a Down key in the list chooses it.
  list_->setFocus();
  // A list that already has a current row is left as it is, so a second showing keeps the earlier
  // choice.
  if (!list_->currentItem()) Key(list_, Qt::Key_Down);
}

void Feldeinfuegen::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event also comes when the window loses activation; only gaining it counts here.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  list_->setFocus();
  platform::SetMousePointer(platform::MousePointer::Normal);
}

void Feldeinfuegen::InsertSelected() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) {
    platform::MessageBox(QStringLiteral("Nichts ausgewählt"), QStringLiteral("Programm"),
                         platform::MsgIcon::Exclamation);
    return;
  }
  // Text and number are copied before events run, as those could change the selection. For "Feld
  // 3" they are "Feld 3" and 40003.
  const QString text = selected.first()->text();
  const int number = selected.first()->data(kNumberRole).toInt();
  QApplication::processEvents();
  editor_.InsertField(FieldPlaceholder(), FieldOptions(fixed_->isChecked(), right_->isChecked()), number);
  editor_.SetFieldText(text, number);
  // This comes after the entry's own text, so that a chosen "Datum" ends up showing today's date
  // and not the word.
  editor_.SetFieldText(TodayText(), kDateField);
  accept();
  editor_.FocusEditor();
  // The blank reaches the editor as a keystroke, once the dialog is closed and the editor has been
  // given the focus.
  Key(editor_.Area(), Qt::Key_Space, QStringLiteral(" "));
}

}  // namespace werkbank::wordproc
