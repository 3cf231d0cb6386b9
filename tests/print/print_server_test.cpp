/*
 * Sends the program's prints through one CUPS server, which a global environment starts before the
 * tests and deletes after them. A print goes from scripted dialog answers through a PrintJob, a
 * window's command or the command line tool into a queue; a test then waits for the job to end and
 * reads words and page sizes from its PDF. Earlier jobs stay in the server's list, so the fixtures
 * note the job count first and look only beyond it. Queues, the program's printer and its memory
 * are shared, so a test that changes one has to put it back.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextCursor>
#include <cmath>

#include "addressbook/adress_window.h"
#include "addressbook/card_file_fixture.h"
#include "addressbook/suchform_dialog.h"
#include "labels/eti_form_window.h"
#include "labels/etiketten_dialog.h"
#include "labels/label_print_commands.h"
#include "labels/label_store.h"
#include "launcher/haupt_window.h"
#include "launcher/program_state.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_seam.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/printer_setup_dialog.h"
#include "settings/printer_settings.h"
#include "settings/settings_store.h"
#include "support/cups_server.h"
#include "support/label_fixtures.h"
#include "support/media_doubles.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"
#include "wordproc/letter_printing.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_document_format.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"
#include "wordproc/word_processor_state.h"

using namespace werkbank;
using namespace werkbank::testing;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::testing::WhenModalShows;

// The launcher's pictures live in its library's resources.
static void InitArtwork() { Q_INIT_RESOURCE(artwork); }

namespace {

// One print server for every test here, up before Qt first looks for printers.
CupsServer* cups = nullptr;

// Only creates the server; whether it really runs is asked by the fixtures, which skip their tests
// if it does not.
class CupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    cups = new CupsServer;
    // These tests are about the real printer's path.
    platform::SetPrinterPresence(platform::PrinterPresence::AskTheSystem);
  }
  void TearDown() override {
    delete cups;
    // Cleared so that nothing reaches the deleted server through the global pointer.
    cups = nullptr;
  }
};
// The initializer registers the environment ahead of the test run. gtest takes ownership of the
// object, so it is not deleted here.
const auto* const kCupsEnvironment = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

// Handed to WaitForEndedJobs as the work to do while waiting, so Qt events go on being handled in
// slices of at most 20 ms.
void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

class PrintServer : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from this function at once, so the job count is not read without a server,
  // and gtest then leaves out the test body.
  void SetUp() override {
    if (!cups->Running()) GTEST_SKIP() << "no print server: " << qPrintable(cups->Error());
    jobsBefore_ = int(cups->Jobs().size());
  }
  // The jobs this test sent, once they have ended.
  QList<CupsServer::Job> EndedJobs(int count) const {
    // Waits for the total, then cuts off the older jobs: with 3 jobs before and a count of 1 it
    // waits for 4 and returns the list from index 3. The list can have another length than asked
    // for, so callers check its size before they index it.
    return cups->WaitForEndedJobs(jobsBefore_ + count, Pump).mid(jobsBefore_);
  }
  // The text of a job's PDF, which has to be there.
  static PdfText OutputOf(const CupsServer::Job& job) {
    const QString pdf = cups->OutputOf(job);
    // The server's log goes into the message, as a job without output cannot be explained from the
    // test alone.
    EXPECT_FALSE(pdf.isEmpty()) << "no output of job " << job.id << ": " << cups->Log().toStdString();
    PdfText text = ReadPdfText(pdf);
    EXPECT_TRUE(text.read) << text.error.toStdString();
    return text;
  }

  platform::ScriptedDialogs dialogs_;
  TempAppDir app_;
  // Index of the first job that belongs to the test. A test that prints in several rounds sets it
  // again before the round it wants to look at.
  int jobsBefore_ = 0;
};

// Every test starts on the default printer and its own paper, without a remembered choice.
class PrinterChoice : public PrintServer {
 protected:
  void SetUp() override {
    PrintServer::SetUp();
    // The skip in the base class returns only from the base's SetUp, so it has to be asked for
    // here before a queue is added.
    if (IsSkipped()) return;
    // The second queue has Letter as its paper, so a page from it can be told from the default
    // printer's A4 by its size.
    ASSERT_TRUE(cups->AddQueue(QStringLiteral("Buero-Letter"), QStringLiteral("Letter")));
  }
  // Also runs after a skipped SetUp, hence the question whether the server is up. The program's
  // printer goes back to the default before the queue it may be set to is removed.
  void TearDown() override {
    platform::SetPrinterMemory({});
    if (cups->Running()) {
      platform::UsePrinter({CupsServer::DefaultQueue(), QStringLiteral("A4")});
      cups->RemoveQueue(QStringLiteral("Buero-Letter"));
    }
  }
  // "fehlt" comes back when the key is not there, so a test can tell that nothing was written.
  static QString Ini(const char* key) { return ReadSetting(kWerkbankSettings, "Drucker", key, "fehlt"); }
  // Every call acts as a program start: RestoreFromSettings reads the remembered printer and makes
  // it the program's. The launcher uses player_, so it must not outlive the fixture.
  std::unique_ptr<launcher::Haupt> Launcher() {
    InitArtwork();
    auto haupt = std::make_unique<launcher::Haupt>(player_);
    haupt->RestoreFromSettings();
    return haupt;
  }
  platform::FakeMusicPlayer player_;
};

TEST_F(PrintServer, AJobReachesTheDefaultPrinterUnderItsOwnName) {
  EXPECT_EQ(QPrinterInfo::defaultPrinterName(), CupsServer::DefaultQueue());
  {
    auto job = platform::PrintJob::Start(QStringLiteral("Probe"));
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(job->IntoFile());
    // Positions count 1440 to the inch and PDF points 72, so (1440, 2880) is 1 by 2 inches and the
    // word is expected at 72 and 144 points.
    job->MoveTo(1440, 2880);
    job->Print(QStringLiteral("Hallo"));
    // True means that the printer took the job; the cases further down get false from the same
    // call.
    EXPECT_TRUE(job->EndDoc());
  }
  const auto jobs = EndedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].state, "completed");
  EXPECT_EQ(jobs[0].name, "Probe");
  const PdfText text = OutputOf(jobs[0]);
  const PdfWord hallo = OnlyWord(text, 1, "Hallo");
  EXPECT_NEAR(hallo.xMin, 72, 0.5);
  // Four points of play downwards against half a point across, since the top found for a word
  // depends on the font's ascent and not only on where it was printed.
  EXPECT_NEAR(hallo.yMin, 144, 4);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// ---------------------------------------------------------------------------------------
// A printer that goes away or stops while the program prints

// What the user was told, one message each.
QStringList Told(const platform::ScriptedDialogs& dialogs) {
  // Title and text become one entry each, so comparing the list also checks how many messages
  // there were and in which order.
  QStringList texts;
  for (const platform::MessageRequest& message : dialogs.Shown()) texts << message.title + ": " + message.text;
  return texts;
}

TEST_F(PrintServer, AStoppedPrinterKeepsTheJobAndSaysSo) {
  ASSERT_TRUE(cups->StopQueue(CupsServer::DefaultQueue()));
  // Restarts the queue even if an assertion leaves the test early; otherwise the later tests would
  // print to a stopped printer.
  auto startAgain = qScopeGuard([] { cups->StartQueue(CupsServer::DefaultQueue()); });
  {
    auto job = platform::PrintJob::Start(QStringLiteral("Angehalten"));
    ASSERT_NE(job, nullptr);
    job->Print(QStringLiteral("Wartet"));
    // False although the job is not lost: it tells the caller that nothing has been printed yet.
    EXPECT_FALSE(job->EndDoc());
  }
  EXPECT_EQ(Told(dialogs_),
            QStringList{"Drucken: Der Drucker „Werkbank-PDF“ ist angehalten.\n"
                        "Der Druckauftrag wartet in der Warteschlange, bis der Drucker wieder druckt."});
  // Read directly and not through EndedJobs, because a job on a stopped queue does not end and the
  // wait would be in vain.
  QList<CupsServer::Job> jobs = cups->Jobs().mid(jobsBefore_);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].state, "pending");
  // Started again, the printer prints it.
  startAgain.dismiss();
  // The guard has been dismissed because the restart is now a step of the test, with its result
  // checked.
  ASSERT_TRUE(cups->StartQueue(CupsServer::DefaultQueue()));
  jobs = EndedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].state, "completed");
  EXPECT_EQ(OutputOf(jobs[0]).Find(1, "Wartet").size(), 1);
}

TEST_F(PrintServer, APrintServerThatEndsDuringTheJobIsReported) {
  auto job = platform::PrintJob::Start(QStringLiteral("Verloren"));
  ASSERT_NE(job, nullptr);
  job->Print(QStringLiteral("Weg"));
  // The server goes between drawing and EndDoc, so Start and Print succeed and only the handing
  // over can fail.
  cups->Stop();
  const bool ended = job->EndDoc();
  // The server is brought back before the result is judged, so the checks that follow and the
  // later tests have one again.
  ASSERT_TRUE(cups->Restart()) << cups->Error().toStdString();
  EXPECT_FALSE(ended);
  EXPECT_EQ(Told(dialogs_),
            QStringList{"Drucken: Der Drucker „Werkbank-PDF“ hat den Druckauftrag nicht angenommen.\n"
                        "Bitte prüfen Sie, ob der Drucker eingeschaltet und eingerichtet ist, und drucken Sie noch "
                        "einmal."});
  // The next print does not fail for it.
  dialogs_.Clear();
  // Counted anew after the restart, so the test does not depend on which older jobs the server
  // still lists.
  jobsBefore_ = int(cups->Jobs().size());
  auto next = platform::PrintJob::Start(QStringLiteral("Wieder da"));
  ASSERT_NE(next, nullptr);
  next->Print(QStringLiteral("Da"));
  EXPECT_TRUE(next->EndDoc());
  EXPECT_TRUE(dialogs_.Shown().empty());
  const auto jobs = EndedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].name, "Wieder da");
}

TEST_F(PrintServer, APrinterRemovedDuringTheJobIsReported) {
  ASSERT_TRUE(cups->AddQueue(QStringLiteral("Fluechtig")));
  QPrinter& printer = platform::ProgramPrinter();
  printer.setPrinterName(QStringLiteral("Fluechtig"));
  // Declared before the job, so it runs after the job is destroyed: the printer's name does not
  // change under a job that still uses it.
  const auto back = qScopeGuard([&] { printer.setPrinterName(CupsServer::DefaultQueue()); });
  auto job = platform::PrintJob::Start(QStringLiteral("Entfernt"));
  ASSERT_NE(job, nullptr);
  job->Print(QStringLiteral("Weg"));
  // The queue existed when the job started; its removal shows only when the job is handed over.
  ASSERT_TRUE(cups->RemoveQueue(QStringLiteral("Fluechtig")));
  EXPECT_FALSE(job->EndDoc());
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_TRUE(
      dialogs_.Shown()[0].text.startsWith("Der Drucker „Fluechtig“ hat den Druckauftrag nicht "
                                          "angenommen."))
      << dialogs_.Shown()[0].text.toStdString();
}

// ---------------------------------------------------------------------------------------
// The printer setup

TEST_F(PrinterChoice, TheSetupListsThePrintersWithTheirPapers) {
  // Shown without exec(), so the test goes on in the same function, sends the keys itself and
  // reads result() afterwards.
  platform::PrinterSetupDialog dialog(platform::PrinterSetupNow());
  dialog.show();
  auto* list = dialog.findChild<QListWidget*>("Druckerliste");
  auto* papers = dialog.findChild<QComboBox*>("Papier");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(papers, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Drucker-Einstellung");
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  // The default printer is marked in the visible text only; the dialog's choice at the end carries
  // the bare queue name.
  EXPECT_EQ(names, (QStringList{"Buero-Letter", "Werkbank-PDF  (Standarddrucker)"}));
  // It opens on the printer and paper in use.
  EXPECT_EQ(list->currentRow(), 1);
  // The item data holds the paper's key, which is what the choice is made of, whatever the visible
  // text says.
  EXPECT_EQ(papers->currentData().toString(), "A4");
  EXPECT_GT(papers->count(), 5);
  // Another printer keeps the paper where it has it; the arrow keys and Enter choose.
  QTest::keyClick(list, Qt::Key_Up);
  // The arrow went from row 1 to row 0, the queue set up with Letter, and the A4 chosen before is
  // still selected because that printer has it as well.
  EXPECT_EQ(papers->currentData().toString(), "A4");
  papers->setCurrentIndex(papers->findData("Letter"));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Choice(), (platform::PrinterSetupChoice{"Buero-Letter", "Letter"}));
}

TEST_F(PrinterChoice, TheChoiceIsTheProgramsPrinterAndSurvivesARestart) {
  {
    auto haupt = Launcher();
    // The answer has to be waiting before the action is triggered, since the setup is asked for
    // within trigger().
    dialogs_.AnswerPrinterSetup({QStringLiteral("Buero-Letter"), QStringLiteral("Letter")});
    haupt->findChild<QAction*>("mnu_drucker")->trigger();
    ASSERT_EQ(dialogs_.PrinterSetupsShown().size(), 1u);
    // The setup was opened with the printer then in use, not with the one about to be chosen.
    EXPECT_EQ(dialogs_.PrinterSetupsShown()[0].printer, CupsServer::DefaultQueue());
    EXPECT_EQ(Ini("Name"), "Buero-Letter");
    EXPECT_EQ(Ini("Papier"), "Letter");
  }
  EXPECT_EQ(platform::ProgramPrinter().printerName(), "Buero-Letter");
  // Another run: the program's printer starts on the system's default, until the launcher
  // has read the choice.
  platform::SetPrinterMemory({});
  // With the memory emptied and the printer reset, only the settings file can bring the choice
  // back, as in a new process.
  platform::UsePrinter({CupsServer::DefaultQueue(), QStringLiteral("A4")});
  auto haupt = Launcher();
  EXPECT_EQ(platform::ProgramPrinter().printerName(), "Buero-Letter");
  // The paper has to return along with the printer: UsePrinter had just set A4.
  EXPECT_EQ(platform::ProgramPrinter().pageLayout().pageSize().key(), "Letter");
  {
    auto job = platform::PrintJob::Start(QStringLiteral("Auf Letter"));
    ASSERT_NE(job, nullptr);
    job->MoveTo(1440, 1440);
    // No EndDoc follows: the end of the block destroys the job, and that has to send it as well.
    job->Print(QStringLiteral("Amerikanisch"));
  }
  const auto jobs = EndedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].state, "completed");
  const PdfText text = OutputOf(jobs[0]);
  ASSERT_EQ(text.pages.size(), 1);
  // Letter is 8.5 by 11 inches, 612 by 792 points at 72 to the inch; A4 would give about 595 by
  // 842.
  EXPECT_NEAR(text.pages[0].width(), 612, 1);
  EXPECT_NEAR(text.pages[0].height(), 792, 1);
  EXPECT_NEAR(OnlyWord(text, 1, "Amerikanisch").xMin, 72, 0.5);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(PrinterChoice, ARememberedPrinterThatIsGoneGivesWayToTheDefault) {
  // Written before the launcher exists, as an earlier run would have left it. No queue of this
  // name has been added yet.
  ASSERT_TRUE(WriteSetting(kWerkbankSettings, "Drucker", "Name", "Alter-Drucker"));
  ASSERT_TRUE(WriteSetting(kWerkbankSettings, "Drucker", "Papier", "A5"));
  auto haupt = Launcher();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].title, "Drucker-Einstellung");
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "Den zuletzt gewählten Drucker „Alter-Drucker“ gibt es nicht mehr.\n"
            "Gedruckt wird auf dem Standarddrucker „Werkbank-PDF“.");
  EXPECT_EQ(platform::ProgramPrinter().printerName(), CupsServer::DefaultQueue());
  // Said once a run; the choice is kept for when the printer is back.
  EXPECT_EQ(ReadSetting(kWerkbankSettings, "Drucker", "Name", "fehlt"), "Alter-Drucker");
  dialogs_.Clear();
  // The printer memory is not emptied here, so this launcher belongs to the same run and must not
  // repeat the message.
  auto again = Launcher();
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(platform::ProgramPrinter().printerName(), CupsServer::DefaultQueue());
  // Once a queue of the remembered name exists, the next launcher takes it without a new choice,
  // which works only because the fallback did not overwrite the setting.
  ASSERT_TRUE(cups->AddQueue(QStringLiteral("Alter-Drucker")));
  auto back = Launcher();
  EXPECT_EQ(platform::ProgramPrinter().printerName(), "Alter-Drucker");
  EXPECT_TRUE(dialogs_.Shown().empty());
  // TearDown removes only Buero-Letter, so this queue has to go here.
  cups->RemoveQueue(QStringLiteral("Alter-Drucker"));
}

TEST_F(PrinterChoice, APrinterGoneWhileTheSetupWasOpenChangesNothing) {
  auto haupt = Launcher();
  // No queue is called "Weg", so the answer names a printer that is missing by the time the choice
  // is applied.
  dialogs_.AnswerPrinterSetup({QStringLiteral("Weg"), QStringLiteral("A4")});
  haupt->findChild<QAction*>("mnu_drucker")->trigger();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "Den Drucker \u201EWeg\u201C gibt es nicht mehr.\nBitte wählen Sie einen anderen Drucker.");
  EXPECT_EQ(platform::ProgramPrinter().printerName(), CupsServer::DefaultQueue());
  // The choice was refused before it was stored, so the next start does not look for a missing
  // printer.
  EXPECT_EQ(Ini("Name"), "fehlt");
}

TEST_F(PrinterChoice, ACancelledSetupChangesNothing) {
  auto haupt = Launcher();
  // No answer was prepared, which counts as a cancelled dialog.
  haupt->findChild<QAction*>("mnu_drucker")->trigger();
  EXPECT_EQ(dialogs_.PrinterSetupsShown().size(), 1u);
  EXPECT_EQ(platform::ProgramPrinter().printerName(), CupsServer::DefaultQueue());
  EXPECT_EQ(Ini("Name"), "fehlt");
}

// ---------------------------------------------------------------------------------------
// Every print of the suite, through the print server: each job ends in the server under its
// own name, and its paper shows the words where the same print into a PDF file shows them.

// The label printer of the command line prints on the printer chosen in werkbank's printer
// setup, on its paper; a remembered printer the system no longer has gives way to the
// default, and the error stream says so.
TEST_F(PrinterChoice, TheLabelPrinterOfTheCommandLinePrintsOnTheChosenPrinter) {
  // The tool takes the settings of the folder it lies in: a copy of it in this test's.
  const QString tool = app_.FilePath("werkbank-etiketten");
  // ETIKETTEN_BIN is the path of the built tool. The copy lies beside the settings that
  // WriteRememberedPrinter writes below.
  ASSERT_TRUE(QFile::copy(QStringLiteral(ETIKETTEN_BIN), tool));
  ASSERT_TRUE(SaveNameLabels(app_.Path(), "Namen.lbl", 2, 2));
  // Runs the tool to its end, with a limit of 60 seconds, and returns the whole error stream, so
  // an unexpected extra line fails the comparison too.
  const auto run = [&] {
    QProcess process;
    process.setWorkingDirectory(app_.Path());
    process.start(tool, {app_.FilePath("Namen.lbl")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAllStandardError());
  };
  // An empty `told` means a silent error stream. The second case expects A4, 595 by 842 points,
  // because the remembered A5 goes with the missing printer; A5 itself would be about 420 by 595.
  const struct {
    RememberedPrinter remembered;
    const char* told;
    double width, height;  // points
  } cases[] = {
      {{"Buero-Letter", "Letter"}, "", 612, 792},
      {{"Alter-Drucker", "A5"},
       "werkbank-etiketten: Den zuletzt gewählten Drucker „Alter-Drucker“ gibt es nicht mehr. "
       "Gedruckt wird auf dem Standarddrucker „Werkbank-PDF“.\n",
       595,
       842},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remembered.name.toStdString());
    // The tool is a process of its own, so the choice can reach it only through the settings file.
    ASSERT_TRUE(WriteRememberedPrinter(c.remembered));
    // Set for every case, so that EndedJobs(1) returns the job of this run and not that of the
    // case before.
    jobsBefore_ = int(cups->Jobs().size());
    EXPECT_EQ(run(), QString::fromUtf8(c.told));
    const auto jobs = EndedJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].state, "completed");
    const PdfText text = OutputOf(jobs[0]);
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_NEAR(text.pages[0].width(), c.width, 1);
    EXPECT_NEAR(text.pages[0].height(), c.height, 1);
  }
}

// Builds on the card file fixture and not on PrintServer, and therefore does the server check and
// the job count itself.
class PrintPaths : public CardFileTest {
 protected:
  void SetUp() override {
    if (!cups->Running()) GTEST_SKIP() << "no print server: " << qPrintable(cups->Error());
    jobsBefore_ = int(cups->Jobs().size());
    // Launcher and word processor keep their state in globals; fresh values stop an earlier test's
    // documents and choices from reaching this one.
    launcher::State() = launcher::ProgramState{};
    wordproc::WordState() = wordproc::WordProcessorState{};
    // The card window gets its label and letter commands through these hooks, which are set before
    // a window is opened.
    addressbook::Adress::SetLabelsCommand(labels::PrintLabelsForCard);
    addressbook::Adress::SetLetterCommand(wordproc::PrintLetterToCard);
    // Brandt is written first but sorts second: the search list has Brandt in row 1, and the
    // serial letter starts with Albers.
    WriteFile(Live(1, "Brandt, Ida, Oldenburg", "Frau", "Brandt", "Ida", "Kirchgasse 7", "Oldenburg") +
              Live(2, "Albers, Jan, Emden", "Herrn", "Albers", "Jan", "Deich 4", "Emden"));
  }

  // The jobs this test sent, once they have ended, each completed.
  QList<CupsServer::Job> CompletedJobs(int count) const {
    // Waits and cuts like EndedJobs, and also checks each job's state, since an ended job need not
    // have been printed.
    const QList<CupsServer::Job> jobs = cups->WaitForEndedJobs(jobsBefore_ + count, Pump).mid(jobsBefore_);
    EXPECT_EQ(jobs.size(), count);
    for (const CupsServer::Job& job : jobs)
      EXPECT_EQ(job.state, "completed") << job.id << " " << job.name.toStdString();
    return jobs;
  }
  static PdfText Output(const CupsServer::Job& job) {
    const QString pdf = cups->OutputOf(job);
    EXPECT_FALSE(pdf.isEmpty()) << "no output of job " << job.id << ": " << cups->Log().toStdString();
    // Whether the PDF could be read is not checked here; ExpectSamePaper asserts it for the
    // printed side.
    return ReadPdfText(pdf);
  }
  static PdfText Direct(const QString& pdf) {
    PdfText text = ReadPdfText(pdf);
    EXPECT_TRUE(text.read) << text.error.toStdString();
    return text;
  }
  // Every word of the direct print, on the same page of the printer's paper: across within
  // a twentieth of a millimetre, down as near as the font's new embedding lets tell.
  static void ExpectSamePaper(const PdfText& printed, const PdfText& direct, const QString& what) {
    ASSERT_TRUE(printed.read) << printed.error.toStdString();
    ASSERT_EQ(printed.pages.size(), direct.pages.size()) << what.toStdString();
    ASSERT_EQ(printed.words.size(), direct.words.size()) << what.toStdString();
    // Two empty prints would agree on everything, so the direct one must have words.
    ASSERT_FALSE(direct.words.isEmpty()) << what.toStdString();
    for (qsizetype i = 0; i < direct.words.size(); ++i) {
      const PdfWord& want = direct.words[i];
      const PdfWord& got = printed.words[i];
      EXPECT_EQ(got.text, want.text) << what.toStdString();
      EXPECT_EQ(got.page, want.page) << what.toStdString();
      // 0.15 points are about 0.05 mm.
      EXPECT_NEAR(got.xMin, want.xMin, 0.15) << what.toStdString() << " " << want.text.toStdString();
      // The print server's PDF embeds the font anew, and pdftotext takes the word's top and
      // bottom from the font's ascent and descent, which the new embedding changes by up to
      // two points: a word in its place keeps its top, its bottom or its middle within a
      // fifth of a millimetre, a word moved by a printer's border or a line none of them.
      const double middle = std::abs((got.yMin + got.yMax) - (want.yMin + want.yMax)) / 2;
      // One of the three distances has to be below 0.6 points. For a word wanted at 100-112,
      // 101.5-112.2 passes by its bottom edge, 0.2 away; 102-114 is moved as a whole, is off by 2
      // in all three and fails.
      EXPECT_LT(std::min({std::abs(got.yMin - want.yMin), std::abs(got.yMax - want.yMax), middle}), 0.6)
          << what.toStdString() << " " << want.text.toStdString() << ": " << got.yMin << "-" << got.yMax << " for "
          << want.yMin << "-" << want.yMax;
    }
  }

  std::unique_ptr<addressbook::Adress> OpenCards() {
    auto window = std::make_unique<addressbook::Adress>();
    window->show();
    return window;
  }
  static QPushButton* Button(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
  }
  // The labels of the card window's chooser for the card shown.
  static void PrintLabelsOfCard(addressbook::Adress& window) {
    // The click opens the chooser as a child of the card window without blocking, so it can be
    // looked up in the next line.
    QTest::mouseClick(Button(window, "Command7"), Qt::LeftButton);
    auto* chooser = window.findChild<QDialog*>("Etiketten");
    ASSERT_NE(chooser, nullptr);
    chooser->findChild<QPushButton*>("SSCommand1")->click();
    // Carries out pending deleteLater() calls now, so that a closed chooser is not found again by
    // a later findChild.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The file run and the printer run both write their letter here, so text and page format are the
  // same and the two outputs can be compared.
  void WriteLetter(wordproc::TextEditor& editor, const QString& text) {
    QTextCursor(&editor.Document()).insertText(text);
    wordproc::PageFormat page;
    page.top = 6000;
    editor.SetPage(page);
  }
  // Saves the two files that a letter on the letterhead draws on: the sender with three merge
  // fields, one to a line, and the picture page. SaveTextDocument's result converts to true on
  // failure, hence ASSERT_FALSE.
  void WriteLetterhead() {
    wordproc::TextDocument letterhead;
    QTextCursor cursor(&letterhead);
    cursor.insertText("Absender Hafenstr. 2\n");
    for (const int number : {130, 131, 134}) {
      wordproc::InsertField(cursor, "x", 36, number);
      cursor.insertText("\n");
    }
    ASSERT_FALSE(wordproc::SaveTextDocument(app_.FilePath("briefkop.dru"), letterhead, {}));
    wordproc::TextDocument pictures;
    QTextCursor(&pictures).insertText("Bildmarke");
    ASSERT_FALSE(wordproc::SaveTextDocument(app_.FilePath("bilder.dru"), pictures, {}));
  }
  static void Choose(const char* button) {
    // Only arranges the click for when the dialog shows, so it has to be called before the command
    // that opens the dialog. The button's name is captured by value because the function has
    // returned by then.
    WhenModalShows("Druck_Auswahl", [button](QWidget& dialog) { Click(Control<QPushButton>(dialog, button)); });
  }
  // Every letter the same way: into the file `pdf`, or, without it, on the printer.
  void ToPrinterOrFile(const QString& pdf) {
    if (pdf.isEmpty())
      dialogs_.AnswerPrinter({platform::PrinterChoice::Outcome::Printer, {}});
    else
      dialogs_.AnswerPdfFile(pdf);
  }

  platform::RecordingSoundOutput sounds_;
  int jobsBefore_ = 0;
};

TEST_F(PrintPaths, ThePhoneListFromTheCardWindow) {
  const QString direct = app_.FilePath("direkt.pdf");
  {
    // With no printer present the same button asks for a file instead. The setting ends with the
    // block, so the second click finds the real printer.
    const platform::FixedPrinterPresence noPrinter(platform::PrinterPresence::None);
    dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, direct});
    auto window = OpenCards();
    QTest::mouseClick(Button(*window, "Command9"), Qt::LeftButton);
  }
  auto window = OpenCards();
  QTest::mouseClick(Button(*window, "Command9"), Qt::LeftButton);
  EXPECT_TRUE(dialogs_.Shown().empty());
  // The job count dates from SetUp, so a job sent by mistake during the file run would be counted
  // here as well.
  const auto jobs = CompletedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].name, "Telefon-Liste");
  const PdfText printed = Output(jobs[0]);
  // The two counts are added because the comma may or may not belong to the word that is read
  // back; either way the name appears once.
  EXPECT_EQ(printed.Find(1, "Brandt,").size() + printed.Find(1, "Brandt").size(), 1u);
  ExpectSamePaper(printed, Direct(direct), "Telefon-Liste");
}

TEST_F(PrintPaths, ALabelSheetAndTheMergeOfEveryCardFromTheCardWindow) {
  ASSERT_TRUE(SaveNameLabels(app_.Path(), "Namen.lbl", 2, 3));
  const QString direct = app_.FilePath("direkt.pdf");
  const QString directAll = app_.FilePath("alle.pdf");
  {
    const platform::FixedPrinterPresence noPrinter(platform::PrinterPresence::None);
    auto window = OpenCards();
    dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, direct});
    PrintLabelsOfCard(*window);
  }
  auto window = OpenCards();
  PrintLabelsOfCard(*window);
  EXPECT_TRUE(dialogs_.Shown().empty());
  auto jobs = CompletedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].name, "Namen");
  const PdfText sheet = Output(jobs[0]);
  // The sheet holds 2 by 3 labels, all for the card shown, which makes 6.
  EXPECT_EQ(sheet.Find(1, "Albers").size(), 6);
  ExpectSamePaper(sheet, Direct(direct), "Etiketten");

  // The merge of every card.
  window.reset();
  {
    const platform::FixedPrinterPresence noPrinter(platform::PrinterPresence::None);
    auto cards = OpenCards();
    QTest::mouseClick(Button(*cards, "Command7"), Qt::LeftButton);
    auto* chooser = cards->findChild<QDialog*>("Etiketten");
    ASSERT_NE(chooser, nullptr);
    // Switches from a sheet full of one card to one label for every card.
    chooser->findChild<QCheckBox*>("alleKarten")->setChecked(true);
    dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, directAll});
    chooser->findChild<QPushButton*>("SSCommand1")->click();
    // Deletes the closed chooser before its window goes out of scope.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The sheet's job already lies beyond the first count, so the merge needs a new one.
  jobsBefore_ = int(cups->Jobs().size());
  auto cards = OpenCards();
  QTest::mouseClick(Button(*cards, "Command7"), Qt::LeftButton);
  auto* chooser = cards->findChild<QDialog*>("Etiketten");
  ASSERT_NE(chooser, nullptr);
  chooser->findChild<QCheckBox*>("alleKarten")->setChecked(true);
  chooser->findChild<QPushButton*>("SSCommand1")->click();
  jobs = CompletedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  const PdfText merged = Output(jobs[0]);
  // Each of the two cards gets a single label, and both fit on the first page.
  EXPECT_EQ(merged.Find(1, "Albers").size(), 1);
  EXPECT_EQ(merged.Find(1, "Brandt").size(), 1);
  ExpectSamePaper(merged, Direct(directAll), "Serie");
}

TEST_F(PrintPaths, TheDesignersTestSheetAndItsCopies) {
  ASSERT_TRUE(SaveNameLabels(app_.Path(), "Namen.lbl", 2, 2));
  // Opens a new designer on the saved label file; directory and file name must be set before
  // ReloadDesigner, which loads from them.
  const auto designer = [&] {
    auto form = std::make_unique<labels::Eti_form>();
    form->Document().directory = app_.Path();
    form->Document().fileName = "Namen.lbl";
    form->ReloadDesigner();
    form->show();
    return form;
  };
  const QString direct = app_.FilePath("direkt.pdf");
  {
    const platform::FixedPrinterPresence noPrinter(platform::PrinterPresence::None);
    dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, direct});
    // The temporary form lives until the end of the statement, so the print runs inside the click
    // and the form is gone afterwards.
    Click(Control<QAbstractButton>(*designer(), "SSCommand2"));  // "Test"
  }
  auto form = designer();
  Click(Control<QAbstractButton>(*form, "SSCommand2"));
  // "Drucken...": three copies, three jobs, each one sheet.
  WhenModalShows("Drucken", [](QWidget& dialog) {
    auto* copies = Control<QLineEdit>(dialog, "Text5");
    copies->setText("3");
    Click(Control<QPushButton>(dialog, "Command1"));
  });
  form->findChild<QAction*>("mnu_drucken")->trigger();
  EXPECT_TRUE(dialogs_.Shown().empty());
  // One job from "Test" and three from the copies make 4.
  const auto jobs = CompletedJobs(4);
  ASSERT_EQ(jobs.size(), 4);
  // One file serves for all four jobs, as a copy must not differ from the test sheet.
  const PdfText reference = Direct(direct);
  for (const CupsServer::Job& job : jobs) {
    EXPECT_EQ(job.name, "Namen") << cups->OutputOf(job).toStdString();
    ExpectSamePaper(Output(job), reference, QStringLiteral("Blatt %1").arg(job.id));
  }
}

TEST_F(PrintPaths, CopiesStopAtAPrinterThatStopped) {
  ASSERT_TRUE(SaveNameLabels(app_.Path(), "Namen.lbl", 2, 2));
  labels::LabelDocument document;
  document.directory = app_.Path();
  document.fileName = "Namen.lbl";
  ASSERT_TRUE(labels::LoadLabelDocument(document).read);
  ASSERT_TRUE(cups->StopQueue(CupsServer::DefaultQueue()));
  // As the queue is stopped for the whole test, the guard is what starts it again on every way
  // out.
  auto startAgain = qScopeGuard([] { cups->StartQueue(CupsServer::DefaultQueue()); });
  // Three sheets are asked for, but the first one already fails to print and ends the run.
  EXPECT_EQ(labels::PrintTestSheets(document, 3), labels::RunResult::Failed);
  // Told once, and the one job waits for the printer.
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_TRUE(dialogs_.Shown()[0].text.startsWith("Der Drucker \u201EWerkbank-PDF\u201C ist angehalten."));
  // Read without waiting, since the job cannot end on a stopped queue. One more than before, not
  // three, shows that the other copies were not sent.
  EXPECT_EQ(cups->Jobs().size(), jobsBefore_ + 1);
}

TEST_F(PrintPaths, ALetterToAStoppedPrinterSaysSo) {
  ASSERT_TRUE(cups->StopQueue(CupsServer::DefaultQueue()));
  auto startAgain = qScopeGuard([] { cups->StartQueue(CupsServer::DefaultQueue()); });
  wordproc::TextEditor letter;
  WriteLetter(letter, "Wartet");
  // An empty path selects the printer.
  ToPrinterOrFile({});
  // PrintCommand blocks in its dialog, so the click has to be arranged beforehand.
  Choose("Command3d1");
  wordproc::PrintCommand(letter, nullptr);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "Der Drucker \u201EWerkbank-PDF\u201C ist angehalten.\n"
            "Der Druckauftrag wartet in der Warteschlange, bis der Drucker wieder druckt.");
  // The message does not mean that the letter is lost: its job is in the queue.
  EXPECT_EQ(cups->Jobs().size(), jobsBefore_ + 1);
}

TEST_F(PrintPaths, ALetterAloneAndOnTheLetterhead) {
  WriteLetterhead();
  struct Case {
    const char* what;
    const char* button;
  };
  for (const Case& c : {Case{"Brief", "Command3d1"}, Case{"Briefkopf", "SSCommand1"}}) {
    QString direct;
    // The file run comes first and the empty path, which means the printer, second. `direct` keeps
    // the file's path for the comparison after the loop.
    for (const QString& pdf : {app_.FilePath(QStringLiteral("%1.pdf").arg(c.what)), QString()}) {
      wordproc::TextEditor letter;
      WriteLetter(letter, "Sehr geehrte Damen und Herren");
      ToPrinterOrFile(pdf);
      Choose(c.button);
      // Only the letterhead needs an addressee, so only this choice leads to the search dialog.
      if (QLatin1String(c.button) == QLatin1String("SSCommand1"))
        WhenModalShows("Suchform", [](QWidget& dialog) {
          auto& search = static_cast<addressbook::Suchform&>(dialog);
          search.List()->setCurrentRow(1);  // Brandt
          search.Choose();
        });
      // Taken before each print; the printer run is the last, so after the loop the count is the
      // one from just before it.
      jobsBefore_ = int(cups->Jobs().size());
      wordproc::PrintCommand(letter, nullptr);
      if (!pdf.isEmpty()) direct = pdf;
    }
    EXPECT_TRUE(dialogs_.Shown().empty()) << c.what;
    const auto jobs = CompletedJobs(1);
    ASSERT_EQ(jobs.size(), 1) << c.what;
    const PdfText printed = Output(jobs[0]);
    EXPECT_EQ(printed.Find(1, "geehrte").size(), 1) << c.what;
    // The town comes from the addressee's card and "Bildmarke" from the picture page, so both
    // appear once on the letterhead and not at all in the plain letter.
    EXPECT_EQ(printed.Find(1, "Oldenburg").size(), QLatin1String(c.what) == QLatin1String("Briefkopf") ? 1 : 0);
    EXPECT_EQ(printed.Find(1, "Bildmarke").size(), QLatin1String(c.what) == QLatin1String("Briefkopf") ? 1 : 0);
    ExpectSamePaper(printed, Direct(direct), QString::fromLatin1(c.what));
  }
}

TEST_F(PrintPaths, ASerialLetter) {
  WriteLetterhead();
  QString direct = app_.FilePath("serie.pdf");
  for (const QString& pdf : {direct, QString()}) {
    wordproc::TextEditor letter;
    WriteLetter(letter, "Rundbrief");
    ToPrinterOrFile(pdf);
    // Two dialogs follow each other inside PrintCommand, the choice and then the serial letter's
    // own; both answers are arranged before it runs.
    Choose("cmdSerienbrief");
    WhenModalShows("Serienbrief", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "cmdDrucken")); });
    jobsBefore_ = int(cups->Jobs().size());
    wordproc::PrintCommand(letter, nullptr);
  }
  // The whole series is one job with a page for each card, not a job for each letter.
  const auto jobs = CompletedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].name, "Serienbrief");
  const PdfText printed = Output(jobs[0]);
  ASSERT_EQ(printed.pages.size(), 2);
  // The pages follow the names, not the order in the card file: Albers in Emden comes before
  // Brandt in Oldenburg.
  EXPECT_EQ(printed.Find(1, "Emden").size(), 1);
  EXPECT_EQ(printed.Find(2, "Oldenburg").size(), 1);
  ExpectSamePaper(printed, Direct(direct), "Serienbrief");
}

TEST_F(PrintPaths, TheLabelPrinterOfTheCommandLine) {
  ASSERT_TRUE(SaveNameLabels(app_.Path(), "Namen.lbl", 2, 2));
  // The tool runs from the place where it was built and not as a copy in the test folder, so no
  // remembered printer from that folder applies and it prints on the default.
  const auto run = [&](const QStringList& arguments) {
    QProcess tool;
    tool.setWorkingDirectory(app_.Path());
    tool.start(QStringLiteral(ETIKETTEN_BIN), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  };
  const QString direct = app_.FilePath("direkt.pdf");
  run({app_.FilePath("Namen.lbl"), "--pdf", direct});
  // Counted after the run with --pdf, so only the job of the next run is looked at.
  jobsBefore_ = int(cups->Jobs().size());
  run({app_.FilePath("Namen.lbl")});
  const auto jobs = CompletedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].name, "Namen") << "job " << jobs[0].id << ", output " << cups->OutputOf(jobs[0]).toStdString();
  ExpectSamePaper(Output(jobs[0]), Direct(direct), "werkbank-etiketten");
}

}  // namespace
