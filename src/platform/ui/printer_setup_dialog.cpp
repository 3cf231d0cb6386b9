/*
 * Lets the user pick a printer and one of its papers from a request that the dialog keeps as its
 * own copy. Selecting a row runs ShowPapersOf, which refills the paper box and the description,
 * and Choice() reads both selections back once the dialog is accepted. Rows of the list are used
 * directly as indexes into request_.printers, so the list must stay unsorted and in step with it.
 */
#include "platform/ui/printer_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"

namespace werkbank::platform {

// The parameter is moved into request_, so the body has to read request_; `request` no longer
// holds the lists.
PrinterSetupDialog::PrinterSetupDialog(PrinterSetupRequest request, QWidget* parent)
    : QDialog(parent), request_(std::move(request)) {
  setObjectName(QStringLiteral("Drucker_Einstellung"));
  setWindowTitle(QStringLiteral("Drucker-Einstellung"));
  auto* layout = new QVBoxLayout(this);

  auto* printerCaption = new QLabel(QStringLiteral("&Drucker:"), this);
  layout->addWidget(printerCaption);
  printers_ = new QListWidget(this);
  printers_->setObjectName(QStringLiteral("Druckerliste"));
  printerCaption->setBuddy(printers_);
  layout->addWidget(printers_);
  description_ = new QLabel(this);
  description_->setObjectName(QStringLiteral("Beschreibung"));
  layout->addWidget(description_);

  auto* paperCaption = new QLabel(QStringLiteral("&Papier:"), this);
  layout->addWidget(paperCaption);
  papers_ = new QComboBox(this);
  papers_->setObjectName(QStringLiteral("Papier"));
  paperCaption->setBuddy(papers_);
  layout->addWidget(papers_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("&O.K."), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("Command2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // The first printer is selected when the one in use is not in the list; if a name occurs twice,
  // the later row wins.
  int current = 0;
  for (int i = 0; i < request_.printers.size(); ++i) {
    const PrinterSetupRequest::Printer& printer = request_.printers[i];
    printers_->addItem(printer.isDefault ? printer.name + QStringLiteral("  (Standarddrucker)") : printer.name);
    if (printer.name == request_.printer) current = i;
  }
  // Connected before the row is set, because that first selection is what fills the papers and the
  // description. Without printers no row changes, both stay empty and the confirming button is
  // disabled.
  connect(printers_, &QListWidget::currentRowChanged, this, &PrinterSetupDialog::ShowPapersOf);
  printers_->setCurrentRow(current);
  ok->setEnabled(!request_.printers.isEmpty());
  printers_->setFocus();
  // The size has to be settled before the dialog is centred by it.
  resize(sizeHint().expandedTo(QSize(360, 300)));
  CentreOnScreen(this);
}

void PrinterSetupDialog::ShowPapersOf(int printer) {
  // Cleared before the range check, so that a row of -1 leaves no papers of the previous printer
  // behind.
  papers_->clear();
  description_->clear();
  if (printer < 0 || printer >= request_.printers.size()) return;
  const PrinterSetupRequest::Printer& chosen = request_.printers[printer];
  description_->setText(chosen.description);
  // The paper in use stays when this printer has it too; otherwise the printer's own.
  const QString wanted = request_.paper;
  // With papers A4 and A5, A5 in use and A4 the default, select becomes 1 and wins. Without A5,
  // select stays -1 and the default at 0 is taken, as is the first paper when neither is there.
  // The comparison uses the paper of the request, not one picked since for another printer.
  int select = -1;
  int fallback = 0;
  for (int i = 0; i < chosen.papers.size(); ++i) {
    papers_->addItem(chosen.papers[i].name, chosen.papers[i].key);
    if (chosen.papers[i].key == wanted) select = i;
    if (chosen.papers[i].key == chosen.defaultPaper) fallback = i;
  }
  papers_->setCurrentIndex(select >= 0 ? select : fallback);
}

PrinterSetupChoice PrinterSetupDialog::Choice() const {
  const int row = printers_->currentRow();
  if (row < 0 || row >= request_.printers.size()) return {};
  // The name comes from the request because the row's text may carry the default printer's mark;
  // the paper's key was stored as the item's data.
  return {request_.printers[row].name, papers_->currentData().toString()};
}

}  // namespace werkbank::platform
