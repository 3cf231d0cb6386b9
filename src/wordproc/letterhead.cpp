#include "wordproc/letterhead.h"

#include <QPrinter>

#include "launcher/event_sound.h"
#include "platform/dialogs.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"

namespace werkbank::wordproc {

namespace {

void NotFound(const QString& fileName) {
  launcher::PlayEventSound(QStringLiteral("message"));
  platform::MessageBox(QStringLiteral("Die Datei\r%1 wurde nicht gefunden").arg(fileName.toUpper()),
                       QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
}

}  // namespace

bool FillLetterhead(TextEditor& letterhead, const LetterAddress& address) {
  const std::optional<QString> path = ExistingAppFile(QString::fromLatin1(kLetterheadFile));
  if (!path) {
    NotFound(QString::fromLatin1(kLetterheadFile));
    return false;
  }
  // A letterhead that cannot be read has been reported by the editor; an empty one would
  // print a letter without sender and address.
  if (!letterhead.LoadDocument(*path, 0)) return false;
  for (const auto& [number, text] : LetterheadValues(address, TodayText())) letterhead.SetFieldText(text, number);
  return true;
}

void PrintWithLetterhead(TextEditor& letter, const TextEditor& letterhead, QPrinter& printer) {
  QList<PageLayer> layers = {{&letterhead.Document(), letterhead.Page()}};
  TextDocument pictures;
  const std::optional<QString> path = ExistingAppFile(QString::fromLatin1(kPicturesFile));
  if (!path) {
    NotFound(QString::fromLatin1(kPicturesFile));
  } else {
    const LoadedDocument loaded = LoadTextDocument(*path, pictures);
    // Pictures that cannot be read are reported; the letter still goes out on its letterhead.
    if (loaded.ok)
      layers.append({&pictures, loaded.page});
    else
      platform::MessageBox(loaded.error, QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
  }
  letter.PrintOn(printer, layers);
}

}  // namespace werkbank::wordproc
