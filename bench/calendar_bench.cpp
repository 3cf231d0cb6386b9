// What every log-on pays: ageing plus the reminder scan over a calendar with every day of
// the year filled, in process and as the whole termin program.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "calendar/calendar_store.h"
#include "calendar/reminder_scan.h"
#include "platform/app_directory.h"
#include "platform/clock.h"
#include "settings/settings_store.h"

namespace {

constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Yearly entries without reminder on every day: ageing moves the past ones once, then the
// file stays as it is, and nothing is ever due.
void FillCalendar() {
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= kDays[m - 1]; ++d)
      werkbank::calendar::WriteCalendarEntry(
          m, d, werkbank::calendar::FormatCalendarEntry(false, false, d, m, 8, 2027, "Geburtstag von Tante Erna"));
}

void BM_AgeingAndScan(benchmark::State& state) {
  QTemporaryDir dir;
  werkbank::platform::SetAppDirectory(dir.path());
  werkbank::platform::SetFixedNow(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
  FillCalendar();
  for (auto _ : state) {
    werkbank::calendar::AgeCalendarEntries();
    benchmark::DoNotOptimize(werkbank::calendar::ScanDueEntries(werkbank::platform::Today()));
  }
  werkbank::platform::SetFixedNow({});
}
BENCHMARK(BM_AgeingAndScan)->Unit(benchmark::kMillisecond);

void BM_TerminNothingDue(benchmark::State& state) {
  QTemporaryDir dir;
  werkbank::platform::SetAppDirectory(dir.path());
  FillCalendar();
  const QString program = dir.filePath("termin");
  QFile::copy(TERMIN_BIN, program);
  QFile::setPermissions(program, QFile::permissions(TERMIN_BIN));
  for (auto _ : state) {
    QProcess termin;
    QElapsedTimer clock;
    clock.start();
    termin.start(program, {});
    termin.waitForFinished(20000);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (termin.exitCode() != 0) state.SkipWithError("termin failed");
  }
}
BENCHMARK(BM_TerminNothingDue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
