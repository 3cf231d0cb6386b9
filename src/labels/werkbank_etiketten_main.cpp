// werkbank-etiketten: prints label documents from the command line, without any window.
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "labels/label_tool.h"
#include "platform/core/german_locale.h"
#include "platform/ui/dialogs.h"

namespace {

// Messages of the print layer go to the error stream: there is nobody to click them away.
class StreamDialogs final : public werkbank::platform::DialogService {
 public:
  explicit StreamDialogs(QTextStream& err) : err_(err) {}
  werkbank::platform::MsgResult ShowMessage(const werkbank::platform::MessageRequest& request) override {
    err_ << "werkbank-etiketten: " << QString(request.text).replace(u'\n', u' ') << '\n';
    err_.flush();
    return werkbank::platform::ButtonsOf(request.buttons).value(request.defaultButton - 1);
  }
  werkbank::platform::FileDialogResult ChooseFile(const werkbank::platform::FileDialogRequest&) override { return {}; }
  void Beep() override {}
  std::optional<werkbank::platform::PrinterSetupChoice> PrinterSetup(
      const werkbank::platform::PrinterSetupRequest&) override {
    return std::nullopt;
  }

 private:
  QTextStream& err_;
};

}  // namespace

int main(int argc, char** argv) {
  // Fonts and printing need a window system's connection, but no window: without a display
  // the offscreen one serves.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  werkbank::platform::SpeakGermanFromTheStart();
  QGuiApplication app(argc, argv);
  werkbank::platform::SpeakGerman(app);
  QTextStream err(stderr);
  StreamDialogs dialogs(err);
  werkbank::platform::SetDialogs(&dialogs);
  QStringList arguments = QGuiApplication::arguments();
  arguments.removeFirst();
  const int code = werkbank::labels::RunLabelTool(arguments, err);
  werkbank::platform::SetDialogs(nullptr);
  return code;
}
