#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "setup/fake_install_system.h"
#include "setup/form1_window.h"
#include "setup/frm_main_dialog.h"
#include "setup/install_list.h"
#include "support/accessibility_check.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

using namespace werkbank::setup;
using werkbank::platform::MsgButtons;
using werkbank::platform::MsgIcon;
using werkbank::platform::MsgResult;
using werkbank::platform::ScriptedDialogs;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::testing::FakeInstallSystem;

namespace {

const QString kMedia = QStringLiteral("/media/cd");

// Any letter but these two gives nullopt, which the dialog reports for Q as "Q:\Laufwerk
// ungültig!".
std::optional<QString> Drives(QChar letter) {
  if (letter == u'C') return QStringLiteral("/");
  if (letter == u'D') return QStringLiteral("/media/usb");
  return std::nullopt;
}

QStringList Texts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const auto& shown : dialogs.Shown()) texts << shown.text;
  return texts;
}

class SetupWindows : public ::testing::Test {
 protected:
  SetupWindows() {
    // /home is there but /home/anna is not, so the initial target /home/anna/Werkbank does not
    // exist yet and an ordinary run meets no overwrite question. /media/usb is the root that
    // Drives gives for D:.
    system.folders.insert(kMedia);
    system.folders.insert("/home");
    system.folders.insert("/media/usb");
    for (const QString& entry : InstallList())
      if (IsFileEntry(entry)) system.AddFile(kMedia + u'/' + entry, entry.toUtf8());
  }

  // The dialog over its backdrop, shown and active as the user meets it.
  FrmMain& Open(Language language = Language::German) {
    SetupContext context;
    context.system = &system;
    context.sourceDirectory = kMedia;
    context.rootOf = Drives;
    context.initialTarget = QStringLiteral("/home/anna/Werkbank");
    context.language = language;
    dialog = std::make_unique<FrmMain>(context, &backdrop);
    dialog->show();
    dialog->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks need this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return *dialog;
  }

  QLineEdit* Target() { return Control<QLineEdit>(*dialog, "zielvt"); }
  QPushButton* Start() { return Control<QPushButton>(*dialog, "start"); }
  QPushButton* Cancel() { return Control<QPushButton>(*dialog, "abbruch"); }

  void StartWith(const QString& target) {
    Target()->setText(target);
    Click(Start());
  }

  // The order of these members matters: dialog comes last and is destroyed first, while the
  // backdrop and the system it was given pointers to still exist.
  FakeInstallSystem system;
  ScriptedDialogs dialogs;
  Form1 backdrop;
  std::unique_ptr<FrmMain> dialog;
};

TEST_F(SetupWindows, TheDialogAsItOpens) {
  FrmMain& main = Open();
  EXPECT_EQ(main.windowTitle(), "Installation");
  EXPECT_EQ(Target()->text(), "/home/anna/Werkbank");
  EXPECT_EQ(Control<QLabel>(main, "Label1")->text(), "Zielverzeichnis:");
  EXPECT_EQ(Start()->text(), "&Start");
  EXPECT_EQ(Cancel()->text(), "A&bbrechen");
  EXPECT_EQ(QApplication::focusWidget(), Start());
  EXPECT_EQ(werkbank::testing::UnnamedControls(main).join(", ").toStdString(), "");
  EXPECT_EQ(werkbank::testing::MisleadingControls(main).join(", ").toStdString(), "");
}

TEST_F(SetupWindows, EnglishCaptions) {
  FrmMain& main = Open(Language::English);
  EXPECT_EQ(Control<QLabel>(main, "Label1")->text(), "Destination-Path:");
  EXPECT_EQ(Cancel()->text(), "Cancel");
  StartWith("C:\\");
  EXPECT_EQ(Texts(dialogs), QStringList{"Destination-Path not correct!"});
}

struct TargetCase {
  const char* typed;
  const char* shownAfter;
  const char* message;  // empty: the installation runs
};

// googletest finds this by the argument's type; without it a failing case would be printed as the
// raw bytes of its pointers.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class TargetText : public SetupWindows, public ::testing::WithParamInterface<TargetCase> {};

// A refusal has to leave the dialog usable: one beep, nothing installed, Start still enabled and
// the focus back in the field, so that the user can correct the text and try again.
TEST_P(TargetText, IsCorrectedOrRefusedWithItsMessage) {
  Open();
  StartWith(QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(Target()->text(), QString::fromUtf8(GetParam().shownAfter));
  const QString expected = QString::fromUtf8(GetParam().message);
  if (expected.isEmpty()) {
    EXPECT_EQ(Texts(dialogs), QStringList{"Installation erfolgreich beendet!"});
    EXPECT_TRUE(dialog->Ended());
  } else {
    EXPECT_EQ(Texts(dialogs), QStringList{expected});
    EXPECT_EQ(dialogs.Shown()[0].title, "Installation");
    EXPECT_EQ(dialogs.Beeps(), 1);
    EXPECT_TRUE(system.installs.empty());
    EXPECT_FALSE(dialog->Ended());
    EXPECT_TRUE(Start()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Target());
  }
}

// abc is refused as too short, while Werkbank is long enough but has neither a drive nor a path
// from the root. For Q:\Werkbank the message begins with Q:\, the part of the path reached when
// the drive failed. D:Daten gets its backslash and lands in /media/usb/Daten.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetText,
    ::testing::Values(TargetCase{"C:\\", "C:\\", "Fehlender Verzeichnisname"},
                      TargetCase{"abc", "abc", "Fehlender Verzeichnisname"}, TargetCase{"D:Daten", "D:\\Daten", ""},
                      TargetCase{"C:\\home\\Werkbank\\", "C:\\home\\Werkbank", ""},
                      TargetCase{"/home/Änne Müller/Werk bank/", "/home/Änne Müller/Werk bank", ""},
                      TargetCase{"Q:\\Werkbank", "Q:\\Werkbank", "Q:\\Laufwerk ungültig!"},
                      TargetCase{"/home/../etc/Werkbank", "/home/../etc/Werkbank", "Zielpfad ungültig"},
                      TargetCase{"Werkbank", "Werkbank", "Zielpfad ungültig"}));

TEST_F(SetupWindows, AnExistingTargetIsAskedAboutOnceAndNoLeavesTheDialogOpen) {
  system.folders.insert("/home/anna");
  system.folders.insert("/home/anna/Werkbank");
  Open();
  dialogs.Answer(MsgResult::No);
  Click(Start());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Verzeichnis existiert bereits!\n            Überschreiben?");
  EXPECT_EQ(dialogs.Shown()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(dialogs.Shown()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(QApplication::focusWidget(), Target());
  EXPECT_TRUE(system.installs.empty());

  // Only the messages of the second attempt are to be compared. The earlier No is not remembered:
  // the same question comes again, and Yes lets the run go through.
  dialogs.Clear();
  dialogs.Answer(MsgResult::Yes);
  Click(Start());
  EXPECT_EQ(Texts(dialogs), (QStringList{"Verzeichnis existiert bereits!\n            Überschreiben?",
                                         "Installation erfolgreich beendet!"}));
}

TEST_F(SetupWindows, AWholeRunFromOneFolderEndsWithAFullBarAndEnde) {
  Open();
  std::vector<QString> captions;
  bool areaShown = false;
  // Called as a file is installed, which gives a look at the backdrop in mid-run. captions gathers
  // the text of every call; areaShown keeps only what the last call saw.
  system.onInstall = [&](const QString&) {
    captions.push_back(Control<QLabel>(backdrop, "Bezeichnung4")->text());
    // isVisibleTo asks whether the area would appear together with the backdrop, so it can be true
    // even while the backdrop itself is not on screen.
    areaShown = Control<QWidget>(backdrop, "Bild2")->isVisibleTo(&backdrop);
  };
  StartWith("/home/anna/Werkbank");
  EXPECT_EQ(Texts(dialogs), QStringList{"Installation erfolgreich beendet!"});
  EXPECT_EQ(dialogs.Shown()[0].icon, MsgIcon::Information);
  EXPECT_TRUE(areaShown);
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.front(), "Kopiere: WERKBANK.EX_");
  EXPECT_EQ(static_cast<int>(system.installs.size()), FileCount(InstallList()));
  EXPECT_EQ(Control<QWidget>(backdrop, "Bild1")->property("twips").toInt(), 4095);
  EXPECT_EQ(Control<QLabel>(backdrop, "Prozent")->text(), " 100 %");
  EXPECT_EQ(Cancel()->text(), "&Ende");
  EXPECT_FALSE(Control<QWidget>(backdrop, "Bild2")->isVisibleTo(&backdrop));
  // With Start disabled, the finished dialog cannot begin a second run.
  EXPECT_FALSE(Start()->isEnabled());
  EXPECT_TRUE(dialog->Ended());
}

TEST_F(SetupWindows, ASkippedFileEndsWithTheFailureMessage) {
  // Taken away after the fixture filled the medium, so this one file is missing. No declines
  // another try and the run goes on to 100 %, but the end message still reports the failure.
  system.files.remove(kMedia + "/glas.wa_");
  Open();
  dialogs.Answer(MsgResult::No);
  StartWith("/home/anna/Werkbank");
  EXPECT_EQ(Texts(dialogs),
            (QStringList{"Die Datei /media/cd/glas.wa_ wurde nicht gefunden! \nNochmal versuchen zu kopieren?",
                         "Installation fertig,\nwurde aber nicht korrekt durchgeführt!"}));
  EXPECT_EQ(dialogs.Shown()[1].icon, MsgIcon::Critical);
  EXPECT_EQ(Control<QLabel>(backdrop, "Prozent")->text(), " 100 %");
}

TEST_F(SetupWindows, EscDuringCopyingEndsAtOnceWithoutAQuestion) {
  Open();
  // The key is sent from inside the installation of alarm.wa_, as if the user pressed it while
  // that file was in hand.
  system.onInstall = [&](const QString& source) {
    if (source.endsWith("alarm.wa_")) QTest::keyClick(dialog.get(), Qt::Key_Escape);
  };
  StartWith("/home/anna/Werkbank");
  EXPECT_TRUE(dialog->Ended());
  EXPECT_TRUE(dialogs.Shown().empty());
  // What was copied stays; nothing after the file in hand is begun.
  EXPECT_LT(static_cast<int>(system.installs.size()), FileCount(InstallList()));
  // WERKBANK.EX_ is the first file of the run, so it is already in the target when Esc arrives.
  // The menu entries are not made in a run that was broken off.
  EXPECT_TRUE(system.files.contains("/home/anna/Werkbank/werkbank"));
  EXPECT_TRUE(system.menus.isEmpty());
}

TEST_F(SetupWindows, CancelAsksFirstWhileNothingIsInstalled) {
  Open();
  // No has to keep the dialog open, so that a second Cancel can be answered with Yes and end it.
  dialogs.Answer(MsgResult::No);
  Click(Cancel());
  EXPECT_EQ(Texts(dialogs),
            QStringList{"Das Programm wurde noch nicht vollständig installiert!\nWollen Sie Abbrechen?"});
  EXPECT_EQ(dialogs.Shown()[0].icon, MsgIcon::Question);
  EXPECT_FALSE(dialog->Ended());
  dialogs.Answer(MsgResult::Yes);
  Click(Cancel());
  EXPECT_TRUE(dialog->Ended());
}

TEST_F(SetupWindows, UpArrowAndEnterMoveTheFocusWithoutStartingTheRun) {
  Open();
  QTest::keyClick(Start(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), Target());
  // In many Qt dialogs Enter in a field presses the default button. Here it must only move on to
  // Start, so that confirming the path does not set off the copying.
  QTest::keyClick(Target(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Start());
  EXPECT_TRUE(system.installs.empty());
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(SetupWindows, TheFieldSelectsItsTextWhenItGetsTheFocus) {
  Open();
  // Start has the focus when the dialog opens, so this is a real change of focus. Events are run
  // before the check so that a selection made a little later counts too.
  Target()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Target()->selectedText(), "/home/anna/Werkbank");
}

TEST(Form1Window, TitleShadowAndAHiddenProgressArea) {
  Form1 backdrop;
  EXPECT_EQ(Control<QLabel>(backdrop, "Label1(0)")->text(), "Werkbanker");
  const QFont font = Control<QLabel>(backdrop, "Label1(0)")->font();
  EXPECT_TRUE(font.bold() && font.italic() && font.underline());
  EXPECT_EQ(font.pointSize(), 30);
  // Each copy lies 10 twips further right and down, below the one before it.
  const QList<QObject*> children = backdrop.children();
  qsizetype previousPlace = children.indexOf(Control<QLabel>(backdrop, "Label1(0)"));
  for (int copy = 1; copy <= 10; ++copy) {
    QLabel* label = Control<QLabel>(backdrop, QStringLiteral("Label1(%1)").arg(copy));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->x(), Control<QLabel>(backdrop, "Label1(0)")->x());
    const qsizetype place = children.indexOf(label);
    EXPECT_LT(place, previousPlace) << "copy " << copy << " is not below the one before";
    previousPlace = place;
  }
  EXPECT_EQ(Control<QLabel>(backdrop, "Label1(0)")->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(Control<QLabel>(backdrop, "Label1(3)")->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_FALSE(Control<QWidget>(backdrop, "Label2")->isVisibleTo(&backdrop));
  EXPECT_FALSE(Control<QWidget>(backdrop, "Bezeichnung4")->isVisibleTo(&backdrop));
  EXPECT_FALSE(Control<QWidget>(backdrop, "Bild2")->isVisibleTo(&backdrop));
  EXPECT_EQ(Control<QLabel>(backdrop, "Bezeichnung4")->text(), "Copy");
  EXPECT_EQ(Control<QLabel>(backdrop, "Prozent")->text(), "0 %");
  EXPECT_EQ(Control<QWidget>(backdrop, "Bild1")->width(), 0);
  backdrop.show();
  EXPECT_EQ(werkbank::testing::UnnamedControls(backdrop).join(", ").toStdString(), "");
  EXPECT_EQ(werkbank::testing::MisleadingControls(backdrop).join(", ").toStdString(), "");
}

}  // namespace
