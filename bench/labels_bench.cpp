// Label documents and label printing. Loading a document of 200 elements as the designer
// loads it, and printing 99 sheets of 3 x 8 address labels with five merged fields and a
// picture into a PDF file, as `werkbank-etiketten --karten` does it, side by side with
// glabels-3-batch (Debian's glabels) on an equivalent template and a CSV of the same
// addresses. Both printers run as whole processes, so each pays for its own start.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "addressbook/address_card.h"
#include "labels/label_stock_catalogue.h"
#include "labels/label_store.h"
#include "platform/core/app_directory.h"

namespace {

using namespace werkbank::labels;
namespace ab = werkbank::addressbook;

constexpr int kSheets = 99;
// The factor 24 is the 3 columns times 8 rows that Fixture sets in the stock, so 99 * 24 = 2376
// cards fill the last sheet exactly. If the columns or rows change, this factor and the Layout of
// the glabels template have to follow, or the pages-per-second counters divide the wrong number of
// sheets.
constexpr int kLabels = kSheets * 24;

// Builds a field one line high. The height of 240 equals the spacing both callers put between
// rows, so neighbouring fields touch without overlapping. With left 340 and width 3300 the field
// ends at 3640, inside the label width of 3969 used by Fixture.
LabelElement Field(int number, int top) {
  LabelElement element;
  element.kind = ElementKind::VariableField;
  element.fieldNumber = number;
  element.left = 340;
  element.top = top;
  element.width = 3300;
  element.height = 240;
  element.fontName = "Arial";
  element.fontSize = 10;
  return element;
}

// The address labels, the card file, and the same for glabels: a template and a CSV.
class Fixture {
 public:
  // Writes everything both printers read, so that the timed runs find finished files. The measures
  // here are twenty times the points in the glabels template: the picture's left of 2835 is 141.75
  // there, rounded to 142pt, and its width of 850 is 42.5pt. A change to one layout needs the same
  // change in the other, or the comparison is no longer between equal sheets.
  Fixture() {
    werkbank::platform::SetAppDirectory(dir_.path());
    QFile::copy(QStringLiteral(WERKBANK_DATA_DIR "/visitenkarte.png"), dir_.filePath("logo.png"));
    LabelDocument document;
    document.directory = dir_.path();
    document.fileName = "Aufkleber.lbl";
    document.stock.topMargin = 255;
    document.stock.leftMargin = 0;
    document.stock.labelWidth = 3969;
    document.stock.labelHeight = 2041;
    document.stock.columns = 3;
    document.stock.rows = 8;
    LabelElement picture;
    picture.kind = ElementKind::Box;
    picture.left = 2835;
    picture.top = 170;
    picture.width = 850;
    picture.height = 850;
    picture.thickness = 0;
    // Names the copy made at the start of the constructor; the glabels template points at the same
    // file, so both programs draw the same picture.
    picture.fill = "BMP:logo.png";
    document.elements = {picture};
    // Fields 1 to 5 start at 283, 523, 763, 1003 and 1243; the last one ends at 1483, well within
    // the label height of 2041.
    for (int line = 0; line < 5; ++line) document.elements.append(Field(line + 1, 283 + line * 240));
    SaveLabelDocument(document);

    QByteArray cards;
    QByteArray csv = "anrede,name,zusatz,strasse,ort\n";
    for (int n = 0; n < kLabels; ++n) {
      ab::AddressCard card;
      card[ab::Anrede] = n % 3 ? "Herr" : "Frau";
      // Padding to five digits (Müller00007) makes text order the same as number order. As the
      // index below is this name, sorting by it keeps the cards in the order of the CSV rows.
      card[ab::Name] = QStringLiteral("Müller%1").arg(n, 5, 10, QChar(u'0'));
      card[ab::Vorname] = "Hans";
      // Every odd card has no such line. Its CSV row then holds two commas in a row, so the later
      // columns keep their places.
      card[ab::Zusatz] = n % 2 ? "" : "c/o Schmidt";
      card[ab::Strasse] = QStringLiteral("Hauptstraße %1").arg(n % 97);
      card[ab::Plz] = QString::number(10000 + n);
      card[ab::Ort] = "Berlin";
      card[ab::Index] = card[ab::Name];
      cards += card.ToRecord();
      // Five columns, in the order of the header: first name and surname share one, postcode and
      // town another. The values are written without quotes, which works only as long as none of
      // them contains a comma.
      csv += QStringLiteral("%1,Hans %2,%3,%4,%5 Berlin\n")
                 .arg(card[ab::Anrede], card[ab::Name], card[ab::Zusatz], card[ab::Strasse], card[ab::Plz])
                 .toUtf8();
    }
    Write("ADRESSEN.DAT", cards);
    // The names in the CSV header are the keys the template's Field elements refer to, so they
    // must be spelled alike in both.
    Write("adressen.csv", csv);
    // The same sheet for glabels: 70 x 36 mm labels, 3 x 8 on A4, five lines and the picture.
    Write("adressen.glabels", QStringLiteral(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Werkbank" part="Aufkleber" size="A4" description="Adressaufkleber 70 x 36 mm">
    <Meta category="label"/>
    <Label-rectangle id="0" width="70mm" height="36mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="0mm"/>
      <Layout nx="3" ny="8" x0="0mm" y0="4.5mm" dx="70mm" dy="36mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-image x="142pt" y="8.5pt" w="42.5pt" h="42.5pt" src="%1/logo.png" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-text x="17pt" y="14pt" w="164pt" h="71pt" justify="Left" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Liberation Sans" font_size="10" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="anrede"/><NL/><Field name="name"/><NL/><Field name="zusatz"/><NL/><Field name="strasse"/><NL/><Field name="ort"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="%1/adressen.csv"/>
</Glabels-document>
)")
                                  .arg(dir_.path())
                                  .toUtf8());
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  // The file is closed when the function returns, so its bytes are handed to the system before a
  // printer process is started.
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(dir_.filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  // Holds the inputs and both PDF files and is deleted with the fixture, which therefore has to
  // outlive the last printer run.
  QTemporaryDir dir_;
};

// Runs a program to its end; the seconds it took, or a negative number when it failed.
double RunSeconds(const QString& program, const QStringList& arguments, const QString& folder) {
  // The child gets a copy of this environment with the offscreen platform set, so neither printer
  // needs a display.
  QProcess process;
  process.setWorkingDirectory(folder);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  QElapsedTimer timer;
  // Started before the process, so that the program's launch counts as part of its time.
  timer.start();
  process.start(program, arguments);
  // The limit is ten minutes. The wait also returns false when the program could not be started,
  // so that case gives -1 as well.
  if (!process.waitForFinished(600000) || process.exitCode() != 0) return -1;
  return timer.nsecsElapsed() / 1e9;
}

void BM_LoadDocumentOf200Elements(benchmark::State& state) {
  QTemporaryDir dir;
  werkbank::platform::SetAppDirectory(dir.path());
  LabelDocument document;
  document.directory = dir.path();
  document.fileName = "Gross.lbl";
  for (int n = 0; n < 200; ++n) {
    // Field numbers run from 1 to 8 and the tops repeat after 20 rows: n = 21 gives field 6 at top
    // 240. Every fourth element is then turned into a text, which makes 50 texts and 150 fields.
    LabelElement element = Field(n % 8 + 1, (n % 20) * 240);
    if (n % 4 == 0) {
      element.kind = ElementKind::Text;
      element.text = QStringLiteral("Text Nummer %1").arg(n);
    }
    document.elements.append(element);
  }
  SaveLabelDocument(document);
  for (auto _ : state) {
    // A new document for each round, so that no elements are carried over from the load before.
    LabelDocument loaded;
    loaded.directory = dir.path();
    loaded.fileName = "Gross.lbl";
    LoadLabelDocument(loaded);
    benchmark::DoNotOptimize(loaded.elements.size());
  }
}
BENCHMARK(BM_LoadDocumentOf200Elements)->Unit(benchmark::kMicrosecond);

// "Vorlage..." in the stock dialog reads the desktop's whole catalogue of label products
// before it lists them: the wait the user has between the click and the list.
void BM_ReadTheLabelStockCatalogue(benchmark::State& state) {
  if (!werkbank::labels::LabelStockCatalogueInstalled()) {
    state.SkipWithError("no label catalogue installed");
    return;
  }
  qsizetype products = 0;
  for (auto _ : state) products = werkbank::labels::ReadLabelStockCatalogue().products.size();
  state.counters["products"] = static_cast<double>(products);
}
BENCHMARK(BM_ReadTheLabelStockCatalogue)->Unit(benchmark::kMillisecond);

// One iteration prints the 99 sheets with each program; the figures are wall-clock seconds.
void BM_Print99SheetsSideBySide(benchmark::State& state) {
  Fixture fixture;
  const QString pdfOurs = fixture.Path("werkbank.pdf");
  const QString pdfPeer = fixture.Path("glabels.pdf");
  // Empty when glabels is not installed; the benchmark then still runs and reports only the
  // werkbank counters.
  const QString glabels = QStandardPaths::findExecutable("glabels-3-batch");
  double ours = 0;
  double peer = 0;
  for (auto _ : state) {
    const double a = RunSeconds(
        QStringLiteral(ETIKETTEN_BIN),
        {fixture.Path("Aufkleber.lbl"), "--karten", fixture.Path("ADRESSEN.DAT"), "--pdf", pdfOurs}, fixture.Path("."));
    if (a < 0) {
      state.SkipWithError("werkbank-etiketten failed");
      return;
    }
    ours += a;
    if (!glabels.isEmpty()) {
      // Runs after the first printer has ended, so the two do not compete for the processor or the
      // disk.
      const double b = RunSeconds(glabels, {"-o", pdfPeer, fixture.Path("adressen.glabels")}, fixture.Path("."));
      if (b < 0) {
        state.SkipWithError("glabels-3-batch failed");
        return;
      }
      peer += b;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["werkbank_s"] = ours / n;
  // Sheets divided by the mean seconds of one run: 9 seconds over 3 iterations are 3 seconds each,
  // hence 33 pages per second.
  state.counters["werkbank_pages_per_s"] = kSheets / (ours / n);
  if (!glabels.isEmpty()) {
    state.counters["glabels_s"] = peer / n;
    state.counters["glabels_pages_per_s"] = kSheets / (peer / n);
    // Both sums cover the same number of runs, so no division by n is needed; a value above 1
    // means glabels took longer.
    state.counters["glabels_over_werkbank"] = peer / ours;
  }
}
// The work happens in child processes, whose CPU time is not counted for this one, so real time is
// what has to be reported.
BENCHMARK(BM_Print99SheetsSideBySide)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
