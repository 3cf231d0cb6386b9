#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

#include "platform/print/print_job.h"
#include "platform/print/printer_seam.h"
#include "platform/print/printer_setup.h"
#include "support/cups_server.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"

using namespace werkbank;
using namespace werkbank::testing;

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
  int jobsBefore_ = 0;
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

}  // namespace
