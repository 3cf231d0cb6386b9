/*
 * Runs the save-as dialog: the name field starts with the current document's name, and the user's
 * choice decides whether the editor saves. Ask blocks in exec until one of the exits calls Leave,
 * which stores the answer that Ask then returns. Ok and Enter go through Confirm, which leaves
 * only after a successful save; on any other result the dialog stays open with the focus back in
 * the name. The shared word processor state supplies the name and extension, and takes the new
 * name after the save.
 */
#include "wordproc/s_unter_dialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "platform/core/file_exists.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"
#include "wordproc/word_processor_state.h"

namespace werkbank::wordproc {

S_unter::S_unter(TextEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("S_unter"));
  setWindowTitle(QStringLiteral("Datei speichern unter...."));
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrameWithoutClose);
  auto* frame = new QGroupBox(QStringLiteral("Datei speichern unter"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  name_ = new QLineEdit(frame);
  name_->setObjectName(QStringLiteral("Text1"));
  name_->setMinimumWidth(280);
  platform::Announce(name_, QStringLiteral("Dateiname"));
  // The filter sees the field's keys before the field and the dialog do, so Enter and Escape can
  // mean something different here than elsewhere in the dialog.
  name_->installEventFilter(this);
  (new QVBoxLayout(frame))->addWidget(name_);
  QPushButton* ok = platform::NamedButton(QStringLiteral("SSCommand1"), QStringLiteral("&Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("SSCommand2"), QStringLiteral("A&bbrechen"), this);
  QPushButton* dontSave = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("&Nicht speichern"), this);
  // Buttons in a QDialog are auto-default otherwise, and Enter could then click one of them.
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
    // Queued, because the field handles the focus, and a mouse click that gave it, only after this
    // filter returns; a selection made at once could be lost again.
    QMetaObject::invokeMethod(name_, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (watched == name_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true consumes the key, so the dialog does not act on it a second time.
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
  // Reset for each run, so that a second Ask cannot return the answer of the first.
  answer_ = Answer::Cancelled;
  exec();
  return answer_;
}

void S_unter::Leave(Answer answer) {
  // Set before done, which ends the exec that Ask is waiting in. The result code 0 is not read.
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
  // An unchanged prefilled name leads here too if its file exists. No clears the name and keeps
  // the dialog open; any other answer goes on to the save.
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
  // Only Ok passes remember as true, Enter in the name field does not; and only names with the
  // extension ".hed" are remembered.
  if (remember && state.documentExtension == QStringLiteral(".hed")) state.rememberedEntry = name;
  Leave(Answer::Saved);
}

}  // namespace werkbank::wordproc
