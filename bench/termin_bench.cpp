// termin as the user meets it, as a whole program: the processor time of a log-on with a
// full calendar and nothing due, side by side with Debian's remind on the same 366 entries,
// and the time from the start of termin to its painted window when something is due.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

extern char** environ;

namespace {

constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const kMonthSections[] = {"Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char* const kRemindMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr char kText[] = "Geburtstag von Tante Erna";

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
}

// termin installed in a folder of its own, its calendar holding a yearly entry on every day
// of the year, eight days of reminder each and all switched off but the one for the day
// given; and the same entries as remind reminders: every day, every year, eight days ahead
// (remind, which has no switch, shows the nine that fall within their eight days).
class InstalledTermin {
 public:
  explicit InstalledTermin(const QString& startSwitch, const QDate& due = {}) {
    for (const QString& file : {QStringLiteral(TERMIN_BIN), QStringLiteral(TERMIN_WINDOW_MODULE)}) {
      const QString target = dir_.filePath(QFileInfo(file).fileName());
      QFile::copy(file, target);
      QFile::setPermissions(target, QFile::permissions(file));
    }
    // Next year's entries: ageing leaves them alone. The due one is today's.
    const QByteArray thisYear = QByteArray::number(QDate::currentDate().year());
    const QByteArray nextYear = QByteArray::number(QDate::currentDate().year() + 1);
    QByteArray ini = "[Start]\r\nStart1=" + startSwitch.toLatin1() + "\r\n";
    QByteArray reminders;
    for (int m = 1; m <= 12; ++m) {
      ini += QByteArray("\r\n[") + kMonthSections[m - 1] + "]\r\n";
      for (int d = 1; d <= kDays[m - 1]; ++d) {
        const QByteArray date =
            QByteArray::number(d).rightJustified(2, '0') + '.' + QByteArray::number(m).rightJustified(2, '0') + '.';
        const bool reminds = due.isValid() && due.month() == m && due.day() == d;
        ini += QByteArray::number(d) + "=N" + (reminds ? "X" : "Y") + date + date + (reminds ? " 0" : " 8") +
               (reminds ? thisYear : nextYear) + kText + "\r\n";
        reminders += "REM " + QByteArray::number(d) + ' ' + kRemindMonths[m - 1] + " +8 MSG " + kText + '\n';
      }
    }
    WriteFile(dir_.filePath("Kalender.INI"), ini);
    WriteFile(dir_.filePath("termine.rem"), reminders);
  }

  QString Program() const { return dir_.filePath("termin"); }
  QString Reminders() const { return dir_.filePath("termine.rem"); }

 private:
  QTemporaryDir dir_;
};

// The processor time (user and system) of one run of a program, its output thrown away;
// negative when it could not be run or failed.
double CpuSeconds(const QString& program, const QStringList& arguments) {
  std::vector<QByteArray> args{QFile::encodeName(program)};
  for (const QString& a : arguments) args.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each round runs termin, remind on the same entries and termin with its switch off (what
// merely starting a program on Qt costs), one after the other, so that a busy machine
// weighs on all three alike. The time is termin's; the counters give all three and the
// ratio of termin to remind.
void BM_TerminAgainstRemind(benchmark::State& state) {
  const QString remind = QStandardPaths::findExecutable("remind");
  if (remind.isEmpty()) {
    state.SkipWithError("remind is missing: scripts/install-deps installs it");
    return;
  }
  const InstalledTermin termin(QStringLiteral("1"));
  const InstalledTermin switchedOff(QStringLiteral("0"));
  double terminTotal = 0;
  double remindTotal = 0;
  double switchedOffTotal = 0;
  for (auto _ : state) {
    const double t = CpuSeconds(termin.Program(), {});
    const double r = CpuSeconds(remind, {"-q", termin.Reminders()});
    const double s = CpuSeconds(switchedOff.Program(), {});
    if (t < 0 || r < 0 || s < 0) {
      state.SkipWithError("a program failed");
      return;
    }
    state.SetIterationTime(t);
    terminTotal += t;
    remindTotal += r;
    switchedOffTotal += s;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["termin_ms"] = terminTotal / runs * 1e3;
  state.counters["remind_ms"] = remindTotal / runs * 1e3;
  state.counters["switched_off_ms"] = switchedOffTotal / runs * 1e3;
  state.counters["ratio"] = terminTotal / remindTotal;
}
BENCHMARK(BM_TerminAgainstRemind)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// From the start of termin to the first time its reminder window is drawn and handed to
// the screen, which Qt's painting log tells. Offscreen unless a display is there.
void BM_TerminStartToPaintedReminder(benchmark::State& state) {
  const InstalledTermin termin(QStringLiteral("1"), QDate::currentDate());
  QTemporaryDir runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  for (auto _ : state) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(termin.Program(), {});
    QByteArray log;
    qint64 painted = -1;
    while (painted < 0 && process.waitForReadyRead(20000)) {
      log += process.readAll();
      if (log.contains("Flushing QRegion")) painted = clock.nsecsElapsed();
    }
    process.kill();
    process.waitForFinished();
    if (painted < 0) {
      state.SkipWithError("termin painted no reminder window");
      return;
    }
    state.SetIterationTime(static_cast<double>(painted) / 1e9);
  }
}
BENCHMARK(BM_TerminStartToPaintedReminder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
