/*
 * Asks for a number of copies and prints that many test sheets. The text field holds the number
 * itself: Step rewrites it for the spin buttons, and Confirm reads it through Copies, which forces
 * it into range. The document is held by reference, so it must outlive the dialog and is printed
 * as it stands when the user confirms. Printing happens inside Confirm, before the dialog is
 * accepted.
 */
#include "labels/drucken_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "labels/label_print_commands.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/spin_buttons.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::labels {
namespace {

constexpr int kMostCopies = 99;

}  // namespace

Drucken::Drucken(const LabelDocument& document, QWidget* parent)
    : QDialog(parent), document_(document), copies_(new QLineEdit(QStringLiteral("1"), this)) {
  setObjectName(QStringLiteral("Drucken"));
  setWindowTitle(platform::HasPrinter() ? platform::ProgramPrinter().printerName() : QStringLiteral("PDF-Datei"));
  QLabel* caption = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("Exemplare:"), this);
  copies_->setObjectName(QStringLiteral("Text5"));
  // The validator still lets an empty field or a 0 stand as unfinished input, which is why Copies
  // clamps as well.
  copies_->setValidator(new QIntValidator(1, kMostCopies, copies_));
  copies_->setAlignment(Qt::AlignCenter);
  copies_->setMaximumWidth(60);
  caption->setBuddy(copies_);
  auto* spin = new platform::SpinButtons(this);
  spin->UpButton()->setObjectName(QStringLiteral("SSCommand1"));
  spin->DownButton()->setObjectName(QStringLiteral("SSCommand7"));
  platform::Announce(spin->UpButton(), QStringLiteral("Ein Exemplar mehr"));
  platform::Announce(spin->DownButton(), QStringLiteral("Ein Exemplar weniger"));
  spin->RepeatTimer()->setObjectName(QStringLiteral("Timer1"));
  spin->FitHeight(copies_->sizeHint().height());
  connect(spin, &platform::SpinButtons::Clicked, this, [this](int step) { Step(step, false); });
  connect(spin, &platform::SpinButtons::Repeated, this, [this](int step) { Step(step, true); });

  QPushButton* ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("&O.K."), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("&Abbrechen"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Drucken::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(caption);
  row->addWidget(copies_);
  row->addWidget(spin);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(row);
  layout->addLayout(platform::CentredRow({ok, cancel}));
  platform::CentreOnScreen(this);
}

// Text that is no number gives 0 from toInt and so counts as 1 copy.
int Drucken::Copies() const { return std::clamp(copies_->text().toInt(), 1, kMostCopies); }

// A repeat tick adds the step and clamps the result: 99 + 1 = 100 goes back to 99, and 1 - 1 = 0
// back to 1. A click is held by its conditions instead, so up at 99 and down at 1 leave the number
// as it is.
void Drucken::Step(int step, bool repeat) {
  const int n = copies_->text().toInt();
  int next = n;
  if (repeat) {
    if (n < kMostCopies + 1) next = n + step;
    next = std::clamp(next, 1, kMostCopies);
  } else if (step > 0 && n < kMostCopies) {
    next = n + 1;
  } else if (step < 0 && n > 1 && n < kMostCopies + 1) {
    next = n - 1;
  }
  copies_->setText(QString::number(next));
}

void Drucken::Confirm() {
  const int copies = Copies();
  // The launcher steps aside while the copies print, and comes back after them.
  QPointer<QWidget> launcher;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("haupt") && window->isVisible()) launcher = window;
  if (launcher) launcher->hide();
  hide();
  // The dialog is hidden by now, so its parent is passed as the window for the run.
  PrintTestSheets(document_, copies, parentWidget());
  // The QPointer has become null if the launcher was destroyed during printing, and then nothing
  // is shown.
  if (launcher) launcher->show();
  // Hiding a dialog already ends its exec loop once this handler returns. Accepting it still
  // matters, because it sets the result that exec gives back.
  accept();
}

}  // namespace werkbank::labels
