// What every log-on pays inside termin: the switch, ageing and the reminder scan over a
// calendar with every day of the year filled, on the path termin takes: the calendar lies
// in the program's own folder, which is looked up afresh, and the store meets the file for
// the first time, as in a new process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "calendar/calendar_store.h"
#include "calendar/reminder_scan.h"
#include "platform/core/app_directory.h"
#include "platform/core/clock.h"
#include "platform/core/read_whole_file.h"
#include "platform/core/win1252.h"

namespace {

constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Yearly entries without reminder on every day, all ahead of today: ageing changes
// nothing and nothing is due, as on most log-ons.
QByteArray FullCalendar() {
  const int year = werkbank::platform::Today().year() + 1;
  QByteArray ini = "[Start]\r\nStart1=1\r\n";
  for (int m = 1; m <= 12; ++m) {
    ini += "\r\n[" + werkbank::platform::EncodeWin1252(werkbank::calendar::MonthSectionName(m)) + "]\r\n";
    for (int d = 1; d <= kDays[m - 1]; ++d)
      ini += QByteArray::number(d) + '=' +
             werkbank::platform::EncodeWin1252(
                 werkbank::calendar::FormatCalendarEntry(false, false, d, m, 8, year, "Geburtstag von Tante Erna")) +
             "\r\n";
  }
  return ini;
}

// A calendar file that no read of this process has seen: a new file renamed into place,
// as another program writes it, and old enough for the store to trust its stamp.
bool PutNewCalendar(const QString& path, const QByteArray& content) {
  QFile file(path + ".neu");
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return false;
  file.close();
  if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
    return false;
  for (;;) {
    const werkbank::platform::WholeFile read = werkbank::platform::ReadWholeFile(path, content.size());
    if (read.error != 0 || read.content != content) return false;
    if (read.settled) return true;
  }
}

void BM_TerminAgeingAndScan(benchmark::State& state) {
  // termin finds the calendar beside itself; here that is beside the benchmark.
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("Kalender.INI");
  const QByteArray content = FullCalendar();
  for (auto _ : state) {
    state.PauseTiming();
    if (!PutNewCalendar(path, content)) {
      state.SkipWithError("the calendar cannot be written beside the benchmark");
      break;
    }
    state.ResumeTiming();
    werkbank::platform::SetAppDirectory({});  // looks the folder up, as termin's first read does
    if (werkbank::calendar::CalendarSwitchOn(1)) {
      werkbank::calendar::AgeCalendarEntries();
      benchmark::DoNotOptimize(werkbank::calendar::ScanDueEntries(werkbank::platform::Today()));
    }
  }
  QFile::remove(path);
}
BENCHMARK(BM_TerminAgeingAndScan)->Unit(benchmark::kMillisecond);

}  // namespace
