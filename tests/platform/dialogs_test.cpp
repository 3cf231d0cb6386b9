#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "support/accessibility_check.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

using namespace werkbank::platform;

TEST(ScriptedDialogs, RecordsMessagesAndAnswersFromTheScript) {
  ScriptedDialogs dialogs;
  dialogs.Answer(MsgResult::No);
  EXPECT_EQ(MessageBox("Wirklich löschen?", "Adressen", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
  // Unscripted: the default button, as Enter would choose.
  EXPECT_EQ(MessageBox("Nochmal?", "", MsgIcon::Question, MsgButtons::YesNo, 2), MsgResult::No);
  EXPECT_EQ(MessageBox("Fertig"), MsgResult::Ok);
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Wirklich löschen?");
  EXPECT_EQ(dialogs.Shown()[0].title, "Adressen");
  EXPECT_EQ(dialogs.Shown()[0].icon, MsgIcon::Question);
  EXPECT_EQ(dialogs.Shown()[1].defaultButton, 2);
}

// The real message box, driven as a user would drive it.
class QtMessageBox : public ::testing::Test {
 protected:
  // Runs the message box and, once it is up, hands it to `act`.
  MsgResult Show(const MessageRequest& request, std::function<void(QMessageBox*)> act) {
    werkbank::testing::WhenWindowShows([](QWidget& window) { return qobject_cast<QMessageBox*>(&window) != nullptr; },
                                       [act](QWidget& window) { act(qobject_cast<QMessageBox*>(&window)); },
                                       "QMessageBox");
    return service_.ShowMessage(request);
  }
  QtDialogService service_;
};

TEST_F(QtMessageBox, ShowsGermanButtonsInTheOldOrderWithTheDefault) {
  QStringList captions;
  QString defaultCaption;
  QString text;
  QString title;
  const MsgResult result =
      Show({"Datei speichern?", "Brief", MsgIcon::Question, MsgButtons::YesNoCancel, 2}, [&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        defaultCaption = box->defaultButton()->text();
        box->defaultButton()->click();
      });
  EXPECT_EQ(result, MsgResult::No);
  EXPECT_EQ(text, "Datei speichern?");
  EXPECT_EQ(title, "Brief");
  EXPECT_EQ(captions.size(), 3);
  EXPECT_TRUE(captions.contains("&Ja") && captions.contains("&Nein") && captions.contains("Abbrechen"));
  EXPECT_EQ(defaultCaption, "&Nein");
}

TEST_F(QtMessageBox, EscapeAnswersCancel) {
  const MsgResult result = Show({"Weiter?", "", MsgIcon::Exclamation, MsgButtons::OkCancel, 1},
                                [](QMessageBox* box) { box->escapeButton()->click(); });
  EXPECT_EQ(result, MsgResult::Cancel);
}

TEST_F(QtMessageBox, AScreenReaderGetsTheTextAndTheNamedButtons) {
  QStringList texts;
  QStringList unnamed;
  Show({"Die Adresse konnte nicht gespeichert werden.", "Werkbank", MsgIcon::Exclamation, MsgButtons::YesNo, 2},
       [&](QMessageBox* box) {
         const auto walk = [&](auto&& self, QAccessibleInterface* node) -> void {
           if (!node) return;
           texts << node->text(QAccessible::Name) << node->text(QAccessible::Description);
           for (int i = 0; i < node->childCount(); ++i) self(self, node->child(i));
         };
         walk(walk, QAccessible::queryAccessibleInterface(box));
         unnamed = werkbank::testing::UnnamedControls(*box) + werkbank::testing::MisleadingControls(*box);
         box->defaultButton()->click();
       });
  EXPECT_TRUE(texts.contains("Die Adresse konnte nicht gespeichert werden.")) << texts.join(" | ").toStdString();
  EXPECT_EQ(unnamed.join(", ").toStdString(), "");
}

TEST(FileDialogs, OldFiltersBecomeQtNameFilters) {
  EXPECT_EQ(QtNameFilters("(*.mid)|*.mid"), QStringList{"(*.mid)"});
  EXPECT_EQ(QtNameFilters("PDF-Dokument (*.pdf)|*.pdf"), QStringList{"PDF-Dokument (*.pdf)"});
  EXPECT_EQ(QtNameFilters("Briefe|*.hed|Alle Dateien|*.*"), (QStringList{"Briefe (*.hed)", "Alle Dateien (*.*)"}));
  EXPECT_EQ(QtNameFilters("Bilder|*.bmp;*.ico"), QStringList{"Bilder (*.bmp *.ico)"});
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(ScriptedDialogs, CancelsUnscriptedFileDialogs) {
  ScriptedDialogs dialogs;
  EXPECT_EQ(ChooseFile({"Datei laden", "/x/walkin.mid", "(*.mid)|*.mid"}).outcome,
            FileDialogResult::Outcome::Cancelled);
  dialogs.AnswerFile({FileDialogResult::Outcome::Chosen, "/y/lied.mid"});
  EXPECT_EQ(ChooseFile({"Datei laden", "", ""}).path, "/y/lied.mid");
  ASSERT_EQ(dialogs.FileDialogsShown().size(), 2u);
  EXPECT_EQ(dialogs.FileDialogsShown()[0].proposedFile, "/x/walkin.mid");
}
