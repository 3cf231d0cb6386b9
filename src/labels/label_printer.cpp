/*
 * Turns the bytes of a label file into a printable document and draws its labels sheet by sheet
 * onto a job that the caller has started and must end. A process-wide flag, held through the
 * guard, marks a run as active; the print loop doesn't check it, so the caller must acquire the
 * guard first.
 */
#include "labels/label_printer.h"

#include <QCoreApplication>

#include "platform/print/print_job.h"

namespace werkbank::labels {
namespace {

bool runActive = false;

}  // namespace

LabelRunGuard::LabelRunGuard() {
  if (runActive) return;
  runActive = true;
  acquired_ = true;
}

// A refused guard leaves the flag alone, or its end would release the run that still holds it.
LabelRunGuard::~LabelRunGuard() {
  if (acquired_) runActive = false;
}

bool LabelRunGuard::RunActive() { return runActive; }

std::optional<LabelDocument> PrintableDocument(QByteArrayView fileBytes) {
  const DecodedDocument decoded = DecodeLabelDocument(fileBytes);
  if (!decoded.stock || decoded.stock->LabelsPerSheet() <= 0) return std::nullopt;
  LabelDocument document;
  document.stock = *decoded.stock;
  document.elements = decoded.elements;
  return document;
}

RunResult PrintLabelRun(platform::PrintJob& job, const LabelDocument& document, const QList<AddressFieldValues>& labels,
                        int startAt, LabelRunObserver& observer, double offsetX, double offsetY) {
  const StockHeader& stock = document.stock;
  const int perSheet = stock.LabelsPerSheet();
  // Must precede the clamp and the modulo below, which need at least one position.
  if (perSheet <= 0 || labels.isEmpty()) return RunResult::Printed;
  const LabelLayout layout = LayOutLabel(stock, document.elements);
  PictureCache pictures(
      [&observer](const QString& path, const QString& message) { observer.PictureNotDrawn(path, message); },
      [&observer](const QString& why) { observer.CodeNotDrawn(why); });
  const auto cancelled = [&observer] { return observer.CancelRequested(); };
  int position = std::clamp(startAt, 0, perSheet - 1);
  const int total = static_cast<int>(labels.size());
  for (int printed = 0; printed < total; ++printed) {
    // The job's first page is already open. With 24 labels a sheet and `startAt` 22, the third
    // label wraps to position 0 and asks for a page.
    if (printed > 0 && position == 0 && !job.NewPage()) return RunResult::Failed;
    // With 3 columns, position 4 is column 1, row 1.
    const double cx = offsetX + (position % stock.columns) * double(stock.labelWidth + stock.gapX);
    const double cy = offsetY + (position / stock.columns) * double(stock.labelHeight + stock.gapY);
    // Pending events run between elements, so the window repaints and its cancel works.
    QCoreApplication::processEvents();
    if (!DrawLabel(job, layout, QPointF(cx + stock.leftMargin, cy + stock.topMargin), labels[printed], pictures, {},
                   cancelled))
      return RunResult::Cancelled;
    observer.Progress(printed + 1, total);
    position = (position + 1) % perSheet;
  }
  return RunResult::Printed;
}

}  // namespace werkbank::labels
