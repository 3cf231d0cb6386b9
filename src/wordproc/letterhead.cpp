#include "wordproc/letterhead.h"

#include "launcher/event_sound.h"
#include "platform/dialogs.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"

namespace werkbank::wordproc {

bool FillLetterhead(TextEditor& letterhead, const LetterAddress& address) {
  const std::optional<QString> path = ExistingAppFile(QString::fromLatin1(kLetterheadFile));
  if (!path) {
    launcher::PlayEventSound(QStringLiteral("message"));
    platform::MessageBox(QStringLiteral("Die Datei\rBRIEFKOP.DRU wurde nicht gefunden"),
                         QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
    return false;
  }
  // A letterhead that cannot be read has been reported by the editor; an empty one would
  // print a letter without sender and address.
  if (!letterhead.LoadDocument(*path, 0)) return false;
  for (const auto& [number, text] : LetterheadValues(address, TodayText())) letterhead.SetFieldText(text, number);
  return true;
}

}  // namespace werkbank::wordproc
