/*
 * Asks for the size of a new table and has the editor insert it. Both fields are free text; O.K.
 * reads them with LeadingNumber, passes the numbers on to InsertTable, 0 included, and closes the
 * dialog. The editor is held by reference and has to outlive the dialog.
 */
#include "wordproc/box_table_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widget_helpers.h"
#include "wordproc/dialog_parts.h"
#include "wordproc/text_editor.h"

namespace werkbank::wordproc {

// Takes one optional sign after the blanks, then digits up to the first other character: " 12abc"
// gives 12, "-3" gives -3, "abc" gives 0. The value is capped at 1000000 after each digit, so a
// long row of digits overflows neither the qint64 nor the int returned.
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

BoxTable::BoxTable(TextEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("BoxTable"));
  setWindowTitle(QStringLiteral("Tabelle einfügen"));
  WideEnoughForTitle(this);
  setWindowFlags(platform::kDialogFrame);
  columns_ = new QLineEdit(this);
  columns_->setObjectName(QStringLiteral("Text1"));
  rows_ = new QLineEdit(this);
  rows_->setObjectName(QStringLiteral("Text2"));
  QLabel* columnsLabel = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("&Spalten:"), this);
  QLabel* rowsLabel = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("&Zeilen:"), this);
  // The buddy makes the label's shortcut, Alt+S here and Alt+Z below, move the focus into the
  // field.
  columnsLabel->setBuddy(columns_);
  rowsLabel->setBuddy(rows_);
  platform::Announce(columns_, QStringLiteral("Spalten"));
  platform::Announce(rows_, QStringLiteral("Zeilen"));
  QPushButton* ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("&O.K."), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("Abbrechen"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] {
    // InsertTable takes the rows first, although the dialog asks for the columns first.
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
  // The size is settled first, so that the centring works with the final one.
  adjustSize();
  platform::CentreOnScreen(this);
}

void BoxTable::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  NormalPointerWhenActive(this, event);
}

}  // namespace werkbank::wordproc
