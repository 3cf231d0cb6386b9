/*
 * Turns a command line into printed label sheets. The arguments become one set of options, the
 * document is read and must yield a printable sheet, and the label contents come from address
 * cards or sample values. Only then does the run start, towards a PDF file or the printer. A step
 * that fails writes its message, returns its exit code and leaves the later steps undone, so a
 * wrong argument or an empty card selection is noticed before a print job exists.
 */
#include "labels/label_tool.h"

#include <QDir>
#include <QFileInfo>

#include "addressbook/card_store.h"
#include "labels/card_selection.h"
#include "labels/label_printer.h"
#include "labels/label_store.h"
#include "platform/core/app_directory.h"
#include "platform/core/regular_file.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_setup.h"
#include "settings/printer_settings.h"

namespace werkbank::labels {
namespace {

constexpr int kPrinted = 0;
constexpr int kPrintFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kMostSheets = 99;

const QString kUsage = QStringLiteral(
    "Aufruf: werkbank-etiketten DOKUMENT.lbl [--pdf AUSGABE.pdf] [--blaetter N] [--ab N]\n"
    "                           [--karten [ADRESSEN.DAT]] [--auswahl TEXT]\n");

// The defaults describe the plainest call: one test sheet, from the first label, on the printer.
// An empty pdf means the printer, an empty cardFile the default card file. startAt counts from 1
// and is reduced by one when it is handed to the print run.
struct Options {
  QString document;
  QString pdf;
  int sheets = 1;
  int startAt = 1;
  bool cards = false;
  QString cardFile;
  QString containing;
};

// Tells what went wrong and gives the exit code for it.
class Failure {
 public:
  explicit Failure(QTextStream& err) : err_(err) {}
  // Returning the code lets a caller report and leave in one statement. Without an explicit code
  // the failure counts as a wrong call and the usage text follows the message.
  int operator()(const QString& text, int code = kBadArguments) {
    err_ << "werkbank-etiketten: " << text << '\n';
    if (code == kBadArguments) err_ << kUsage;
    err_.flush();
    return code;
  }

 private:
  QTextStream& err_;
};

// Both bounds are included. toInt also refuses empty text, trailing letters and numbers too large
// for an int, so "12x" gives nothing rather than 12.
std::optional<int> Number(const QString& text, int lowest, int highest) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < lowest || value > highest) return std::nullopt;
  return value;
}

// Nothing, or what is wrong with the arguments.
std::optional<QString> Parse(const QStringList& arguments, Options& options) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == QLatin1String("--pdf") || argument == QLatin1String("--auswahl") ||
        argument == QLatin1String("--blaetter") || argument == QLatin1String("--ab")) {
      if (!hasValue) return QStringLiteral("Zu %1 fehlt der Wert.").arg(argument);
      // Moving the index on here keeps the value from being read as an argument of its own in the
      // next round.
      const QString value = arguments[++i];
      if (argument == QLatin1String("--pdf")) {
        options.pdf = value;
      } else if (argument == QLatin1String("--auswahl")) {
        options.containing = value;
      } else if (argument == QLatin1String("--blaetter")) {
        const auto sheets = Number(value, 1, kMostSheets);
        if (!sheets) return QStringLiteral("--blaetter braucht eine Zahl von 1 bis %1.").arg(kMostSheets);
        options.sheets = *sheets;
      } else {
        // This is only a rough upper bound: how many labels a sheet really has is known once the
        // document is read, and RunLabelTool checks against that.
        const auto start = Number(value, 1, 10000);
        if (!start) return QStringLiteral("--ab braucht die Nummer eines Etiketts ab 1.");
        options.startAt = *start;
      }
    } else if (argument == QLatin1String("--karten")) {
      // With "--karten Post.lbl" the name is left for the next round and becomes the document;
      // with "--karten privat.dat" it is taken here as the card file.
      options.cards = true;
      // The card file is optional: what follows is it unless it is an option or a document.
      if (hasValue && !arguments[i + 1].startsWith(QLatin1String("--")) &&
          !arguments[i + 1].endsWith(QLatin1String(".lbl"), Qt::CaseInsensitive))
        options.cardFile = arguments[++i];
    } else if (argument.startsWith(QLatin1String("--"))) {
      return QStringLiteral("Unbekannte Angabe %1.").arg(argument);
    } else if (options.document.isEmpty()) {
      options.document = argument;
    } else {
      return QStringLiteral("Nur ein Dokument kann gedruckt werden, nicht auch %1.").arg(argument);
    }
  }
  if (options.document.isEmpty()) return QStringLiteral("Kein Etiketten-Dokument angegeben.");
  // A selection makes sense only for cards, so it switches them on. This must come before the next
  // check, so that "--auswahl Berlin --blaetter 2" is refused as well.
  if (!options.containing.isEmpty() && !options.cards) options.cards = true;
  if (options.cards && options.sheets != 1) return QStringLiteral("--blaetter und --karten schließen sich aus.");
  return std::nullopt;
}

// Prints nothing to the user's screen: messages of the print job go to the error stream.
class QuietObserver final : public LabelRunObserver {
 public:
  explicit QuietObserver(QTextStream& err) : err_(err) {}
  void PictureNotDrawn(const QString&, const QString& message) override {
    // Line breaks become spaces so that each message stays on one line of the error stream.
    err_ << "werkbank-etiketten: " << QString(message).replace(u'\n', u' ') << '\n';
    err_.flush();
  }
  void CodeNotDrawn(const QString& why) override {
    err_ << "werkbank-etiketten: " << why << '\n';
    err_.flush();
  }

 private:
  QTextStream& err_;
};

}  // namespace

int RunLabelTool(const QStringList& arguments, QTextStream& err) {
  Failure fail(err);
  Options options;
  if (const auto problem = Parse(arguments, options)) return fail(*problem);

  // A document that cannot be read is a failed print, not a wrong call.
  const platform::WholeFile document = ReadLabelFile(options.document);
  if (document.error != 0)
    return fail(QStringLiteral("Das Dokument %1 kann nicht gelesen werden: %2")
                    .arg(options.document, platform::ReadErrorText(document.error, options.document)),
                kPrintFailed);
  const std::optional<LabelDocument> design = PrintableDocument(document.content);
  if (!design)
    return fail(QStringLiteral("Das Dokument %1 beschreibt keinen Etikettenbogen.").arg(options.document),
                kPrintFailed);
  const int perSheet = design->stock.LabelsPerSheet();
  // With 3 columns and 8 rows a sheet has 24 labels, so "--ab 24" still prints one and "--ab 25"
  // is refused. The check also keeps the size of the test sheet's list below from reaching zero or
  // less.
  if (options.startAt > perSheet) return fail(QStringLiteral("Ein Bogen hat nur %1 Etiketten.").arg(perSheet));

  // One entry per label to print. For a test sheet of 24 labels with "--ab 5" that is 24 - 4 = 20
  // entries, for the places 5 to 24.
  QList<AddressFieldValues> labels;
  if (options.cards) {
    const QString cardFile = options.cardFile.isEmpty() ? addressbook::CardStore::DefaultPath() : options.cardFile;
    int error = 0;
    const auto cards = CardsForLabels(cardFile, options.containing, error);
    if (!cards)
      return fail(QStringLiteral("Die Adressen-Kartei %1 kann nicht gelesen werden: %2")
                      .arg(QDir::toNativeSeparators(cardFile), platform::ReadErrorText(error, cardFile)),
                  kPrintFailed);
    // An empty list means that the file was read but no card matched, unlike the missing result
    // above. Leaving here avoids starting a job without labels.
    if (cards->isEmpty()) return fail(QStringLiteral("Keine Karte passt; es wurde nichts gedruckt."), kPrintFailed);
    for (const addressbook::AddressCard& card : *cards) labels.append(CardFieldValues(card));
  } else {
    // The test sheet: every label shows the names of its fields, from the chosen label on.
    labels = QList<AddressFieldValues>(perSheet - (options.startAt - 1), SampleFieldValues());
  }

  // Lives until the function returns, and so spans all copies on either output.
  LabelRunGuard guard;
  QuietObserver observer(err);
  // Only the last extension is dropped: "Post.Mai.lbl" names the job "Post.Mai".
  const QString name = QFileInfo(options.document).completeBaseName();
  const QString failed = QStringLiteral("Der Druck ist fehlgeschlagen.");
  if (!options.pdf.isEmpty()) {
    // Into a file, the sheets become the pages of one document.
    const auto job = platform::PrintJob::StartPdf(options.pdf, name);
    if (!job) return fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(options.pdf), kPrintFailed);
    for (int copy = 0; copy < options.sheets; ++copy) {
      // The first copy uses the page the job starts with, so "--blaetter 3" asks for a new page
      // twice.
      if (copy > 0 && !job->NewPage()) return fail(failed, kPrintFailed);
      if (PrintLabelRun(*job, *design, labels, options.startAt - 1, observer) != RunResult::Printed)
        return fail(failed, kPrintFailed);
    }
    // The pages alone are not a success: the exit code is 0 only if the job also ends without an
    // error.
    return job->EndDoc() ? kPrinted : fail(failed, kPrintFailed);
  }
  // Reached only without --pdf, so printing to a file needs no printer. The default exit code
  // applies, which adds the usage text that shows --pdf.
  if (!platform::HasPrinter())
    return fail(QStringLiteral("Es ist kein Drucker eingerichtet; mit --pdf DATEI wird in eine Datei gedruckt."));
  // The printer chosen in the printer setup of werkbank, as the designer prints on it; the
  // choice is only read here.
  platform::SetPrinterMemory({[] {
                                const RememberedPrinter remembered = ReadRememberedPrinter();
                                return platform::PrinterSetupChoice{remembered.name, remembered.paper};
                              },
                              {}});
  // On a printer, copies are separate jobs, as from the designer.
  for (int copy = 0; copy < options.sheets; ++copy) {
    const auto job = platform::PrintJob::Start(name);
    if (!job) return fail(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden."), kPrintFailed);
    // EndDoc is called only after a run that printed. A failure returns at once, so copies whose
    // jobs have already ended are not taken back and no further copy starts.
    if (PrintLabelRun(*job, *design, labels, options.startAt - 1, observer) != RunResult::Printed || !job->EndDoc())
      return fail(failed, kPrintFailed);
  }
  return kPrinted;
}

}  // namespace werkbank::labels
