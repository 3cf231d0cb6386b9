// setup: installs the suite from its distribution media into a folder of the user's choice.
#include <QApplication>
#include <QDir>

#include "platform/app_directory.h"
#include "setup/form1_window.h"
#include "setup/frm_main_dialog.h"

int main(int argc, char** argv) {
  using namespace werkbank;
  QApplication app(argc, argv);
  setup::DiskSystem system;
  setup::SetupContext context;
  context.system = &system;
  context.sourceDirectory = platform::AppDirectory();
  context.rootOf = [](QChar letter) -> std::optional<QString> {
    if (letter == u'C') return QStringLiteral("/");
    return std::nullopt;
  };
  context.initialTarget = QDir::homePath() + QStringLiteral("/Werkbank");
  // The backdrop first, then the dialog over it; the installer ends with the dialog.
  setup::Form1 backdrop;
  backdrop.show();
  setup::FrmMain dialog(context, &backdrop);
  dialog.exec();
  return 0;
}
