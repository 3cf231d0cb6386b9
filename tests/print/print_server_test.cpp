#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "launcher/haupt_window.h"
#include "platform/print/print_job.h"
#include "platform/print/printer_seam.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/printer_setup_dialog.h"
#include "settings/settings_store.h"
#include "support/cups_server.h"
#include "support/media_doubles.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"

using namespace werkbank;
using namespace werkbank::testing;

// The launcher's pictures live in its library's resources.
static void InitArtwork() { Q_INIT_RESOURCE(artwork); }

namespace {

// One print server for every test here, up before Qt first looks for printers.
CupsServer* cups = nullptr;

class CupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    cups = new CupsServer;
    // These tests are about the real printer's path.
    platform::SetPrinterPresence(platform::PrinterPresence::AskTheSystem);
  }
  void TearDown() override {
    delete cups;
    cups = nullptr;
  }
};
const auto* const kCupsEnvironment = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

class PrintServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cups->Running()) GTEST_SKIP() << "no print server: " << qPrintable(cups->Error());
    jobsBefore_ = int(cups->Jobs().size());
  }
  // The jobs this test sent, once they have ended.
  QList<CupsServer::Job> EndedJobs(int count) const {
    return cups->WaitForEndedJobs(jobsBefore_ + count, Pump).mid(jobsBefore_);
  }
  // The text of a job's PDF, which has to be there.
  static PdfText OutputOf(const CupsServer::Job& job) {
    const QString pdf = cups->OutputOf(job);
    EXPECT_FALSE(pdf.isEmpty()) << "no output of job " << job.id << ": " << cups->Log().toStdString();
    PdfText text = ReadPdfText(pdf);
    EXPECT_TRUE(text.read) << text.error.toStdString();
    return text;
  }

  platform::ScriptedDialogs dialogs_;
  TempAppDir app_;
  int jobsBefore_ = 0;
};

// Every test starts on the default printer and its own paper, without a remembered choice.
class PrinterChoice : public PrintServer {
 protected:
  void SetUp() override {
    PrintServer::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(cups->AddQueue(QStringLiteral("Buero-Letter"), QStringLiteral("Letter")));
  }
  void TearDown() override {
    platform::SetPrinterMemory({});
    if (cups->Running()) {
      platform::UsePrinter({CupsServer::DefaultQueue(), QStringLiteral("A4")});
      cups->RemoveQueue(QStringLiteral("Buero-Letter"));
    }
  }
  static QString Ini(const char* key) { return ReadSetting(kWerkbankSettings, "Drucker", key, "fehlt"); }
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
    job->MoveTo(1440, 2880);
    job->Print(QStringLiteral("Hallo"));
    EXPECT_TRUE(job->EndDoc());
  }
  const auto jobs = EndedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].state, "completed");
  EXPECT_EQ(jobs[0].name, "Probe");
  const PdfText text = OutputOf(jobs[0]);
  const PdfWord hallo = OnlyWord(text, 1, "Hallo");
  EXPECT_NEAR(hallo.xMin, 72, 0.5);
  EXPECT_NEAR(hallo.yMin, 144, 4);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// ---------------------------------------------------------------------------------------
// A printer that goes away or stops while the program prints

// What the user was told, one message each.
QStringList Told(const platform::ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const platform::MessageRequest& message : dialogs.Shown()) texts << message.title + ": " + message.text;
  return texts;
}

TEST_F(PrintServer, AStoppedPrinterKeepsTheJobAndSaysSo) {
  ASSERT_TRUE(cups->StopQueue(CupsServer::DefaultQueue()));
  auto startAgain = qScopeGuard([] { cups->StartQueue(CupsServer::DefaultQueue()); });
  {
    auto job = platform::PrintJob::Start(QStringLiteral("Angehalten"));
    ASSERT_NE(job, nullptr);
    job->Print(QStringLiteral("Wartet"));
    EXPECT_FALSE(job->EndDoc());
  }
  EXPECT_EQ(Told(dialogs_),
            QStringList{"Drucken: Der Drucker „Werkbank-PDF“ ist angehalten.\n"
                        "Der Druckauftrag wartet in der Warteschlange, bis der Drucker wieder druckt."});
  QList<CupsServer::Job> jobs = cups->Jobs().mid(jobsBefore_);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].state, "pending");
  // Started again, the printer prints it.
  startAgain.dismiss();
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
  cups->Stop();
  const bool ended = job->EndDoc();
  ASSERT_TRUE(cups->Restart()) << cups->Error().toStdString();
  EXPECT_FALSE(ended);
  EXPECT_EQ(Told(dialogs_),
            QStringList{"Drucken: Der Drucker „Werkbank-PDF“ hat den Druckauftrag nicht angenommen.\n"
                        "Bitte prüfen Sie, ob der Drucker eingeschaltet und eingerichtet ist, und drucken Sie noch "
                        "einmal."});
  // Nothing is left that could print later.
  EXPECT_EQ(cups->Jobs().size(), jobsBefore_);
  // Nor does the next print fail for it.
  dialogs_.Clear();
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
  const auto back = qScopeGuard([&] { printer.setPrinterName(CupsServer::DefaultQueue()); });
  auto job = platform::PrintJob::Start(QStringLiteral("Entfernt"));
  ASSERT_NE(job, nullptr);
  job->Print(QStringLiteral("Weg"));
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
  platform::PrinterSetupDialog dialog(platform::PrinterSetupNow());
  dialog.show();
  auto* list = dialog.findChild<QListWidget*>("Druckerliste");
  auto* papers = dialog.findChild<QComboBox*>("Papier");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(papers, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Drucker-Einstellung");
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  EXPECT_EQ(names, (QStringList{"Buero-Letter", "Werkbank-PDF  (Standarddrucker)"}));
  // It opens on the printer and paper in use.
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(papers->currentData().toString(), "A4");
  EXPECT_GT(papers->count(), 5);
  // Another printer keeps the paper where it has it; the arrow keys and Enter choose.
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(papers->currentData().toString(), "A4");
  papers->setCurrentIndex(papers->findData("Letter"));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Choice(), (platform::PrinterSetupChoice{"Buero-Letter", "Letter"}));
}

TEST_F(PrinterChoice, TheChoiceIsTheProgramsPrinterAndSurvivesARestart) {
  {
    auto haupt = Launcher();
    dialogs_.AnswerPrinterSetup({QStringLiteral("Buero-Letter"), QStringLiteral("Letter")});
    haupt->findChild<QAction*>("mnu_drucker")->trigger();
    ASSERT_EQ(dialogs_.PrinterSetupsShown().size(), 1u);
    EXPECT_EQ(dialogs_.PrinterSetupsShown()[0].printer, CupsServer::DefaultQueue());
    EXPECT_EQ(Ini("Name"), "Buero-Letter");
    EXPECT_EQ(Ini("Papier"), "Letter");
  }
  EXPECT_EQ(platform::ProgramPrinter().printerName(), "Buero-Letter");
  // Another run: the program's printer starts on the system's default, until the launcher
  // has read the choice.
  platform::SetPrinterMemory({});
  platform::UsePrinter({CupsServer::DefaultQueue(), QStringLiteral("A4")});
  auto haupt = Launcher();
  EXPECT_EQ(platform::ProgramPrinter().printerName(), "Buero-Letter");
  EXPECT_EQ(platform::ProgramPrinter().pageLayout().pageSize().key(), "Letter");
  {
    auto job = platform::PrintJob::Start(QStringLiteral("Auf Letter"));
    ASSERT_NE(job, nullptr);
    job->MoveTo(1440, 1440);
    job->Print(QStringLiteral("Amerikanisch"));
  }
  const auto jobs = EndedJobs(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_EQ(jobs[0].state, "completed");
  const PdfText text = OutputOf(jobs[0]);
  ASSERT_EQ(text.pages.size(), 1);
  EXPECT_NEAR(text.pages[0].width(), 612, 1);
  EXPECT_NEAR(text.pages[0].height(), 792, 1);
  EXPECT_NEAR(OnlyWord(text, 1, "Amerikanisch").xMin, 72, 0.5);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(PrinterChoice, ARememberedPrinterThatIsGoneGivesWayToTheDefault) {
  ASSERT_TRUE(WriteSetting(kWerkbankSettings, "Drucker", "Name", "Alter-Drucker"));
  ASSERT_TRUE(WriteSetting(kWerkbankSettings, "Drucker", "Papier", "A5"));
  auto haupt = Launcher();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].title, "Drucker-Einstellung");
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "Den zuletzt gewählten Drucker „Alter-Drucker“ gibt es nicht mehr.\n"
            "Gedruckt wird auf dem Standarddrucker „Werkbank-PDF“.");
  EXPECT_EQ(platform::ProgramPrinter().printerName(), CupsServer::DefaultQueue());
  // Said once.
  EXPECT_EQ(ReadSetting(kWerkbankSettings, "Drucker", "Name", "fehlt"), "");
  dialogs_.Clear();
  auto again = Launcher();
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(PrinterChoice, ACancelledSetupChangesNothing) {
  auto haupt = Launcher();
  haupt->findChild<QAction*>("mnu_drucker")->trigger();
  EXPECT_EQ(dialogs_.PrinterSetupsShown().size(), 1u);
  EXPECT_EQ(platform::ProgramPrinter().printerName(), CupsServer::DefaultQueue());
  EXPECT_EQ(Ini("Name"), "fehlt");
}

}  // namespace
