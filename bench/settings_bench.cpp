// What ageing costs the settings store: a Kalender.INI with every day of the year filled,
// 367 reads (the "Start" switch and every day key), and 50 writes into it.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/app_directory.h"
#include "settings/settings_store.h"

namespace {

// Used as section names and indexed together with kDays, so both arrays need the same twelve
// months in the same order.
const char* const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
// February has 29 days, which brings the sum to 366; with the "Start" switch that makes the 367
// reads.
constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

class FullCalendar {
 public:
  // The application directory is set first, so that the settings go into the temporary folder.
  // Each day gets one entry: 5 March becomes "NX05.03.01.01. 82027Geburtstag von Tante Erna in
  // Köln". The results are joined with &=, which still carries out each write after a failed one,
  // and a single failure ends the program.
  FullCalendar() {
    werkbank::platform::SetAppDirectory(dir_.path());
    QFile::remove(dir_.filePath("Kalender.INI"));
    bool written = werkbank::WriteSetting("Kalender", "Start", "Start1", "1");
    for (int m = 0; m < 12; ++m)
      for (int d = 1; d <= kDays[m]; ++d)
        written &= werkbank::WriteSetting("Kalender", kMonths[m], QString::number(d),
                                          QStringLiteral("NX%1.%2.01.01. 82027Geburtstag von Tante Erna in Köln")
                                              .arg(d, 2, 10, QChar(u'0'))
                                              .arg(m + 1, 2, 10, QChar(u'0')));
    if (!written) qFatal("Kalender.INI could not be written");
  }

 private:
  QTemporaryDir dir_;
};

void BM_AgeingReads(benchmark::State& state) {
  FullCalendar calendar;
  for (auto _ : state) {
    benchmark::DoNotOptimize(werkbank::ReadSetting("Kalender", "Start", "Start1", "1"));
    for (int m = 0; m < 12; ++m)
      for (int d = 1; d <= kDays[m]; ++d)
        benchmark::DoNotOptimize(werkbank::ReadSetting("Kalender", kMonths[m], QString::number(d)));
  }
}
BENCHMARK(BM_AgeingReads)->Unit(benchmark::kMillisecond);

// The 50 pairs of month and day are all different, since i % 12 and i % 28 repeat together only
// after 84. Days stay within 1 to 28, so each write replaces an existing entry and the calendar
// does not grow.
void BM_FiftyWrites(benchmark::State& state) {
  FullCalendar calendar;
  int round = 0;
  for (auto _ : state) {
    // Switches the year between 2028 and 2027, so that every round writes values that differ from
    // those already stored.
    ++round;
    for (int i = 0; i < 50; ++i)
      if (!werkbank::WriteSetting("Kalender", kMonths[i % 12], QString::number(1 + i % 28),
                                  QStringLiteral("JX01.01.01.01. 0%1Termin %2").arg(2027 + round % 2).arg(i)))
        state.SkipWithError("Kalender.INI could not be written");
  }
}
BENCHMARK(BM_FiftyWrites)->Unit(benchmark::kMillisecond);

}  // namespace
