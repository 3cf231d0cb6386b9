/*
 * Offers the stored label documents in a list, either to return the chosen name or to print labels
 * for address cards, and lets the user calibrate the printer. ChooseDocument waits for the answer,
 * while ShowForCard returns at once and leaves a window that deletes itself when closed. The mode
 * given to the constructor decides which controls exist and whether Confirm merely accepts or
 * prints. The card is fetched through a callback at the moment of printing, not when the window
 * opens.
 */
#include "labels/etiketten_dialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "labels/label_catalog.h"
#include "labels/label_print_commands.h"
#include "labels/label_store.h"
#include "launcher/event_sound.h"
#include "platform/core/app_directory.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"

namespace werkbank::labels {
namespace {

// The selected entry shows this many lines below the top of the list.
constexpr int kLinesAboveSelection = 12;
constexpr int kHighestStartLabel = 999;

// True means that there is nothing to choose and that the user has already been told, so callers
// simply leave. They ask before building the chooser, whose list is therefore not empty.
bool NoDocuments(const QStringList& names) {
  if (!names.isEmpty()) return false;
  launcher::PlayEventSound(QStringLiteral("message"));
  platform::MessageBox(QStringLiteral("Keine Datei vorhanden"));
  return true;
}

// This name is the key under which a calibration is read and written. Without a printer, the
// offsets are kept under "PDF".
QString PrinterName() {
  return platform::HasPrinter() ? platform::ProgramPrinter().printerName() : QStringLiteral("PDF");
}

// Where the printer's labels land off their place, measured on a test sheet's cross.
class Kalibrierung : public QDialog {
 public:
  // `documentPath`: the document whose sheet the calibration sheet shows.
  Kalibrierung(const QString& documentPath, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Kalibrierung"));
    setWindowTitle(QStringLiteral("Drucker-Kalibrierung"));
    // Fetched once and captured by the OK handler, so the offsets are stored for the printer they
    // were read for and which the dialog names.
    const QString printer = PrinterName();
    const Calibration calibration = ReadCalibration(printer);
    auto* explanation =
        platform::NamedLabel(QStringLiteral("Label1"),
                             QStringLiteral("Drucker: %1\n\nDrucken Sie einen Kalibrierbogen und messen Sie,\n"
                                            "wie weit das Kreuz von der Ecke des ersten Etiketts entfernt liegt.")
                                 .arg(printer),
                             this);
    right_ = Field(QStringLiteral("Rechts"), calibration.rightMm);
    down_ = Field(QStringLiteral("Unten"), calibration.downMm);
    QPushButton* sheet =
        platform::NamedButton(QStringLiteral("Kalibrierbogen"), QStringLiteral("Kalibrierbogen &drucken"), this);
    // The path is empty when no document is selected. The offsets can still be edited then, only
    // the test sheet cannot be printed.
    sheet->setEnabled(!documentPath.isEmpty());
    connect(sheet, &QPushButton::clicked, this, [this, documentPath] { PrintCalibrationSheet(documentPath, this); });
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Verschiebung nach &rechts:"), right_);
    fields->addRow(QStringLiteral("Verschiebung nach &unten:"), down_);
    QPushButton* ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("&O.K."), this);
    QPushButton* cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("&Abbrechen"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this, printer] {
      // A calibration that was not stored would shift the next sheet again: keep the dialog.
      if (platform::TellIfNotWritten(WriteCalibration(printer, {right_->value(), down_->value()}),
                                     SettingsFilePath(kWerkbankSettings)))
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(explanation);
    layout->addWidget(sheet, 0, Qt::AlignLeft);
    layout->addLayout(fields);
    layout->addLayout(platform::CentredRow({ok, cancel}));
    platform::CentreOnScreen(this);
  }

 private:
  // Negative values shift to the left or upwards. The range has to be set before the value: a spin
  // box starts out with 0 as its lowest value, so a stored -1.5 would be raised to 0 and then
  // saved that way on OK.
  QDoubleSpinBox* Field(const QString& name, double value) {
    auto* field = new QDoubleSpinBox(this);
    field->setObjectName(name);
    field->setRange(-kLargestCalibrationMm, kLargestCalibrationMm);
    field->setDecimals(1);
    field->setSingleStep(0.5);
    field->setSuffix(QStringLiteral(" mm"));
    field->setValue(value);
    return field;
  }

  QDoubleSpinBox* right_;
  QDoubleSpinBox* down_;
};

}  // namespace

// No value comes back when there are no documents or the user cancels. An accepted name is not
// empty, because Confirm refuses to close without a selection.
std::optional<QString> Etiketten::ChooseDocument(const QString& currentName, QWidget* parent) {
  const QStringList names = LabelDocumentNames();
  if (NoDocuments(names)) return std::nullopt;
  Etiketten chooser(Mode::Open, names, currentName, parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.SelectedName();
}

// Returns null when there are no documents. Otherwise the pointer is good only until the window
// closes, as WA_DeleteOnClose then deletes it. The callbacks are kept for as long as the window
// lives, so what they refer to must last that long too. They are set before show, and thus before
// Confirm can need them.
Etiketten* Etiketten::ShowForCard(std::function<addressbook::AddressCard()> shownCard, AllCards allCards,
                                  QWidget* parent) {
  const QStringList names = LabelDocumentNames();
  if (NoDocuments(names)) return nullptr;
  // The document last worked on is the one preselected.
  auto* chooser = new Etiketten(Mode::Print, names, RememberedLabelDocument(), parent);
  chooser->shownCard_ = std::move(shownCard);
  chooser->cardsOfFile_ = std::move(allCards);
  chooser->setAttribute(Qt::WA_DeleteOnClose);
  chooser->show();
  return chooser;
}

Etiketten::Etiketten(Mode mode, const QStringList& names, const QString& currentName, QWidget* parent)
    : QDialog(parent), mode_(mode), currentName_(currentName), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("Etiketten"));
  setWindowTitle(mode == Mode::Open ? QStringLiteral("Visites") : QStringLiteral("Etikett"));
  list_->setObjectName(QStringLiteral("List1"));
  platform::Announce(list_, QStringLiteral("Etiketten-Dokumente"));
  list_->addItems(names);
  list_->setMinimumWidth(platform::TwipsToScreenX(4200));
  connect(list_, &QListWidget::itemDoubleClicked, this, &Etiketten::Confirm);

  QPushButton* ok = platform::NamedButton(QStringLiteral("SSCommand1"), QStringLiteral("&Ok"), this);
  QPushButton* cancel = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("&Abbrechen"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Etiketten::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  // `allCards_` and `startLabel_` are created in print mode only, so code that also runs in open
  // mode must not touch them.
  if (mode == Mode::Print) {
    // Left as they come, these print the one sheet for the shown card.
    allCards_ = new QCheckBox(QStringLiteral("&alle Karten (ein Etikett je Karte)"), this);
    allCards_->setObjectName(QStringLiteral("alleKarten"));
    startLabel_ = new QSpinBox(this);
    startLabel_->setObjectName(QStringLiteral("abEtikett"));
    // A new spin box stands at 0; setting the range lifts it to 1, the number Confirm passes on
    // when the user leaves it alone.
    startLabel_->setRange(1, kHighestStartLabel);
    auto* startRow = new QHBoxLayout;
    QLabel* startCaption = platform::NamedLabel(QStringLiteral("LabelAb"), QStringLiteral("a&b Etikett Nr."), this);
    startCaption->setBuddy(startLabel_);
    startRow->addWidget(startCaption);
    startRow->addWidget(startLabel_);
    startRow->addStretch(1);
    QPushButton* calibrate =
        platform::NamedButton(QStringLiteral("Kalibrieren"), QStringLiteral("&Kalibrieren..."), this);
    connect(calibrate, &QPushButton::clicked, this, &Etiketten::Calibrate);
    startRow->addWidget(calibrate);
    layout->addWidget(allCards_);
    layout->addLayout(startRow);
  }
  layout->addLayout(platform::CentredRow({ok, cancel}));
  resize(sizeHint());
  // Centring needs the final size, so it follows the resize, and the move below starts from the
  // centred position. At 96 dpi, 210 twips are 14 pixels: a window at y = 100 goes to 86, while
  // one at y = 10 stops at 0 instead of leaving the screen at the top.
  platform::CentreOnScreen(this);
  // Its load step puts the chooser 210 twips above the middle of the screen.
  move(x(), std::max(0, y() - platform::TwipsToScreenY(210)));
}

// Empty when no entry is current; Confirm then does nothing and Calibrate passes on an empty path.
QString Etiketten::SelectedName() const {
  const QListWidgetItem* item = list_->currentItem();
  return item ? item->text() : QString();
}

void Etiketten::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QList<QListWidgetItem*> current = list_->findItems(currentName_, Qt::MatchExactly);
  // A name that is no longer in the list, or an empty one, falls back to the first entry.
  const int row = current.isEmpty() ? 0 : list_->row(current.first());
  list_->setCurrentRow(row);
  // For row 20, entry 8 is put at the top, which leaves the selection 12 lines below it. A row
  // under 12 needs no scrolling.
  if (row >= kLinesAboveSelection)
    list_->scrollToItem(list_->item(row - kLinesAboveSelection), QAbstractItemView::PositionAtTop);
  // Ends an hourglass the caller may have set while the chooser was being prepared.
  platform::SetMousePointer(platform::MousePointer::Normal);
}

// Reached by Ok, by Enter through the default button and by a double click on an entry.
void Etiketten::Confirm() {
  if (SelectedName().isEmpty()) return;
  if (mode_ == Mode::Open) {
    accept();
    return;
  }
  // Name and choice are copied before printing starts, so the job does not depend on the widgets
  // afterwards.
  const QString name = SelectedName();
  const CardPrintChoice choice{allCards_->isChecked(), startLabel_->value()};
  hide();
  // Printing lets events run: the address window, and this chooser with it, may close.
  const QPointer<Etiketten> self(this);
  // The card is asked for only now, so edits made while the chooser stood open are included.
  // Without a callback an empty card is used.
  PrintCardSheet(name, shownCard_ ? shownCard_() : addressbook::AddressCard{}, choice, parentWidget(), cardsOfFile_);
  // `self` turns null if the chooser was deleted during printing, and no member may be touched
  // then. Hiding did not end the window; accept does, and lets it be deleted.
  if (self) accept();
}

// The calibration dialog is modal and lives on the stack. The selected document only supplies the
// sheet for the test print; the offsets belong to the printer.
void Etiketten::Calibrate() {
  const QString name = SelectedName();
  Kalibrierung dialog(name.isEmpty() ? QString() : platform::AppFilePath(name + QStringLiteral(".lbl")), this);
  dialog.exec();
}

// The returned pointer is dropped on purpose: the chooser deletes itself on closing, or goes
// together with `window`, its parent.
void PrintLabelsForCard(QWidget* window, std::function<addressbook::AddressCard()> shown, AllCards all) {
  // The labels take the card the fields show when the user confirms the chooser; all cards
  // come from the file once the shown card is saved.
  Etiketten::ShowForCard(std::move(shown), std::move(all), window);
}

}  // namespace werkbank::labels
