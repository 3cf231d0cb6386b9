// A serial letter of two pages to 500 cards into one PDF file, on the letterhead and pictures
// that come with the program: the path "Serienbrief an alle Karten..." takes once the user
// has confirmed the cards and the file — the address window (hidden) reads the cards, the
// letterhead and its pictures are read once for the run, and each letter is filled from its
// card and printed.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>

#include "addressbook/address_card.h"
#include "addressbook/adress_window.h"
#include "platform/core/app_directory.h"
#include "wordproc/letter_printing.h"
#include "wordproc/letterhead.h"
#include "wordproc/text_editor.h"

namespace {

namespace ab = werkbank::addressbook;
using namespace werkbank::wordproc;

ab::AddressCard MakeCard(int record) {
  static const char* const names[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Becker", "Wagner"};
  static const char* const towns[] = {"Bremen", "Oldenburg", "Münster", "Osnabrück", "Emden"};
  ab::AddressCard card;
  card[ab::Anrede] = record % 2 ? QStringLiteral("Frau") : QStringLiteral("Herrn");
  card[ab::Name] = QString::fromUtf8(names[record % 7]) + QString::number(record);
  card[ab::Vorname] = record % 5 ? QStringLiteral("Anna") : QString();
  card[ab::Zusatz] = record % 3 ? QString() : QStringLiteral("Abteilung Einkauf");
  card[ab::Strasse] = QStringLiteral("Lindenstraße %1").arg(record % 120 + 1);
  card[ab::Plz] = QString::number(26000 + record);
  card[ab::Ort] = QString::fromUtf8(towns[record % 5]);
  card[ab::Index] = ab::StoredIndexText(ab::ComposeIndex(card), record);
  return card;
}

// Two pages of text, the salutation a field filled from each card.
void WriteLetter(TextEditor& editor) {
  QTextCursor cursor(&editor.Document());
  cursor.insertText(QStringLiteral("Guten Tag "));
  InsertField(cursor, QStringLiteral("Name"), 36, 131);
  cursor.insertText(QStringLiteral(",\n"));
  const QString paragraph = QStringLiteral(
      "wir laden Sie herzlich zu unserem Sommerfest ein, das am ersten Samstag im Juli auf dem "
      "Hof unserer Werkstatt stattfindet. Für Essen und Getränke ist gesorgt. ");
  for (int p = 0; p < 11; ++p) cursor.insertText(paragraph.repeated(2) + u'\n');
  cursor.insertText(QStringLiteral("Mit freundlichen Grüßen"));
}

class AppWithLetterhead {
 public:
  explicit AppWithLetterhead(int cards) {
    werkbank::platform::SetAppDirectory(dir_.path());
    QByteArray bytes;
    for (int r = 1; r <= cards; ++r) bytes += MakeCard(r).ToRecord();
    QFile file(dir_.filePath(QStringLiteral("ADRESSEN.DAT")));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    for (const char* name : {"briefkop.dru", "bilder.dru"})
      ok_ = QFile::copy(QStringLiteral(WERKBANK_DATA_DIR "/") + QLatin1String(name),
                        dir_.filePath(QLatin1String(name))) &&
            ok_;
  }
  ~AppWithLetterhead() { werkbank::platform::SetAppDirectory({}); }
  bool Ok() const { return ok_; }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  bool ok_ = true;
};

void BM_SerialLetterIntoOnePdf(benchmark::State& state) {
  const int cards = int(state.range(0));
  AppWithLetterhead app(cards);
  if (!app.Ok()) {
    state.SkipWithError("the letterhead files of data/ are missing");
    return;
  }
  TextEditor letter;
  WriteLetter(letter);
  int pages = 0;
  for (auto _ : state) {
    QList<LetterAddress> addresses;
    {
      ab::Adress window;
      for (const ab::AddressCard& card : window.AllCards().value_or(QList<ab::AddressCard>{}))
        addresses.append(AddressOf(card));
    }
    SerialLetterRun run(letter);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(app.FilePath(QStringLiteral("serie.pdf")));
    const SerialOutcome outcome = run.Print(addresses, printer);
    if (outcome.printed != cards) state.SkipWithError("not every letter was printed");
    pages = outcome.printed;
  }
  state.counters["letters"] = pages;
  state.counters["MB"] = double(QFileInfo(app.FilePath(QStringLiteral("serie.pdf"))).size()) / 1e6;
}
BENCHMARK(BM_SerialLetterIntoOnePdf)->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
