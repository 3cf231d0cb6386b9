// The address window on a card file of 5000 cards: opening it (open and rebuild of the
// index list), one ">>" step, and finding the last card by its index text.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "addressbook/card_file.h"
#include "platform/app_directory.h"

namespace {

using werkbank::addressbook::AddressCard;
using werkbank::addressbook::CardFile;
namespace ab = werkbank::addressbook;

constexpr int kCards = 5000;

// 5000 cards with names that share prefixes and umlauts, filed in no particular order.
class CardFileOf5000 {
 public:
  CardFileOf5000() {
    werkbank::platform::SetAppDirectory(dir_.path());
    const char* names[] = {"Müller", "Meier", "Schmidt", "Schulz",   "Öztürk",
                           "Becker", "Weiß",  "Krüger",  "Hoffmann", "Schäfer"};
    const char* streets[] = {"Hauptstraße", "Bahnhofstr.", "Am Markt", "Gartenweg", "Lindenallee"};
    const char* towns[] = {"Berlin", "Köln", "München", "Bonn", "Düsseldorf", "Ulm"};
    QByteArray bytes;
    bytes.reserve(qsizetype(kCards) * ab::kCardSize);
    for (int r = 1; r <= kCards; ++r) {
      AddressCard card;
      const int k = (r * 7919) % kCards;  // scattered, so the file is not in index order
      card[ab::Anrede] = k % 3 ? "Herr" : "Familie";
      card[ab::Name] = QString::fromUtf8(names[k % 10]) + QString::number(k / 10);
      card[ab::Vorname] = k % 4 ? "Hans" : "";
      card[ab::Strasse] = QString::fromUtf8(streets[k % 5]) + ' ' + QString::number(k % 97);
      card[ab::Plz] = QString::number(10000 + k);
      card[ab::Ort] = QString::fromUtf8(towns[k % 6]);
      card[ab::Telefon] = "0228 " + QString::number(k);
      card[ab::Index] = CardFile::StoredIndexText(CardFile::ComposeIndex(card), r);
      bytes += card.ToRecord();
    }
    QFile file(dir_.filePath("ADRESSEN.DAT"));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  ~CardFileOf5000() { werkbank::platform::SetAppDirectory({}); }

 private:
  QTemporaryDir dir_;
};

void BM_OpenCardFile(benchmark::State& state) {
  CardFileOf5000 fixture;
  for (auto _ : state) {
    CardFile file;
    if (!file.OpenCardFile() || file.IndexListSize() != kCards) state.SkipWithError("open failed");
    file.Select(0);
    file.LoadSelectedCard();
  }
}
BENCHMARK(BM_OpenCardFile)->Unit(benchmark::kMillisecond);

// One ">>": SaveCard, SelectCurrentInList, the next entry, LoadSelectedCard. Range 0: the
// card is left as it is; 1: a phone number was changed (the card is written); 2: the name
// was changed (the card is written and the index list rebuilt).
void BM_NextStep(benchmark::State& state) {
  CardFileOf5000 fixture;
  CardFile file;
  file.OpenCardFile();
  file.Select(0);
  file.LoadSelectedCard();
  long edit = 0;
  for (auto _ : state) {
    if (state.range(0) == 1) file.SetField(ab::Telefon, "0228 " + QString::number(++edit));
    if (state.range(0) == 2) file.SetField(ab::Name, file.Fields()[ab::Name] + "x");
    file.SaveCard();
    file.SelectCurrentInList();
    file.Select(file.Selected() < file.IndexListSize() - 1 ? file.Selected() + 1 : 0);
    file.LoadSelectedCard();
  }
}
BENCHMARK(BM_NextStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FindLastCard(benchmark::State& state) {
  CardFileOf5000 fixture;
  CardFile file;
  file.OpenCardFile();
  file.ReadCard(kCards);
  QString index = file.Record()[ab::Index];
  for (auto _ : state)
    if (file.FindCard(index) != kCards) state.SkipWithError("not found");
}
BENCHMARK(BM_FindLastCard)->Unit(benchmark::kMillisecond);

}  // namespace
