/*
 * Checks where a print goes once the user has chosen, and what is on disk before and after it
 * ends. A test installs a dialog service that answers in the user's place, calls
 * PrintTarget::Choose, draws on the printer it gets and lets the target go out of scope. That last
 * step matters: the finished PDF takes its final name, or the failure is reported, when the target
 * is destroyed, so the results are read after the inner block. The dialogs, the mouse pointer and
 * the program's printer are shared by the whole process.
 */
#include "platform/print/print_target.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/print/printer_setup.h"
#include "platform/ui/mouse_pointer.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"

using namespace werkbank::platform;
using werkbank::testing::ReadPdfText;

namespace {

// A print dialog whose user picks the PDF file of its printer list: it leaves the printer
// writing into the file, as the system's print dialog does.
class PdfFromThePrinterList final : public DialogService {
 public:
  // Installs itself by raw pointer, so it has to live through every call that may open a dialog.
  // The destructor sets null instead of an earlier service, so two services must not overlap.
  explicit PdfFromThePrinterList(QString file) : file_(std::move(file)) { SetDialogs(this); }
  ~PdfFromThePrinterList() override { SetDialogs(nullptr); }
  MsgResult ShowMessage(const MessageRequest& request) override { return shown.push_back(request), MsgResult::Ok; }
  FileDialogResult ChooseFile(const FileDialogRequest&) override { return {}; }
  void Beep() override {}
  std::optional<PrinterSetupChoice> PrinterSetup(const PrinterSetupRequest&) override { return std::nullopt; }
  // The file is named only on the printer, and the returned choice says plain "Printer" with no
  // path. Choose can learn of the PDF file from the printer's own settings alone.
  PrinterChoice ChoosePrinter(QPrinter& printer, const QString&) override {
    pointer = CurrentMousePointer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file_);
    return {PrinterChoice::Outcome::Printer, {}};
  }
  std::vector<MessageRequest> shown;
  // Starts as the hourglass, so a test that expects the normal pointer also fails if the dialog
  // was never opened.
  MousePointer pointer = MousePointer::Hourglass;

 private:
  QString file_;
};

// The painter ends with the function, so the document is finished before the target that owns the
// output is destroyed.
void PrintWord(QPrinter& printer, const QString& word) {
  QPainter painter(&printer);
  painter.drawText(QPointF(200, 200), word);
}

class PrintTargetTest : public ::testing::Test {
 protected:
  // The pointer outlives the test object; without this an hourglass would carry over into the next
  // test.
  void TearDown() override { SetMousePointer(MousePointer::Normal); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(PrintTargetTest, APdfFileFromThePrintersListIsPutInPlaceAndThePrinterGetsItsOutputBack) {
  QPrinter& program = ProgramPrinter();
  // Kept for the end of the test, where the program's printer must be back on this format and file
  // name.
  const QPrinter::OutputFormat format = program.outputFormat();
  const QString file = program.outputFileName();
  const QString pdf = Path(QStringLiteral("brief.pdf"));
  // The temporary QFile closes at the end of the statement and leaves a file of 0 bytes, which the
  // size check further down relies on.
  ASSERT_TRUE(QFile(pdf).open(QIODevice::WriteOnly));  // the file of an earlier print
  PdfFromThePrinterList dialogs(pdf);
  SetMousePointer(MousePointer::Hourglass);
  {
    const auto target = PrintTarget::Choose(QStringLiteral("Brief"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(dialogs.pointer, MousePointer::Normal) << "the user needs the pointer to choose";
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Hourglass);
    EXPECT_EQ(&target->Printer(), &program);
    EXPECT_NE(program.outputFileName(), pdf) << "written beside the file until the print is complete";
    PrintWord(target->Printer(), QStringLiteral("Hallo"));
    // The word is drawn, but the earlier file still has its 0 bytes: it is replaced only when the
    // target goes.
    EXPECT_EQ(QFile(pdf).size(), 0);
  }
  EXPECT_EQ(ReadPdfText(pdf).words.size(), 1);
  // The one name left is the PDF itself, so the file written beside it is gone too.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("brief.pdf")});
  EXPECT_EQ(program.outputFormat(), format);
  EXPECT_EQ(program.outputFileName(), file);
  EXPECT_TRUE(dialogs.shown.empty());
}

// A letter printed after the phone list is a job of its own name, on either way out.
TEST_F(PrintTargetTest, EveryJobCarriesItsOwnDocumentsName) {
  // A name left by an earlier job; if Choose did not set its own, this one would show up below.
  ProgramPrinter().setDocName(QStringLiteral("Telefon-Liste"));
  {
    // Confined to this block because its destructor sets the dialogs to null, which must happen
    // before the next service is made.
    PdfFromThePrinterList fromTheList(Path(QStringLiteral("brief.pdf")));
    const auto target = PrintTarget::Choose(QStringLiteral("Brief an Erna"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Printer().docName(), "Brief an Erna");
  }
  ProgramPrinter().setDocName(QStringLiteral("Telefon-Liste"));
  ScriptedDialogs dialogs;
  dialogs.AnswerPdfFile(Path(QStringLiteral("angebot.pdf")));
  const auto target = PrintTarget::Choose(QStringLiteral("Angebot"));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Printer().docName(), "Angebot");
}

TEST_F(PrintTargetTest, APdfFileInsteadOfAPrinterIsA4PaperAndNamesTheNextFolder) {
  ScriptedDialogs dialogs;
  const QString pdf = Path(QStringLiteral("angebot.pdf"));
  dialogs.AnswerPdfFile(Path(QStringLiteral("angebot")));  // ".pdf" is added
  {
    const auto target = PrintTarget::Choose(QStringLiteral("Angebot"));
    ASSERT_NE(target, nullptr);
    // The file gets a printer of its own, not the program's.
    EXPECT_NE(&target->Printer(), &ProgramPrinter());
    EXPECT_EQ(target->Printer().pageLayout().pageSize().id(), QPageSize::A4);
    PrintWord(target->Printer(), QStringLiteral("Angebot"));
    // Nothing stands under the final name while the target is alive.
    EXPECT_FALSE(QFile::exists(pdf));
  }
  EXPECT_EQ(ReadPdfText(pdf).words.size(), 1);
  ASSERT_EQ(dialogs.PrinterDialogsShown().size(), 1u);
  // Only the ending is compared: the folder of the first proposal is left open.
  EXPECT_TRUE(dialogs.PrinterDialogsShown()[0].endsWith(QStringLiteral("/Angebot.pdf")));

  // Cancelled: nothing to print on, nothing said; the next file is proposed where the last went.
  EXPECT_EQ(PrintTarget::Choose(QStringLiteral("Rechnung")), nullptr);
  ASSERT_EQ(dialogs.PrinterDialogsShown().size(), 2u);
  EXPECT_EQ(dialogs.PrinterDialogsShown()[1], Path(QStringLiteral("Rechnung.pdf")));
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(dialogs.FileDialogsShown().empty()) << "the printer is chosen in one place";
}

TEST_F(PrintTargetTest, APdfFileThatCannotBePutInPlaceIsReportedWithItsCause) {
  ScriptedDialogs dialogs;
  // A folder where the file would go: the finished print cannot replace it.
  const QString pdf = Path(QStringLiteral("ordner.pdf"));
  ASSERT_TRUE(QDir().mkdir(pdf));
  dialogs.AnswerPdfFile(pdf);
  {
    const auto target = PrintTarget::Choose(QStringLiteral("Brief"));
    ASSERT_NE(target, nullptr);
    PrintWord(target->Printer(), QStringLiteral("Hallo"));
  }
  // Reported by the end of the block above, since the replacing is tried only when the target is
  // destroyed.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_TRUE(
      dialogs.Shown()[0].text.startsWith(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n").arg(pdf)))
      << qPrintable(dialogs.Shown()[0].text);
  EXPECT_EQ(dialogs.Shown()[0].title, QStringLiteral("Drucken"));
  EXPECT_TRUE(QFileInfo(pdf).isDir());
  // The list takes in files only, so the folder does not count and any leftover of the print
  // would.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{}) << "nothing left beside it";
}
