// setup: installs the suite from its distribution media into a folder of the user's choice.
#include <QApplication>

#include "platform/core/drive_table.h"
#include "platform/core/german_locale.h"
#include "platform/ui/desktop_identity.h"
#include "setup/form1_window.h"
#include "setup/frm_main_dialog.h"

int main(int argc, char** argv) {
  using namespace werkbank;
  platform::SpeakGermanFromTheStart();
  QApplication app(argc, argv);
  platform::SpeakGerman(app);
  platform::BelongToSuiteDesktopEntry();
  setup::DiskSystem system;
  // The installer runs from the media, where no settings file of the suite lies: the drive
  // letters are the mounted media's alone.
  const platform::DriveTable drives = platform::DriveTable::Current({});
  setup::SetupContext context;
  context.system = &system;
  context.sourceDirectory = setup::MediumFolder();
  context.rootOf = [&drives](QChar letter) { return drives.RootOf(letter); };
  context.initialTarget = platform::DefaultDirectory(QStringLiteral("C:\\Werkbank"));
  // The backdrop first, then the dialog over it; the installer ends with the dialog.
  setup::Form1 backdrop;
  backdrop.show();
  setup::FrmMain dialog(context, &backdrop);
  dialog.exec();
  return 0;
}
