#pragma once

#include <QString>

namespace werkbank::media {

// The viewers' "copy under another name": proposes the remembered target folder
// ("icon_view"/"Save-Pfad", shared by both viewers) with the shown file's name, copies the
// shown file to the name chosen in the save dialog (which asks before replacing a file) and
// remembers that folder. Nothing happens when no file is shown or the dialog is cancelled.
void RunCopyCommand(const QString& shownPath, const QString& filter);

}  // namespace werkbank::media
