// The programs on a real X server with a window manager: what the user sees in the title
// bars is exactly what the windows are given, and the reminder offers no button to get
// rid of it but its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <csignal>

#include "calendar/reminder_scan.h"
#include "e2e/installed_suite.h"
#include "support/x_display.h"

using namespace werkbank;
using werkbank::testing::InstalledSuite;
using werkbank::testing::XDisplay;

namespace {

TEST(ProgramsOnADesktop, TheReminderAndTheLauncherCarryExactlyTheirTitles) {
  const XDisplay display;
  if (!display.Running()) GTEST_SKIP() << "no X server for window-manager checks: " << display.Error().toStdString();
  ASSERT_EQ(display.WindowManagerError().toStdString(), "");
  InstalledSuite suite;
  {
    QFile ini(suite.FilePath("Kalender.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Start]\r\nStart1=1\r\nStart3=1\r\n\r\n[Dezember]\r\n24=NX24.12.16.12. 82026Heiligabend\r\n");
  }
  const QString caption = calendar::ReminderCaption(QDate(2026, 12, 20));
  for (const char* program : {"termin", "werkbank"}) {
    SCOPED_TRACE(program);
    const std::unique_ptr<QProcess> process = suite.Start(program, "2026-12-20 10:00:00", &display);
    ASSERT_TRUE(process->waitForStarted());

    const auto reminder = display.WaitForWindow([](const QString& title) { return title.contains("Heutiges Datum"); });
    ASSERT_TRUE(reminder.has_value()) << process->readAllStandardError().toStdString();
    EXPECT_EQ(reminder->title.toStdString(), caption.toStdString());
    // termin's window, too, belongs to the suite's menu entry (instance name, class).
    EXPECT_EQ(display.Property(reminder->id, QStringLiteral("WM_CLASS")).toStdString(),
              "WM_CLASS = \"" + std::string(program) + "\", \"werkbank\"");
    for (const char* action : {"CLOSE", "MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
      EXPECT_FALSE(reminder->Allows(action)) << action;
    // "&O.K." is the default button: Enter confirms.
    display.Run("xdotool", {"windowactivate", "--sync", QString::number(reminder->id), "key", "Return"});

    if (QString::fromLatin1(program) == "termin") {
      EXPECT_TRUE(process->waitForFinished(20000));
      continue;
    }
    const auto launcher = display.WaitForWindow([](const QString& title) { return title.startsWith("Werkbanker"); });
    ASSERT_TRUE(launcher.has_value());
    EXPECT_EQ(launcher->title.toStdString(), "Werkbanker");
    EXPECT_TRUE(launcher->Allows("MINIMIZE"));
    EXPECT_TRUE(QRect(QPoint(0, 0), display.ScreenSize()).contains(launcher->frame));
    ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
    EXPECT_TRUE(process->waitForFinished(20000));
  }
}

// "Status" 1 ("minimiere das Fenster beim Programmstart in die Task-Leiste") starts the
// launcher minimised as the window manager sees it: iconic from its first mapping, under
// either window manager. Its class names the menu entry, so that task bars and docks name
// and group it as "Werkbanker".
TEST(ProgramsOnADesktop, TheLauncherStartsMinimisedWhenToldAndCarriesTheMenuEntrysClass) {
  QFile entry(QStringLiteral(WERKBANK_DESKTOP_ENTRY));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QString entryText = QString::fromUtf8(entry.readAll());
  EXPECT_TRUE(entryText.contains(QStringLiteral("\nStartupWMClass=werkbank\n"))) << entryText.toStdString();
  for (const char* manager : {"jwm", "openbox"}) {
    SCOPED_TRACE(manager);
    const XDisplay display({1024, 768}, QString::fromLatin1(manager));
    if (!display.Running()) GTEST_SKIP() << "no X server for window-manager checks: " << display.Error().toStdString();
    ASSERT_EQ(display.WindowManagerError().toStdString(), "");
    InstalledSuite suite;
    {
      QFile ini(suite.FilePath("Werkbank.INI"));
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write("[Start]\r\nStatus=1\r\n\r\n[Musik]\r\nMusik-an=0\r\n");
    }
    const std::unique_ptr<QProcess> process = suite.Start("werkbank", {}, &display);
    ASSERT_TRUE(process->waitForStarted());
    const auto launcher =
        display.WaitForClient([](const QString& title) { return title == "Werkbanker"; }, QStringLiteral("WM_STATE"));
    ASSERT_TRUE(launcher.has_value()) << process->readAllStandardError().toStdString();
    EXPECT_TRUE(display.Property(*launcher, QStringLiteral("WM_STATE")).contains(QStringLiteral("state: Iconic")))
        << display.Property(*launcher, QStringLiteral("WM_STATE")).toStdString();
    EXPECT_EQ(display.Property(*launcher, QStringLiteral("WM_CLASS")).toStdString(),
              "WM_CLASS = \"werkbank\", \"werkbank\"");
    EXPECT_EQ(display.Property(*launcher, QStringLiteral("_NET_WM_ICON_NAME")).toStdString(),
              "_NET_WM_ICON_NAME = \"Werkbanker\"");
    // The entry's icon, for window managers and task bars that draw the window's own.
    EXPECT_TRUE(display.Property(*launcher, QStringLiteral("_NET_WM_ICON")).contains("Icon (16 x 16)"));
    ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
    EXPECT_TRUE(process->waitForFinished(20000));
  }
}

}  // namespace
