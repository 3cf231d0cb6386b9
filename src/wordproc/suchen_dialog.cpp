/*
 * Builds the search dialog in one of two shapes, chosen by a flag at construction, and turns its
 * buttons into calls on the text editor it holds by reference. The editor does the searching and
 * the replacing of all matches; the dialog supplies the texts and the case setting, read afresh at
 * each click, and reports the outcome. Replacing a single match works through the editor's current
 * selection, so it relies on a search having selected something first.
 */
#include "wordproc/suchen_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"
#include "wordproc/text_editor.h"

namespace werkbank::wordproc {

SuchenDialog::SuchenDialog(TextEditor& editor, bool replace, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(replace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
  setWindowTitle(replace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrame);
  text_ = new QLineEdit(editor.LastSearch(), this);
  text_->setObjectName(QStringLiteral("Suchtext"));
  platform::Announce(text_, QStringLiteral("Suchen nach"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Suchen nach:"), text_);
  // Made in the order Tab goes through them.
  if (replace) {
    // Stays null in the plain search form. ReplaceOne and ReplaceAll use it unchecked, so their
    // buttons must be made under this same flag only.
    with_ = new QLineEdit(this);
    with_->setObjectName(QStringLiteral("Ersetzen_durch"));
    platform::Announce(with_, QStringLiteral("Ersetzen durch"));
    form->addRow(QStringLiteral("&Ersetzen durch:"), with_);
  }
  caseSensitive_ = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this);
  caseSensitive_->setObjectName(QStringLiteral("GrossKlein"));
  form->addRow(caseSensitive_);
  QPushButton* next = platform::NamedButton(QStringLiteral("Weiter"), QStringLiteral("&Weitersuchen"), this);
  // Enter in a text field searches; it never replaces.
  next->setDefault(true);
  connect(next, &QPushButton::clicked, this, &SuchenDialog::FindNext);
  QPushButton* close = platform::NamedButton(QStringLiteral("Schliessen"), QStringLiteral("Schließen"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  if (replace) {
    QPushButton* one = platform::NamedButton(QStringLiteral("Ersetzen1"), QStringLiteral("E&rsetzen"), this);
    QPushButton* all = platform::NamedButton(QStringLiteral("Alle"), QStringLiteral("&Alle ersetzen"), this);
    connect(one, &QPushButton::clicked, this, &SuchenDialog::ReplaceOne);
    connect(all, &QPushButton::clicked, this, &SuchenDialog::ReplaceAll);
    layout->addLayout(platform::CentredRow({next, one, all, close}));
  } else {
    layout->addLayout(platform::CentredRow({next, close}));
  }
}

// Also the last step of ReplaceOne, so the message about nothing found appears after the final
// replacement too.
void SuchenDialog::FindNext() {
  if (text_->text().isEmpty()) return;
  if (!editor_.Find(text_->text(), caseSensitive_->isChecked()))
    platform::MessageBox(QStringLiteral("„%1“ wurde nicht gefunden.").arg(text_->text()),
                         QStringLiteral("Textverarbeitung"), platform::MsgIcon::Information);
}

void SuchenDialog::ReplaceOne() {
  QTextCursor cursor = editor_.Area()->textCursor();
  const Qt::CaseSensitivity cs = caseSensitive_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Replaces only a selection that is itself the search text: with the case box unticked, a
  // selected "Haus" counts for "haus", but "Hausboot" does not. Otherwise the click merely
  // searches, so the user sees a match before it is changed.
  if (cursor.hasSelection() && cursor.selectedText().compare(text_->text(), cs) == 0) {
    cursor.insertText(with_->text());
    // textCursor() returned a copy; setting it back puts the editor's cursor behind the inserted
    // text.
    editor_.Area()->setTextCursor(cursor);
  }
  FindNext();
}

void SuchenDialog::ReplaceAll() {
  // An empty replacement passes, unlike an empty search text.
  if (text_->text().isEmpty()) return;
  const int count = editor_.ReplaceAll(text_->text(), with_->text(), caseSensitive_->isChecked());
  platform::MessageBox(QStringLiteral("%1 Stelle(n) ersetzt.").arg(count), QStringLiteral("Textverarbeitung"),
                       platform::MsgIcon::Information);
}

}  // namespace werkbank::wordproc
