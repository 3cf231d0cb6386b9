// The address window `Adress` on card files of the sizes users reach, up to the largest the
// file can hold: opening it (with and without a remembered card) and one ">>" or "<<" step,
// with the card left as it is, with a phone number changed and with the name changed. The
// window is the real one, offscreen, and finds ADRESSEN.DAT in the application directory
// as the program does. Then the whole card file out to a vCard file and into an empty card
// file, and in a second time (every card already there), as werkbank-export and
// werkbank-import do it; and 5000 cards as phones and webmail write them.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "addressbook/address_card.h"
#include "addressbook/adress_window.h"
#include "interchange/exchange_tool.h"
#include "platform/core/app_directory.h"
#include "settings/settings_store.h"

namespace {

namespace ab = werkbank::addressbook;
using ab::AddressCard;

// Names that share prefixes and umlauts, filed in no particular order.
AddressCard MakeCard(int record, int count) {
  static const char* const names[] = {"Müller", "Meier", "Schmidt", "Schulz",   "Öztürk",
                                      "Becker", "Weiß",  "Krüger",  "Hoffmann", "Schäfer"};
  static const char* const streets[] = {"Hauptstraße", "Bahnhofstr.", "Am Markt", "Gartenweg", "Lindenallee"};
  static const char* const towns[] = {"Berlin", "Köln", "München", "Bonn", "Düsseldorf", "Ulm"};
  const int k = int((qint64(record) * 7919) % count);  // scattered, so the file is not in index order
  AddressCard card;
  card[ab::Anrede] = k % 3 ? "Herr" : "Familie";
  card[ab::Name] = QString::fromUtf8(names[k % 10]) + QString::number(k / 10);
  card[ab::Vorname] = k % 4 ? "Hans" : "";
  card[ab::Strasse] = QString::fromUtf8(streets[k % 5]) + ' ' + QString::number(k % 97);
  card[ab::Plz] = QString::number(10000 + k);
  card[ab::Ort] = QString::fromUtf8(towns[k % 6]);
  card[ab::Telefon] = "0228 " + QString::number(k);
  card[ab::Index] = ab::StoredIndexText(ab::ComposeIndex(card), record);
  return card;
}

// An application directory with a card file of that many cards.
class AppWithCards {
 public:
  explicit AppWithCards(int count) {
    werkbank::platform::SetAppDirectory(dir_.path());
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * ab::kCardSize);
    for (int r = 1; r <= count; ++r) bytes += MakeCard(r, count).ToRecord();
    QFile file(dir_.filePath("ADRESSEN.DAT"));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  ~AppWithCards() { werkbank::platform::SetAppDirectory({}); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  AppWithCards(const AppWithCards&) = delete;
  AppWithCards& operator=(const AppWithCards&) = delete;

 private:
  QTemporaryDir dir_;
};

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int count : {1000, 5000, 20000, ab::kMaxCardCount}) b->Arg(count);
}

// Opens the window again and again; closing it is not measured.
void OpenWindows(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<ab::Adress>();
    state.PauseTiming();
    if (!window->IsLoaded()) state.SkipWithError("the card file did not open");
    window.reset();
    state.ResumeTiming();
  }
}

// Range 0: cards in the file. Opening the window with nothing remembered shows the first
// card of the index list.
void BM_OpenWindow(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  AppWithCards app(count);
  OpenWindows(state);
}
BENCHMARK(BM_OpenWindow)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The usual opening: the window remembers the card shown when it was last closed, here the
// last record of the file.
void BM_OpenWindowOnRememberedCard(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  AppWithCards app(count);
  if (!werkbank::WriteSetting(werkbank::kWerkbankSettings, "Adress", "Name", MakeCard(count, count)[ab::Index]))
    state.SkipWithError("Werkbank.INI could not be written");
  OpenWindows(state);
}
BENCHMARK(BM_OpenWindowOnRememberedCard)->Apply(Sizes)->Unit(benchmark::kMillisecond);

enum class Edit { None, Phone, Name };

// One click on ">>" (or "<<" on the way back once the end of the list is reached), after
// the given edit of the shown card.
void Step(benchmark::State& state, Edit edit) {
  const int count = static_cast<int>(state.range(0));
  AppWithCards app(count);
  ab::Adress window;
  auto* next = window.findChild<QPushButton*>("Command4");
  auto* previous = window.findChild<QPushButton*>("Command3");
  auto* phone = window.findChild<QLineEdit*>("Text9");
  auto* name = window.findChild<QLineEdit*>("Text3");
  bool forward = true;
  long edits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (forward && !next->isEnabled()) forward = false;
    if (!forward && !previous->isEnabled()) forward = true;
    if (edit == Edit::Phone) phone->setText("0228 " + QString::number(++edits));
    if (edit == Edit::Name) {
      const QString text = name->text();
      name->setText(text.size() < 30 ? text + 'x' : text.left(text.size() - 1));
    }
    state.ResumeTiming();
    (forward ? next : previous)->click();
  }
}

void BM_StepUnchanged(benchmark::State& state) { Step(state, Edit::None); }
void BM_StepAfterPhoneChange(benchmark::State& state) { Step(state, Edit::Phone); }
void BM_StepAfterNameChange(benchmark::State& state) { Step(state, Edit::Name); }
BENCHMARK(BM_StepUnchanged)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAfterPhoneChange)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAfterNameChange)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Runs one of the two programs; false when it did not do all it was asked.
bool Exchange(bool import, const QStringList& arguments) {
  QString said;
  QTextStream out(&said);
  QTextStream err(&said);
  const int code = import ? werkbank::interchange::RunImport(arguments, out, err)
                          : werkbank::interchange::RunExport(arguments, out, err);
  return code == 0;
}

void BM_ExportVCards(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  AppWithCards app(count);
  const QString vcf = app.FilePath("adressen.vcf");
  for (auto _ : state)
    if (!Exchange(false, {"--vcard", vcf})) state.SkipWithError("the export failed");
}
BENCHMARK(BM_ExportVCards)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Range 0: cards in the vCard file; range 1: 0 into an empty card file, 1 into the card
// file the first import made (nothing is added).
void BM_ImportVCards(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool again = state.range(1) != 0;
  AppWithCards source(count);
  const QString vcf = source.FilePath("adressen.vcf");
  if (!Exchange(false, {"--vcard", vcf})) state.SkipWithError("the export failed");
  AppWithCards target(0);
  if (again && !Exchange(true, {vcf})) state.SkipWithError("the first import failed");
  for (auto _ : state) {
    state.PauseTiming();
    if (!again) QFile::remove(target.FilePath("ADRESSEN.DAT"));
    state.ResumeTiming();
    if (!Exchange(true, {vcf})) state.SkipWithError("the import failed");
  }
}
BENCHMARK(BM_ImportVCards)
    ->ArgsProduct({{1000, 5000, 20000, ab::kMaxCardCount}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Cards as phones and webmail write them: quoted-printable names of version 2.1, birthdays,
// two e-mail addresses, a web address, a title, addresses at home and abroad, a nickname
// and a small photo: what the import fits into remark lines, counts and names.
QByteArray PhoneCards(int count) {
  QByteArray vcf;
  for (int k = 0; k < count; ++k) {
    const QByteArray n = QByteArray::number(k);
    vcf +=
        "BEGIN:VCARD\r\nVERSION:2.1\r\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller" +
        n +
        ";J=C3=B6rg;;Herr;\r\n"
        "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=B6rg M=C3=BCller" +
        n +
        "\r\n"
        "TEL;CELL:0171 " +
        n + "\r\nTEL;HOME:0221 " + n +
        "\r\n"
        "EMAIL;INTERNET:joerg" +
        n + "@example.org\r\nEMAIL;INTERNET;WORK:mueller" + n +
        "@example.com\r\n"
        "URL:https://example.org/" +
        n +
        "\r\nTITLE:Abteilungsleiter\r\n"
        "BDAY:19" +
        QByteArray::number(50 + k % 50) + "-" + QByteArray::number(10 + k % 3) + "-" + QByteArray::number(10 + k % 19) +
        "\r\n"
        "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe " +
        n + ";" + (k % 4 ? "K=C3=B6ln;NRW;50667;Deutschland" : "Gen=C3=A8ve;GE;1201;Schweiz") +
        "\r\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE:Kennt die Familie seit der Schule, will zur Feier im Sommer =\r\n"
        "eingeladen werden\r\nNICKNAME:Jo\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:" +
        QByteArray(600, 'A') + "\r\n\r\nEND:VCARD\r\n";
  }
  return vcf;
}

// Range 0: cards in the file; range 1: 1 to file their birthdays in the calendar too.
void BM_ImportPhoneVCards(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool birthdays = state.range(1) != 0;
  AppWithCards target(0);
  const QString vcf = target.FilePath("telefon.vcf");
  if (QFile file(vcf); file.open(QIODevice::WriteOnly)) file.write(PhoneCards(count));
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(target.FilePath("ADRESSEN.DAT"));
    QFile::remove(target.FilePath("Kalender.INI"));
    state.ResumeTiming();
    const QStringList arguments = birthdays ? QStringList{"--geburtstage", vcf} : QStringList{vcf};
    if (!Exchange(true, arguments)) state.SkipWithError("the import failed");
  }
}
BENCHMARK(BM_ImportPhoneVCards)->ArgsProduct({{1000, 5000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
