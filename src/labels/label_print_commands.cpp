#include "labels/label_print_commands.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinterInfo>
#include <cerrno>
#include <functional>
#include <memory>

#include "addressbook/card_store.h"
#include "labels/card_selection.h"
#include "labels/el_balken_window.h"
#include "labels/label_catalog.h"
#include "labels/label_store.h"
#include "platform/core/app_directory.h"
#include "platform/core/regular_file.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"

namespace werkbank::labels {
namespace {

constexpr double kTwipsPerMillimetre = platform::kTwipsPerCentimetre / 10.0;
constexpr double kCrossArm = 283;  // half a centimetre

// "Name --> Anschluss" of the printer, or the file the job writes.
QString Description(const platform::PrintJob& job) {
  if (job.IntoFile()) return QStringLiteral("PDF-Datei --> ") + job.Destination();
  const QString location = QPrinterInfo::printerInfo(job.Destination()).location();
  return job.Destination() + QStringLiteral(" --> ") + location;
}

QString CalibrationName(const platform::PrintJob& job) {
  return job.IntoFile() ? QStringLiteral("PDF") : job.Destination();
}

// What a run prints: a document, nothing (a file that describes no sheet, or is gone: it
// prints as the empty document it loads as), or a file that cannot be read, which is no
// empty document.
struct ToPrint {
  std::optional<LabelDocument> document;
  bool unreadable = false;
};

ToPrint FromFile(const QString& path) {
  const platform::WholeFile file = ReadLabelFile(path);
  if (file.error != 0 && file.error != ENOENT) return {std::nullopt, true};
  return {PrintableDocument(file.content)};
}

// One run on the program's printer, of one sheet or of copies of it. On a printer every copy
// is a job of its own; into a PDF file, the copies are the pages of one file, so the user
// names the file once.
RunResult Run(const ToPrint& toPrint, const QString& documentName,
              const std::function<std::optional<QList<AddressFieldValues>>(const StockHeader&)>& labelsFor, int startAt,
              bool cross, int copies, QWidget* parent) {
  LabelRunGuard guard;
  if (!guard.Acquired()) return RunResult::Failed;
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  const auto done = [](RunResult result) {
    platform::SetMousePointer(platform::MousePointer::Normal);
    return result;
  };
  if (toPrint.unreadable) return done(RunResult::Failed);
  if (!toPrint.document) return done(RunResult::Printed);
  const LabelDocument& document = *toPrint.document;
  const auto labels = labelsFor(document.stock);
  if (!labels) return done(RunResult::Failed);

  const bool oneFile = !platform::HasPrinter();
  std::unique_ptr<platform::PrintJob> job;
  std::unique_ptr<El_balken> balken;
  RunResult result = RunResult::Printed;
  for (int copy = 1; copy <= copies && result == RunResult::Printed; ++copy) {
    if (!job) {
      job = platform::PrintJob::Start(documentName);
      // A copy that cannot start fails the run, though the copies before it went out.
      if (!job) return done(RunResult::Failed);
    } else if (!job->NewPage()) {
      result = RunResult::Failed;
      break;
    }
    if (!balken) {
      balken = std::make_unique<El_balken>(Description(*job), parent);
      balken->show();
      QApplication::processEvents();
      platform::SetMousePointer(platform::MousePointer::Normal);
    }
    if (copies > 1) balken->ShowSheet(copy, copies);
    const Calibration calibration = ReadCalibration(CalibrationName(*job));
    const double dx = calibration.rightMm * kTwipsPerMillimetre;
    const double dy = calibration.downMm * kTwipsPerMillimetre;
    if (cross) {
      const QPointF corner(document.stock.LabelLeft(0) + dx, document.stock.LabelTop(0) + dy);
      job->SetDrawWidth(1);
      job->DrawLine(corner - QPointF(kCrossArm, 0), corner + QPointF(kCrossArm, 0));
      job->DrawLine(corner - QPointF(0, kCrossArm), corner + QPointF(0, kCrossArm));
    }
    result = PrintLabelRun(*job, document, *labels, startAt, *balken, dx, dy);
    if (!oneFile || result != RunResult::Printed) {
      // A job the printer did not take (the user has been told why) ends the copies.
      if (!job->EndDoc() && result == RunResult::Printed) result = RunResult::Failed;
      job.reset();
    }
  }
  if (job && !job->EndDoc() && result == RunResult::Printed) result = RunResult::Failed;
  if (result == RunResult::Cancelled)
    platform::MessageBox(QStringLiteral("Druck wurde abgebrochen."), QString(), platform::MsgIcon::Information);
  return done(result);
}

// Every label of a test sheet shows the names of its fields.
std::optional<QList<AddressFieldValues>> TestSheetLabels(const StockHeader& stock) {
  return QList<AddressFieldValues>(stock.LabelsPerSheet(), SampleFieldValues());
}

}  // namespace

RunResult PrintCardSheet(const QString& displayName, const addressbook::AddressCard& card,
                         const CardPrintChoice& choice, QWidget* parent, const AllCards& allCards) {
  const int startAt = std::max(choice.startLabel, 1) - 1;
  const auto labelsFor = [&](const StockHeader& stock) -> std::optional<QList<AddressFieldValues>> {
    if (!choice.allCards)
      return QList<AddressFieldValues>(std::max(stock.LabelsPerSheet() - startAt, 1), CardFieldValues(card));
    if (allCards) {
      const auto cards = allCards();
      if (!cards) return std::nullopt;
      QList<AddressFieldValues> labels;
      for (const addressbook::AddressCard& each : *cards) labels.append(CardFieldValues(each));
      return labels;
    }
    int error = 0;
    const QString cardFile = addressbook::CardStore::DefaultPath();
    const auto cards = CardsForLabels(cardFile, QString(), error);
    if (!cards) {
      platform::MessageBox(
          QStringLiteral("Die Adressen-Kartei kann nicht gelesen werden.\n") + platform::ReadErrorText(error, cardFile),
          QStringLiteral("Etiketten"), platform::MsgIcon::Exclamation);
      return std::nullopt;
    }
    QList<AddressFieldValues> labels;
    for (const addressbook::AddressCard& each : *cards) labels.append(CardFieldValues(each));
    return labels;
  };
  return Run(FromFile(platform::AppFilePath(displayName + QStringLiteral(".lbl"))), displayName, labelsFor, startAt,
             false, 1, parent);
}

RunResult PrintTestSheets(const QString& documentPath, int copies, QWidget* parent) {
  return Run(FromFile(documentPath), QFileInfo(documentPath).completeBaseName(), TestSheetLabels, 0, false,
             std::max(copies, 1), parent);
}

RunResult PrintCalibrationSheet(const QString& documentPath, QWidget* parent) {
  return Run(FromFile(documentPath), QFileInfo(documentPath).completeBaseName(), TestSheetLabels, 0, true, 1, parent);
}

RunResult PrintTestSheets(const LabelDocument& document, int copies, QWidget* parent) {
  // As its file would hold it: what a save would leave out or round is not printed either.
  const EncodedDocument saved = EncodeLabelDocument(document.stock, document.elements);
  return Run({PrintableDocument(saved.bytes)}, document.DisplayName(), TestSheetLabels, 0, false, std::max(copies, 1),
             parent);
}

}  // namespace werkbank::labels
