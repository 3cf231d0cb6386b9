// The label designer at the size of a full design: 200 elements on a business card. A
// redraw of the drawing area as the window paints it, and one step of dragging a box with
// the "schieb" tool, which moves the box in the document and repaints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include "labels/eti_form_window.h"
#include "platform/core/app_directory.h"

namespace {

using namespace werkbank::labels;

constexpr int kElements = 200;

// Texts, fields, boxes and lines in turn, spread over the card.
void FillDesign(LabelDocument& document) {
  document.elements.clear();
  for (int n = 0; n < kElements; ++n) {
    LabelElement element;
    element.left = (n * 97) % 4400;
    element.top = (n * 53) % 2800;
    switch (n % 4) {
      case 0:
        element.kind = ElementKind::Text;
        element.text = QStringLiteral("Text %1").arg(n);
        break;
      case 1:
        element.kind = ElementKind::VariableField;
        element.fieldNumber = n % 8 + 1;
        break;
      case 2:
        element.kind = ElementKind::Box;
        element.width = 400;
        element.height = 300;
        element.thickness = 20;
        element.fill = QStringLiteral("COL:12640511");
        break;
      default:
        element.kind = ElementKind::Line;
        element.width = 500;
        element.height = 100;
        element.thickness = 20;
        break;
    }
    if (element.kind != ElementKind::Box && element.kind != ElementKind::Line) {
      const QSizeF size = MeasureText(element);
      element.width = qRound(size.width());
      element.height = qRound(size.height());
    }
    document.elements.append(element);
  }
}

struct Designer {
  Designer() {
    form.Document().fileName = QStringLiteral("bench.lbl");
    form.Document().directory = dir.path();
    FillDesign(form.Document());
    form.show();
    form.LayOutDesigner();
    QApplication::processEvents();
  }
  QTemporaryDir dir;
  Eti_form form;
};

void BM_RedrawDrawingArea(benchmark::State& state) {
  Designer designer;
  DrawingArea* area = designer.form.Drawing();
  for (auto _ : state) {
    area->repaint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawDrawingArea)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
  Designer designer;
  designer.form.findChild<QToolButton*>(QStringLiteral("Tool_6"))->click();
  // The first box's handle, grabbed and moved back and forth.
  const LabelElement& box = designer.form.Document().elements[2];
  const QPointF grip(box.left + 10, box.top + 10);
  designer.form.PressAt(grip);
  bool there = false;
  for (auto _ : state) {
    there = !there;
    designer.form.MoveTo(grip + (there ? QPointF(300, 200) : QPointF(0, 0)), Qt::LeftButton);
    designer.form.Drawing()->repaint();
  }
  designer.form.ReleaseAt(grip);
  designer.form.Document().clean = true;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

}  // namespace

// The designer is a window: this benchmark needs the widget application the program has.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
