#include "labels/label_printer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSet>

#include "labels/designer_rules.h"
#include "platform/print/page_painter.h"
#include "platform/print/print_job.h"
#include "platform/ui/colour.h"

namespace werkbank::labels {
namespace {

bool runActive = false;

// One run's pictures: each file is read once, a missing one reported once.
class Pictures {
 public:
  explicit Pictures(LabelRunObserver& observer) : observer_(observer) {}

  // Null when the picture cannot be drawn (reported once).
  const QImage* Get(const QString& path) {
    if (const auto found = images_.constFind(path); found != images_.constEnd()) return &*found;
    if (missing_.contains(path)) return nullptr;
    const QFileInfo info(path);
    QImage image;
    // Only regular files are read: a pipe under a picture's name must not stop the print.
    if (info.isFile()) image = QImageReader(path).read();
    if (image.isNull()) {
      missing_.insert(path);
      observer_.PictureMissing(path);
      return nullptr;
    }
    return &*images_.insert(path, image);
  }

 private:
  LabelRunObserver& observer_;
  QHash<QString, QImage> images_;
  QSet<QString> missing_;
};

// Prints one label at the cell whose top-left corner (of the sheet's margins) is at cx, cy.
// False when a cancel was asked for.
bool DrawLabel(platform::PagePainter& page, const LabelSheet& sheet, double cx, double cy,
               const AddressFieldValues& values, Pictures& pictures, LabelRunObserver& observer) {
  const double left = cx + sheet.leftMargin;
  const double top = cy + sheet.topMargin;
  // The line state of the variable fields.
  double runX = 0;
  double lineTop = 0;
  double shift = 0;
  bool previousLinePrinted = true;
  bool lineStarted = false;

  page.SetFontName(QStringLiteral("Arial"));
  page.SetFontSize(5);
  for (qsizetype i = 0; i < sheet.records.size(); ++i) {
    if (observer.CancelRequested()) return false;
    const LabelRecord& record = sheet.records[i];
    const double x1 = left + record.left;
    const double y1 = top + record.top;
    const double x2 = x1 + record.width;
    const double y2 = y1 + record.height;
    // What reaches beyond the label's right or bottom edge is not printed.
    if (y2 > top + sheet.labelHeight || x2 > left + sheet.labelWidth) continue;

    page.SetForeColour(platform::ColourFromNumber(static_cast<quint32>(record.colour)));
    if (record.kind == 'T' || record.kind == 'V' || record.kind == 'F') {
      const QString fontName = record.fontName.trimmed();
      if (!fontName.isEmpty()) page.SetFontName(fontName);
      page.SetFontItalic(record.italic);
      page.SetFontBold(record.bold);
      page.SetFontUnderline(record.underline);
    }
    switch (record.kind) {
      case 'B': {
        const QString& fill = record.text;
        if (const std::optional<qint32> colour = FillColour(fill))
          page.SetFillColour(platform::ColourFromNumber(static_cast<quint32>(*colour)));
        if (record.size > 0) {
          page.SetDrawWidth(record.size + 1);
          page.DrawRectangle(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
        }
        page.SetFillColour(std::nullopt);
        if (const QString path = FillPicture(fill); !path.isEmpty())
          if (const QImage* picture = pictures.Get(path))
            page.DrawPicture(*picture, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
        break;
      }
      case 'L':
        page.SetDrawWidth(std::max(record.size, 0) + 1);
        page.DrawLine(QPointF(x1, y1), QPointF(x2, y2));
        break;
      case 'T':
        page.SetFontSize(record.size);
        page.MoveTo(x1, y1);
        page.Print(record.text.trimmed());
        break;
      case 'F':
        page.SetFontSize(record.size);
        page.MoveTo(x1, y1);
        page.Print(FieldValue(values, record.text.trimmed().toInt()));
        break;
      case 'V': {
        page.SetFontSize(sheet.fieldFontHeight);
        const QString value = FieldValue(values, record.text.trimmed().toInt()).trimmed();
        if (!lineStarted || y1 != lineTop) {
          lineStarted = true;
          lineTop = y1;
          runX = x1;
          // A line that printed nothing lets every line below it close up.
          if (!previousLinePrinted) shift += sheet.fieldLineHeight * 20.0;
          previousLinePrinted = false;
        }
        const double rightEdge = std::min(left + sheet.labelWidth, left + sheet.fieldLimit[i]);
        qsizetype n = value.size();
        while (n > 0 && runX + page.TextWidth(value.left(n)) > rightEdge) --n;
        page.MoveTo(runX, y1 - shift);
        if (n > 0) {
          previousLinePrinted = true;
          runX += page.TextWidth(value.left(n) + u' ');
        }
        page.Print(value.left(n));
        break;
      }
      default:
        break;
    }
  }
  return true;
}

}  // namespace

LabelRunGuard::LabelRunGuard() {
  if (runActive) return;
  runActive = true;
  acquired_ = true;
}

LabelRunGuard::~LabelRunGuard() {
  if (acquired_) runActive = false;
}

bool LabelRunGuard::RunActive() { return runActive; }

RunResult PrintLabelRun(platform::PrintJob& job, const LabelSheet& sheet, const QList<AddressFieldValues>& labels,
                        int startAt, LabelRunObserver& observer, double offsetX, double offsetY) {
  const int perSheet = sheet.LabelsPerSheet();
  if (perSheet <= 0 || labels.isEmpty()) return RunResult::Printed;
  Pictures pictures(observer);
  int position = std::clamp(startAt, 0, perSheet - 1);
  const int total = static_cast<int>(labels.size());
  for (int printed = 0; printed < total; ++printed) {
    if (printed > 0 && position == 0 && !job.NewPage()) return RunResult::Failed;
    const double cx = offsetX + (position % sheet.columns) * double(sheet.labelWidth + sheet.gapX);
    const double cy = offsetY + (position / sheet.columns) * double(sheet.labelHeight + sheet.gapY);
    // Pending events run between elements, so the window repaints and its cancel works.
    QCoreApplication::processEvents();
    if (!DrawLabel(job, sheet, cx, cy, labels[printed], pictures, observer)) return RunResult::Cancelled;
    observer.Progress(printed + 1, total);
    position = (position + 1) % perSheet;
  }
  return RunResult::Printed;
}

int DrawLabelSheet(platform::PagePainter& page, const LabelSheet& sheet, const AddressFieldValues& values,
                   LabelRunObserver& observer) {
  Pictures pictures(observer);
  for (int n = 0; n < sheet.LabelsPerSheet(); ++n) {
    const double cx = (n % sheet.columns) * double(sheet.labelWidth + sheet.gapX);
    const double cy = (n / sheet.columns) * double(sheet.labelHeight + sheet.gapY);
    if (!DrawLabel(page, sheet, cx, cy, values, pictures, observer)) return n;
  }
  return sheet.LabelsPerSheet();
}

}  // namespace werkbank::labels
