/*
 * Copies the shown file to a name chosen in a save dialog and stores the target folder for the
 * next copy, reporting a failure with a sound and a message.
 */
#include "media/copy_command.h"

#include <QFileInfo>

#include "launcher/event_sound.h"
#include "media/picture_file.h"
#include "platform/core/app_directory.h"
#include "platform/ui/dialogs.h"
#include "settings/settings_store.h"

namespace werkbank::media {

void RunCopyCommand(const QString& shownPath, const QString& filter) {
  // A path label holding only spaces counts as empty, so no dialog opens.
  const QString shown = shownPath.trimmed();
  if (shown.isEmpty()) return;
  const QString section = QStringLiteral("icon_view");
  const QString key = QStringLiteral("Save-Pfad");
  const QString savePath = ReadSetting(kWerkbankSettings, section, key, platform::AppDirectory());
  platform::FileDialogRequest request;
  request.title = QStringLiteral("Datei speichern");
  request.proposedFile = ProposedCopyName(savePath, shown);
  request.filter = filter;
  request.filterIndex = 1;
  request.save = true;
  const platform::FileDialogResult chosen = platform::ChooseFile(request);
  if (chosen.outcome == platform::FileDialogResult::Outcome::Cancelled || chosen.path.isEmpty()) return;
  // The order matters: when the dialog itself failed, `CopyFile` is not called, and both failures
  // share one message.
  if (chosen.outcome == platform::FileDialogResult::Outcome::Failed || !CopyFile(shown, chosen.path)) {
    launcher::PlayEventSound(QStringLiteral("message"));
    platform::MessageBox(QStringLiteral("Fehler beim Speichern der Datei"), QStringLiteral("Werkbank"),
                         platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    return;
  }
  // Reached only after a successful copy, so a cancelled or failed one leaves the remembered
  // folder unchanged.
  if (QFileInfo::exists(chosen.path)) RememberSetting(kWerkbankSettings, section, key, SavePathAfterCopy(chosen.path));
}

}  // namespace werkbank::media
