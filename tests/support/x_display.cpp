#include "support/x_display.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace werkbank::testing {
namespace {

// How long a server, a window manager or a window may take to come up before we say it
// did not. Generous: CI machines are slow and busy.
constexpr int kStartMs = 20000;

void Pause(const std::function<void()>& pump) {
  if (pump) pump();
  QThread::msleep(20);
}

// The value of one property line of xprop -notype: `NAME = value`; nothing when the
// property is not set.
std::optional<QString> PropertyValue(const QString& output, const QString& name) {
  for (const QString& line : output.split(u'\n')) {
    if (!line.startsWith(name + QStringLiteral(" = "))) continue;
    return line.mid(name.size() + 3);
  }
  return std::nullopt;
}

// xprop quotes strings and escapes quotes and backslashes inside them.
QString Unquoted(const QString& value) {
  if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) return value;
  QString text;
  const QString inner = value.mid(1, value.size() - 2);
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] == u'\\' && i + 1 < inner.size()) ++i;
    text += inner[i];
  }
  return text;
}

QList<int> Numbers(const QString& value) {
  QList<int> numbers;
  for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) numbers << part.trimmed().toInt();
  return numbers;
}

}  // namespace

XDisplay::XDisplay(QSize screen, const QString& windowManager) : screen_(screen), windowManagerName_(windowManager) {
  // A window manager that stays silent on a busy machine (seen once in CI, not reproduced)
  // gets a fresh server and a second and third chance before the tests hear of it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) Stop();
    windowManagerError_.clear();
    if (!StartServer()) return;
    if (StartWindowManager()) return;
  }
}

bool XDisplay::StartServer() {
  const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (server.isEmpty()) {
    error_ = QStringLiteral("Xvfb is not installed (scripts/install-deps installs it)");
    return false;
  }
  // The server picks a free display number itself and tells it once it accepts clients:
  // choosing one here raced with tests starting servers at the same time.
  auto process = std::make_unique<QProcess>();
  process->setStandardErrorFile(QProcess::nullDevice());  // its warnings, never read, must not fill a pipe
  process->start(server,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height()), QStringLiteral("-dpi"),
                  QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!process->waitForStarted()) {
    error_ = QStringLiteral("Xvfb does not start: ") + process->errorString();
    return false;
  }
  QByteArray told;
  const QDeadlineTimer serverDeadline(kStartMs);
  while (!told.contains('\n') && process->state() == QProcess::Running && !serverDeadline.hasExpired()) {
    process->waitForReadyRead(20);
    told += process->readAllStandardOutput();
  }
  bool numbered = false;
  const int number = told.trimmed().toInt(&numbered);
  if (!numbered || process->state() != QProcess::Running) {
    error_ = QStringLiteral("Xvfb gave no display number");
    process->kill();
    process->waitForFinished();
    return false;
  }
  name_ = QStringLiteral(":%1").arg(number);
  server_ = std::move(process);
  return true;
}

bool XDisplay::StartWindowManager() {
  windowManager_ = std::make_unique<QProcess>();
  windowManager_->setProcessEnvironment(Environment());
  windowManager_->setProcessChannelMode(QProcess::MergedChannels);
  // JWM honours the title-bar buttons a program asks for, as the big desktops do; openbox
  // keeps minimise and close on every window whatever it asks, so it could not tell.
  windowManager_->start(windowManagerName_, {});
  if (!windowManager_->waitForStarted()) {
    windowManagerError_ = windowManagerName_ + QStringLiteral(" does not start (scripts/install-deps installs it): ") +
                          windowManager_->errorString();
    return false;
  }
  // The window manager is ready once it has announced itself on the root window.
  const QDeadlineTimer deadline(kStartMs);
  QString root;
  while (!deadline.hasExpired() && windowManager_->state() == QProcess::Running) {
    root = Run(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("-notype"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (root.contains(QStringLiteral("window id"))) return true;
    Pause({});
  }
  windowManager_->waitForReadyRead(100);
  const QString said = QString::fromLocal8Bit(windowManager_->readAll()).trimmed();
  windowManagerError_ =
      QStringLiteral("%1 did not come up on %2 (%3); it said: \"%4\"; the root window: \"%5\"")
          .arg(windowManagerName_, name_,
               windowManager_->state() == QProcess::Running ? QStringLiteral("still running") : QStringLiteral("ended"),
               said, root.trimmed());
  return false;
}

void XDisplay::Stop() {
  for (QProcess* process : {windowManager_.get(), server_.get()}) {
    if (!process || process->state() == QProcess::NotRunning) continue;
    process->terminate();
    if (!process->waitForFinished(5000)) {
      process->kill();
      process->waitForFinished();
    }
  }
  windowManager_.reset();
  server_.reset();
}

XDisplay::~XDisplay() { Stop(); }

QProcessEnvironment XDisplay::Environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), name_);
  // xprop writes titles as UTF-8 only in a UTF-8 locale.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return env;
}

QString XDisplay::Run(const QString& program, const QStringList& arguments, const std::function<void()>& pump) const {
  QProcess process;
  process.setProcessEnvironment(Environment());
  process.start(program, arguments);
  if (!process.waitForStarted()) return {};
  while (!process.waitForFinished(10)) {
    if (process.state() == QProcess::NotRunning) break;
    if (pump) pump();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QList<unsigned long> XDisplay::ClientWindows() const {
  const QString output = Run(QStringLiteral("xprop"),
                             {QStringLiteral("-root"), QStringLiteral("-notype"), QStringLiteral("_NET_CLIENT_LIST")});
  QList<unsigned long> windows;
  const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = id.globalMatch(output); it.hasNext();) windows << it.next().captured().toULong(nullptr, 16);
  return windows;
}

QString XDisplay::Property(unsigned long window, const QString& name) const {
  return Run(QStringLiteral("xprop"),
             {QStringLiteral("-id"), QStringLiteral("0x%1").arg(window, 0, 16), QStringLiteral("-notype"), name})
      .trimmed();
}

std::optional<unsigned long> XDisplay::WaitForClient(const std::function<bool(const QString&)>& title,
                                                     const QString& property) const {
  const QDeadlineTimer deadline(kStartMs);
  while (!deadline.hasExpired()) {
    for (const unsigned long window : ClientWindows()) {
      const auto name = PropertyValue(Property(window, QStringLiteral("_NET_WM_NAME")), QStringLiteral("_NET_WM_NAME"));
      if (!name || !title(Unquoted(*name))) continue;
      // xprop says "WM_STATE:  not found." of a property the window lacks.
      const QString value = Property(window, property);
      if (value.startsWith(property) && !value.endsWith(QStringLiteral("not found."))) return window;
    }
    Pause({});
  }
  return std::nullopt;
}

std::optional<XDisplay::ManagedWindow> XDisplay::Read(unsigned long window) const {
  const QString id = QStringLiteral("0x%1").arg(window, 0, 16);
  const QString props = Run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), id, QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME"),
                             QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_NET_FRAME_EXTENTS")});
  const auto actions = PropertyValue(props, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
  const auto extents = PropertyValue(props, QStringLiteral("_NET_FRAME_EXTENTS"));
  if (!actions || !extents) return std::nullopt;
  const QList<int> edge = Numbers(*extents);  // left, right, top, bottom
  if (edge.size() != 4) return std::nullopt;

  const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
  const auto number = [&info](const char* label) {
    const QRegularExpression line(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(info).captured(1).toInt();
  };
  if (!info.contains(QStringLiteral("IsViewable"))) return std::nullopt;

  ManagedWindow managed;
  managed.id = window;
  managed.title = Unquoted(PropertyValue(props, QStringLiteral("_NET_WM_NAME")).value_or(QString()));
  for (QString action : actions->split(u',', Qt::SkipEmptyParts)) {
    action = action.trimmed();
    const qsizetype cut = action.indexOf(QStringLiteral("_ACTION_"));
    managed.allowedActions << (cut < 0 ? action : action.mid(cut + 8));
  }
  managed.client =
      QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
  managed.frame = managed.client.adjusted(-edge[0], -edge[2], edge[1], edge[3]);
  return managed;
}

std::optional<XDisplay::ManagedWindow> XDisplay::WaitUntilManaged(unsigned long window,
                                                                  const std::function<void()>& pump) const {
  // The window manager reworks the frame and the actions as the program sets its hints
  // after mapping: two equal reads in a row count as settled.
  std::optional<ManagedWindow> last;
  const QDeadlineTimer deadline(kStartMs);
  while (!deadline.hasExpired()) {
    Pause(pump);
    const std::optional<ManagedWindow> now = Read(window);
    if (now && last && now->title == last->title && now->allowedActions == last->allowedActions &&
        now->frame == last->frame)
      return now;
    last = now;
  }
  return std::nullopt;
}

std::optional<XDisplay::ManagedWindow> XDisplay::WaitForWindow(const std::function<bool(const QString&)>& title,
                                                               const std::function<void()>& pump) const {
  const QDeadlineTimer deadline(kStartMs);
  while (!deadline.hasExpired()) {
    for (const unsigned long window : ClientWindows()) {
      const std::optional<ManagedWindow> managed = Read(window);
      if (managed && title(managed->title)) return WaitUntilManaged(window, pump);
    }
    Pause(pump);
  }
  return std::nullopt;
}

}  // namespace werkbank::testing
