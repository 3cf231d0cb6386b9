#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace werkbank::testing {

// A real X server (Xvfb) with a small window manager (JWM unless another is named) on it, for what the
// offscreen platform hides: titles as the window manager shows them, the title-bar buttons
// it offers, the frame it draws. The server and the window manager end with this object.
class XDisplay {
 public:
  // Starts both on a free display number, with one screen of this size. When the X server
  // cannot start, Running() is false and Error() says why; a window manager that does not
  // come up on the running server leaves WindowManagerError() saying why.
  explicit XDisplay(QSize screen = {1024, 768}, const QString& windowManager = QStringLiteral("jwm"));
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Running() const { return error_.isEmpty(); }
  QString Error() const { return error_; }
  QString WindowManagerError() const { return windowManagerError_; }
  QString Name() const { return name_; }  // ":91"
  QSize ScreenSize() const { return screen_; }
  // The environment of this process with DISPLAY pointing here.
  QProcessEnvironment Environment() const;

  // A window as the window manager has taken it on.
  struct ManagedWindow {
    unsigned long id = 0;
    QString title;               // _NET_WM_NAME, exactly
    QStringList allowedActions;  // _NET_WM_ALLOWED_ACTIONS without the prefix: "MINIMIZE", "CLOSE" ...
    QRect client;                // the window itself, in screen coordinates
    QRect frame;                 // with the window manager's frame around it

    bool Allows(const char* action) const { return allowedActions.contains(QString::fromLatin1(action)); }
  };

  // The top-level windows the window manager manages now, in the order it took them on.
  QList<unsigned long> ClientWindows() const;
  // The window once the window manager has framed it and its properties have settled;
  // nothing when that does not happen while `pump` keeps the caller's events running.
  std::optional<ManagedWindow> WaitUntilManaged(unsigned long window, const std::function<void()>& pump = {}) const;
  // The first managed window whose title passes the test.
  std::optional<ManagedWindow> WaitForWindow(const std::function<bool(const QString&)>& title,
                                             const std::function<void()>& pump = {}) const;

  // A top-level window the window manager has taken on, mapped or minimised, whose title
  // passes the test and which carries the property (WM_STATE, set by the window manager);
  // nothing when there is none in time.
  std::optional<unsigned long> WaitForClient(const std::function<bool(const QString&)>& title,
                                             const QString& property) const;
  // One property of a window as xprop prints it without its type ("WM_CLASS = ..."), or the
  // lines of a structured one ("WM_STATE:" and the fields below it).
  QString Property(unsigned long window, const QString& name) const;

  // Runs an X client program on this display (xdotool and the like) and waits for it,
  // keeping the caller's events running; its standard output.
  QString Run(const QString& program, const QStringList& arguments, const std::function<void()>& pump = {}) const;

 private:
  bool StartServer();
  bool StartWindowManager();
  void Stop();
  std::optional<ManagedWindow> Read(unsigned long window) const;

  QSize screen_;
  QString name_;
  QString error_;
  QString windowManagerName_;
  QString windowManagerError_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> windowManager_;
};

}  // namespace werkbank::testing
