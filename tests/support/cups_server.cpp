/*
 * Sets up a private CUPS scheduler in a temporary folder and drives it through the command-line
 * tools, so that a test can print for real and read back the PDF. The constructor checks the
 * preconditions, writes the configuration, starts the server and only then adds the default queue,
 * since lpadmin needs a server that answers. Failures there are kept as text in error_, which
 * Running() reads. Jobs() is the one source for job states: WaitForEndedJobs() polls it, and
 * OutputOf() finds a job's file by its number. Admin() and ToolOutput() hand the socket to their
 * tools explicitly, so they work before Start() has changed this process's environment.
 */
#include "support/cups_server.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <csignal>

namespace werkbank::testing {
namespace {

// How long the server may take to accept clients, and a job to end. Generous: CI machines
// are slow and busy.
constexpr int kStartMs = 20000;
constexpr int kJobMs = 60000;

constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";

// Truncating matters for the file in the system folder: one left by a dead process that had this
// process's number is replaced, not mixed with the new text.
bool WriteFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

}  // namespace

CupsServer::CupsServer() {
  const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
  if (!QFileInfo(cupsd).isExecutable() || !QFileInfo::exists(QString::fromLatin1(kBackend)) ||
      !QFileInfo::exists(QString::fromLatin1(kPpd))) {
    error_ = QStringLiteral("cupsd or cups-pdf is not installed (scripts/install-deps installs them)");
    return;
  }
  if (::geteuid() != 0) {
    error_ = QStringLiteral("cups-pdf prints only for a cupsd started by root");
    return;
  }
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder for the print server");
    return;
  }
  const QDir dir(dir_.path());
  // The filters run as lp: they must reach the spool through this folder.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  // The first six are named in the server's own configuration, "out" and "pdf-spool" in that of
  // cups-pdf.
  for (const char* sub : {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "run", "log", "out", "pdf-spool"})
    dir.mkpath(QString::fromLatin1(sub));
  // An absolute path makes CUPS listen on a local socket, so servers running side by side need no
  // free port numbers.
  socket_ = dir.filePath(QStringLiteral("cups.sock"));
  const QByteArray root = dir_.path().toLocal8Bit();
  // The chain ends at the first file that fails, and the result is looked at only further down,
  // together with the cups-pdf file. Jobs() and Log() depend on this text: the history is kept so
  // that ended jobs are still listed, job values are not private so that names can be read, and
  // the error log lies where Log() looks.
  const bool written =
      WriteFile(dir.filePath(QStringLiteral("etc/cups-files.conf")),
                "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " + root +
                    "/spool/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/run\nErrorLog " + root +
                    "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                    "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice No\n"
                    "Sandboxing Relaxed\nSystemGroup root\nUser lp\nGroup lp\n") &&
      WriteFile(dir.filePath(QStringLiteral("etc/cupsd.conf")),
                "Listen " + socket_.toLocal8Bit() +
                    "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                    "PreserveJobHistory Yes\nPreserveJobFiles No\nMaxJobs 0\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                    "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                    "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n") &&
      // The clients of this process read their own configuration from here too, not the user's.
      WriteFile(dir.filePath(QStringLiteral("etc/client.conf")), "ServerName " + socket_.toLocal8Bit() + "\n");
  // cups-pdf knows no other folder than the system's: its instance for this server is named
  // after this process, so that test programs running side by side keep apart.
  const QString instance = QStringLiteral("werkbank-test-%1").arg(QCoreApplication::applicationPid());
  // Test programs that were killed left theirs behind.
  QDir system(QStringLiteral("/etc/cups"));
  for (const QString& file : system.entryList({QStringLiteral("cups-pdf-werkbank-test-*.conf")}, QDir::Files)) {
    // "cups-pdf-werkbank-test-1234.conf" split at the hyphens has "1234.conf" as part 4; without
    // the five characters of ".conf" that leaves "1234". Another hyphen in the prefix would shift
    // the part.
    const QString pid = file.section(u'-', 4).chopped(5);
    // A number still in /proc may be a test program running now, whose queue needs its file.
    if (!QFileInfo::exists(QStringLiteral("/proc/") + pid)) system.remove(file);
  }
  // For process 1234 the device is "cups-pdf:/werkbank-test-1234" and the file
  // "cups-pdf-werkbank-test-1234.conf": both must carry the same instance name, or the backend
  // does not find these settings.
  device_ = QStringLiteral("cups-pdf:/") + instance;
  pdfConfig_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance);
  if (!written || !WriteFile(pdfConfig_, "Out " + root + "/out\nAnonDirName " + root + "/out\nSpool " + root +
                                             "/pdf-spool\nLog " + root + "/log\nGrp root\nLabel 2\nTitlePref 1\n")) {
    error_ = QStringLiteral("the print server's configuration cannot be written");
    pdfConfig_.clear();
    return;
  }
  if (!Start()) return;
  if (!AddQueue(DefaultQueue()) || !MakeDefault(DefaultQueue())) {
    // The log is copied into the message before the temporary folder, and the log with it, goes
    // away.
    error_ = QStringLiteral("the PDF queue cannot be set up: ") + Log();
    Stop();
  }
}

CupsServer::~CupsServer() {
  // The server ends before its files do: the backend reads the file removed next, and dir_, the
  // first member and so the last destroyed, deletes the folder the server works in.
  Stop();
  if (!pdfConfig_.isEmpty()) QFile::remove(pdfConfig_);
}

bool CupsServer::Start() {
  server_ = std::make_unique<QProcess>();
  server_->setProcessChannelMode(QProcess::MergedChannels);
  // With the channels merged, this file gets the error output too. Appending keeps what the server
  // said before a Restart().
  server_->setStandardOutputFile(QDir(dir_.path()).filePath(QStringLiteral("log/cupsd.out")), QIODevice::Append);
  // A test program that crashes must not leave the server behind.
  server_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  const QDir dir(dir_.path());
  // "-f" keeps cupsd in the foreground. Otherwise it would detach itself, and state() and Stop()
  // would deal with a process that has already ended.
  server_->start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("etc/cupsd.conf")),
                  QStringLiteral("-s"), dir.filePath(QStringLiteral("etc/cups-files.conf"))});
  if (!server_->waitForStarted()) {
    error_ = QStringLiteral("cupsd does not start: ") + server_->errorString();
    return false;
  }
  const QDeadlineTimer deadline(kStartMs);
  while (!deadline.hasExpired() && server_->state() == QProcess::Running) {
    // A started process does not yet accept clients, so lpstat is asked until it says so. "is not
    // running" does not contain the text sought, and neither does the empty result of a failed
    // call.
    if (ToolOutput(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("is running"))) {
      qputenv("CUPS_SERVER", socket_.toLocal8Bit());
      qputenv("CUPS_SERVERROOT", dir.filePath(QStringLiteral("etc")).toLocal8Bit());
      // Either variable would name a default printer ahead of the server's own default queue.
      qunsetenv("PRINTER");
      qunsetenv("LPDEST");
      error_.clear();
      return true;
    }
    QThread::msleep(50);
  }
  error_ = QStringLiteral("cupsd did not come up: ") + Log();
  return false;
}

void CupsServer::Stop() {
  // server_ is null when the constructor gave up before Start(), and the destructor calls this in
  // that case too.
  if (!server_ || server_->state() == QProcess::NotRunning) return;
  server_->terminate();
  if (!server_->waitForFinished(10000)) {
    server_->kill();
    server_->waitForFinished();
  }
}

bool CupsServer::Restart() {
  Stop();
  // A server ended by a signal comes back with a job history it mixes up (numbers given
  // twice, jobs without their names): it starts afresh, with the default queue alone.
  const QDir dir(dir_.path());
  for (const char* sub : {"spool", "cache", "run", "etc/ppd", "out"}) {
    QDir(dir.filePath(QString::fromLatin1(sub))).removeRecursively();
    dir.mkpath(QString::fromLatin1(sub));
  }
  // This folder went with "spool" above, but the configuration still names it as the server's
  // TempDir.
  dir.mkpath(QStringLiteral("spool/tmp"));
  // cupsd reads its queues from this file at the start and would bring the old ones back.
  QFile::remove(dir.filePath(QStringLiteral("etc/printers.conf")));
  // Job numbers begin again, so a name kept for the old job 1 would otherwise be given to a new
  // job 1.
  names_.clear();
  return Start() && AddQueue(DefaultQueue()) && MakeDefault(DefaultQueue());
}

// Empty stands for every failure: not started, timed out, crashed or a non-zero exit code. A tool
// still running at the timeout is killed when `process` is destroyed.
QString CupsServer::ToolOutput(const QString& program, const QStringList& arguments) const {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("CUPS_SERVER"), socket_);
  env.insert(QStringLiteral("CUPS_SERVERROOT"), QDir(dir_.path()).filePath(QStringLiteral("etc")));
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(kStartMs) || process.exitStatus() != QProcess::NormalExit) return {};
  const QString output = QString::fromUtf8(process.readAll());
  return process.exitCode() == 0 ? output : QString();
}

// The first element is the program and the rest its arguments, so the list must not be empty.
bool CupsServer::Admin(const QStringList& arguments) const {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("CUPS_SERVER"), socket_);
  env.insert(QStringLiteral("CUPS_SERVERROOT"), QDir(dir_.path()).filePath(QStringLiteral("etc")));
  process.setProcessEnvironment(env);
  process.start(arguments.first(), arguments.mid(1));
  return process.waitForFinished(kStartMs) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool CupsServer::AddQueue(const QString& name, const QString& paper) {
  // "-E" has to follow "-p": there it enables the queue and lets it accept jobs, while before it
  // lpadmin takes it as a wish for encryption. All queues share device_ and so write into the same
  // folder; the server-wide job numbers tell their files apart.
  return Admin({QStringLiteral("lpadmin"), QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                device_, QStringLiteral("-P"), QString::fromLatin1(kPpd), QStringLiteral("-o"),
                QStringLiteral("PageSize=") + paper,
                QStringLiteral("-o"),  // Poppler keeps the text as text, with its Unicode, so that it can be read back.
                QStringLiteral("pdftops-renderer-default=pdftocairo")});
}

bool CupsServer::RemoveQueue(const QString& name) {
  return Admin({QStringLiteral("lpadmin"), QStringLiteral("-x"), name});
}

bool CupsServer::StopQueue(const QString& name) { return Admin({QStringLiteral("cupsdisable"), name}); }

bool CupsServer::StartQueue(const QString& name) { return Admin({QStringLiteral("cupsenable"), name}); }

bool CupsServer::MakeDefault(const QString& name) {
  return Admin({QStringLiteral("lpadmin"), QStringLiteral("-d"), name});
}

QList<CupsServer::Job> CupsServer::Jobs() const {
  // ipptool names the jobs, which lpstat does not: a Get-Jobs request over the socket.
  const QString test = QDir(dir_.path()).filePath(QStringLiteral("get-jobs.test"));
  if (!QFileInfo::exists(test))
    WriteFile(test,
              "{\n OPERATION Get-Jobs\n GROUP operation-attributes-tag\n"
              " ATTR charset attributes-charset utf-8\n ATTR naturalLanguage attributes-natural-language en\n"
              " ATTR uri printer-uri $uri\n ATTR keyword which-jobs all\n"
              " ATTR keyword requested-attributes job-id,job-state,job-name\n"
              " DISPLAY job-id\n DISPLAY job-state\n DISPLAY job-name\n}\n");
  // The socket's path stands where a host name would, so its slashes are encoded:
  // "/tmp/x/cups.sock" becomes "%2Ftmp%2Fx%2Fcups.sock".
  const QString uri =
      QStringLiteral("ipp://") + QString::fromLatin1(QUrl::toPercentEncoding(socket_)) + QStringLiteral("/");
  QProcess process;
  process.start(QStringLiteral("ipptool"), {QStringLiteral("-c"), uri, test});
  QList<Job> jobs;
  if (!process.waitForFinished(kStartMs)) return jobs;
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
  // The first line of the CSV output holds the column names.
  for (const QString& line : lines.mid(1)) {
    // job-id,job-state,job-name: the name last, since it may hold commas (in quotes).
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 3 || fields[0].toInt() == 0) continue;
    QString name = fields.mid(2).join(QLatin1Char(','));
    if (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) name = name.mid(1, name.size() - 2);
    // The server forgets the name of one job in a few once the job is done (cupsd 2.4 with
    // cups-pdf): the name it gave the job before is kept here.
    if (name.isEmpty())
      name = names_.value(fields[0].toInt());
    else
      names_.insert(fields[0].toInt(), name);
    jobs.append({fields[0].toInt(), name, fields[1]});
  }
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
  return jobs;
}

QList<CupsServer::Job> CupsServer::WaitForEndedJobs(int count, const std::function<void()>& pump) const {
  const QDeadlineTimer deadline(kJobMs);
  QList<Job> jobs;
  for (;;) {
    jobs = Jobs();
    // `count` covers the whole history since the server started: after two earlier prints, waiting
    // for one more takes 3. Any state but these three counts as ended, "aborted" as well as
    // "completed".
    const bool ended = jobs.size() >= count && std::all_of(jobs.begin(), jobs.end(), [](const Job& job) {
                         return job.state != QStringLiteral("pending") && job.state != QStringLiteral("held") &&
                                job.state != QStringLiteral("processing");
                       });
    // At the deadline the list comes back as it stands, so the caller has to look at its size and
    // states.
    if (ended || deadline.hasExpired()) return jobs;
    if (pump) pump();
    QThread::msleep(50);
  }
}

QString CupsServer::OutputOf(const Job& job) const {
  const QDir out(QDir(dir_.path()).filePath(QStringLiteral("out")));
  // The number may stand last or first in the file's name: job 1 matches "Letter-job_1.pdf" and
  // "job_1-Letter.pdf". The ".pdf" or hyphen right after it keeps job 12 out. Several matches give
  // an empty path, as none does.
  const QStringList files = out.entryList(
      {QStringLiteral("*-job_%1.pdf").arg(job.id), QStringLiteral("job_%1-*.pdf").arg(job.id)}, QDir::Files);
  return files.size() == 1 ? out.filePath(files.first()) : QString();
}

void CupsServer::ClearOutput() const {
  QDir out(QDir(dir_.path()).filePath(QStringLiteral("out")));
  for (const QString& file : out.entryList(QDir::Files)) out.remove(file);
}

QString CupsServer::Log() const {
  QString log;
  for (const char* name : {"log/cupsd.out", "log/error_log"}) {
    QFile file(QDir(dir_.path()).filePath(QString::fromLatin1(name)));
    // Only the last 4000 bytes of each file are taken, to keep error messages short; a file that
    // cannot be opened adds nothing.
    if (file.open(QIODevice::ReadOnly)) log += QString::fromLocal8Bit(file.readAll().right(4000));
  }
  return log.trimmed();
}

}  // namespace werkbank::testing
