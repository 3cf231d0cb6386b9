/*
 * Gets the letterhead and its pictures from their files and prints letters on them. A
 * SerialLetterRun loads both in its constructor; Print then gathers letter, letterhead and
 * pictures for PrintSerialLetters, and PrintOne is Print with a single address. Callers check
 * Ready() before either.
 */
#include "wordproc/letterhead.h"

#include <QPrinter>

#include "launcher/event_sound.h"
#include "platform/ui/dialogs.h"
#include "wordproc/text_document_store.h"

namespace werkbank::wordproc {

namespace {

void NotFound(const QString& fileName) {
  launcher::PlayEventSound(QStringLiteral("message"));
  platform::MessageBox(QStringLiteral("Die Datei\r%1 wurde nicht gefunden").arg(fileName.toUpper()),
                       QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
}

}  // namespace

bool LoadLetterhead(TextEditor& letterhead) {
  const std::optional<QString> path = ExistingAppFile(QString::fromLatin1(kLetterheadFile));
  if (!path) {
    NotFound(QString::fromLatin1(kLetterheadFile));
    return false;
  }
  // A letterhead that cannot be read has been reported by the editor; an empty one would
  // print a letter without sender and address.
  return letterhead.LoadDocument(*path);
}

std::optional<PageFormat> LoadLetterheadPictures(TextDocument& pictures) {
  const std::optional<QString> path = ExistingAppFile(QString::fromLatin1(kPicturesFile));
  if (!path) {
    NotFound(QString::fromLatin1(kPicturesFile));
    return std::nullopt;
  }
  // Unlike the editor's LoadDocument, this loader hands its error back, so the message is shown
  // here.
  const LoadedDocument loaded = LoadTextDocument(*path, pictures);
  if (loaded.ok) return loaded.page;
  platform::MessageBox(loaded.error, QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
  return std::nullopt;
}

SerialLetterRun::SerialLetterRun(const TextEditor& letter) : letter_(letter) {
  ready_ = LoadLetterhead(letterhead_);
  // With no letterhead the pictures are not looked for, which spares the user a second message.
  if (ready_) picturesPage_ = LoadLetterheadPictures(pictures_);
}

SerialOutcome SerialLetterRun::Print(const QList<LetterAddress>& addresses, QPrinter& printer,
                                     const SerialProgress& progress) {
  SerialLetter parts;
  // `parts` holds pointers to the documents of the editors and of this run, so these must stay
  // alive until printing is over.
  parts.letter = &letter_.Document();
  parts.letterPage = letter_.Page();
  parts.letterhead = &letterhead_.Document();
  parts.letterheadPage = letterhead_.Page();
  if (picturesPage_) {
    parts.pictures = &pictures_;
    parts.picturesPage = *picturesPage_;
  }
  parts.twoSided = printer.duplex() != QPrinter::DuplexNone;
  // A named local, so that it lives until the printing has returned.
  const WholePaper paper(printer);
  return PrintSerialLetters(parts, addresses, TodayText(), printer, progress);
}

bool SerialLetterRun::PrintOne(const LetterAddress& address, QPrinter& printer) {
  // No progress function is passed, so a refusal is the one outcome looked at here.
  if (!Print({address}, printer).refused) return true;
  TellPrinterRefused();
  return false;
}

}  // namespace werkbank::wordproc
