#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

#include "labels/label_drawing.h"
#include "labels/label_store.h"

namespace werkbank::platform {
class PagePainter;
class PrintJob;
}  // namespace werkbank::platform

namespace werkbank::labels {

// What a print run tells the window that shows it, and asks of it.
class LabelRunObserver {
 public:
  virtual ~LabelRunObserver() = default;
  // After every label: how many of how many are printed.
  virtual void Progress(int printed, int total) { (void)printed, (void)total; }
  // Asked before every element, so a cancel takes effect after the current label.
  virtual bool CancelRequested() { return false; }
  // A box's picture cannot be drawn (the file is not there or cannot be read), with the
  // message for the user; told once per path and run, the rest prints.
  virtual void PictureNotDrawn(const QString& path, const QString& message) { (void)path, (void)message; }
  // A box's QR code cannot be drawn (the box is too small for it, or there is no QR library);
  // told once per cause and run, the box stays empty.
  virtual void CodeNotDrawn(const QString& why) { (void)why; }
};

// Only one print run at a time: a second one, from another window say, is refused. Hold
// one of these from preparing a run to its end.
class LabelRunGuard {
 public:
  LabelRunGuard();
  ~LabelRunGuard();
  LabelRunGuard(const LabelRunGuard&) = delete;
  LabelRunGuard& operator=(const LabelRunGuard&) = delete;
  // False when another run was active already: then nothing may be printed.
  bool Acquired() const { return acquired_; }
  static bool RunActive();

 private:
  bool acquired_ = false;
};

enum class RunResult { Printed, Cancelled, Failed };

// The document that the bytes of a label file hold, to be printed: nothing when they
// describe no sheet of labels (no stock header, or no labels on it).
std::optional<LabelDocument> PrintableDocument(QByteArrayView fileBytes);

// Prints one label for each entry of `labels`, from position `startAt` (0-based, row by row)
// of the first sheet on, and a new sheet whenever one is full. The job's origin is the
// paper's corner, so the margins are measured from the paper's edges; `offsetX`/`offsetY`
// (twips) move everything by a printer's measured misalignment. Pictures are read once per
// run, and one that is missing is told once.
RunResult PrintLabelRun(platform::PrintJob& job, const LabelDocument& document, const QList<AddressFieldValues>& labels,
                        int startAt, LabelRunObserver& observer, double offsetX = 0, double offsetY = 0);

}  // namespace werkbank::labels
