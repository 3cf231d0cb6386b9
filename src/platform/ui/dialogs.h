#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/font_choice.h"

class QPrinter;

namespace werkbank::platform {

// The message box of the old platform: text, title, icon, buttons and default button.
// The numbers are those the old platform used, so the windows can keep its vocabulary.
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  int defaultButton = 1;  // 1, 2 or 3: which of the buttons, from the left
};

// The file open and save dialogs of the old platform.
struct FileDialogRequest {
  QString title;
  QString proposedFile;  // a full path, or a name in the current folder
  QString filter;        // the old form: "description|pattern|description|pattern", e.g. "(*.mid)|*.mid"
  int filterIndex = 1;   // which description is selected, from 1
  bool save = false;     // a save dialog (with an overwrite prompt) instead of an open dialog
};

struct FileDialogResult {
  enum class Outcome { Chosen, Cancelled, Failed };
  Outcome outcome = Outcome::Cancelled;
  QString path;         // the chosen file when Chosen
  int filterIndex = 0;  // which description was selected then, from 1; 0 when not known
};

// Where the user sends a print: the printer as the print dialog left it (its list offers a
// PDF file too, which the printer then writes), or, on a system without any printer, a PDF
// file named in a file dialog instead.
struct PrinterChoice {
  enum class Outcome { Cancelled, Printer, PdfFile };
  Outcome outcome = Outcome::Cancelled;
  QString pdfFile;  // the chosen file when PdfFile
};

// The printer setup: the printers to choose from, each with its papers (the paper's key, as
// QPageSize names it, and the name the user reads), and the printer and paper in use.
struct PrinterSetupRequest {
  struct Paper {
    QString key;
    QString name;
  };
  struct Printer {
    QString name;
    QString description;  // where it stands or what it is; may be empty
    QList<Paper> papers;
    QString defaultPaper;  // the key of the paper the printer takes unless told otherwise
    bool isDefault = false;
  };
  QList<Printer> printers;
  QString printer;
  QString paper;
};

// What the user chose there: a printer of the list and a paper key of its own.
struct PrinterSetupChoice {
  QString printer;
  QString paper;
  bool operator==(const PrinterSetupChoice&) const = default;
};

// Every message and file dialog the user sees goes through here, so tests can read and
// answer them.
class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual MsgResult ShowMessage(const MessageRequest& request) = 0;
  virtual FileDialogResult ChooseFile(const FileDialogRequest& request) = 0;
  virtual void Beep() = 0;
  // The printer setup; nothing when the user cancelled.
  virtual std::optional<PrinterSetupChoice> PrinterSetup(const PrinterSetupRequest& request) = 0;
  // The font and colour dialogs, preset with the given choice; nothing when cancelled. A
  // service that has no such dialog answers as a user who cancels.
  virtual std::optional<FontChoice> ChooseFont(const FontChoice& preset) { return (void)preset, std::nullopt; }
  virtual std::optional<QColor> ChooseColour(const QColor& preset) { return (void)preset, std::nullopt; }
  // The print dialog for the printer, or without any printer the choice of a PDF file, the
  // given one proposed. Every print that lets the user choose its printer asks here.
  virtual PrinterChoice ChoosePrinter(QPrinter& printer, const QString& proposedPdfFile) {
    return (void)printer, (void)proposedPdfFile, PrinterChoice{};
  }
};

// Real message boxes with German button texts, modal to the active window.
class QtDialogService final : public DialogService {
 public:
  MsgResult ShowMessage(const MessageRequest& request) override;
  FileDialogResult ChooseFile(const FileDialogRequest& request) override;
  void Beep() override;
  std::optional<PrinterSetupChoice> PrinterSetup(const PrinterSetupRequest& request) override;
  std::optional<FontChoice> ChooseFont(const FontChoice& preset) override;
  std::optional<QColor> ChooseColour(const QColor& preset) override;
  PrinterChoice ChoosePrinter(QPrinter& printer, const QString& proposedPdfFile) override;
};

// The service in use: the Qt one unless a test has put its own in place.
DialogService& Dialogs();
// Puts a service in place (nullptr restores the Qt one); the caller keeps ownership.
void SetDialogs(DialogService* service);

MsgResult MessageBox(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::None,
                     MsgButtons buttons = MsgButtons::Ok, int defaultButton = 1);

FileDialogResult ChooseFile(const FileDialogRequest& request);
void Beep();

// Tells the user, when `written` is false, that a change could not be stored in the file and
// why; returns `written`. For settings and remembered choices, whose writes report nothing
// else: `TellIfNotWritten(WriteSetting(...), SettingsFilePath(...))`.
bool TellIfNotWritten(bool written, const QString& path);

// "(*.mid)|*.mid|Alle|*.*" as Qt name filters: "(*.mid)", "Alle (*.*)".
QStringList QtNameFilters(const QString& oldFilter);

// The extension of the description's first pattern (from 1) in the old form: "txt" of
// "Text|*.txt;*.asc"; empty for a pattern without one, such as "*".
QString FilterSuffix(const QString& oldFilter, int filterIndex);

// The button results of a button set, left to right.
QList<MsgResult> ButtonsOf(MsgButtons buttons);

// The German caption of a button, with its access key.
QString ButtonText(MsgResult button);

}  // namespace werkbank::platform
