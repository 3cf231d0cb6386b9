#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "support/accessibility_check.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

using namespace werkbank::platform;

TEST(ScriptedDialogs, RecordsMessagesAndAnswersFromTheScript) {
  // MessageBox is not handed this object, yet takes its answers from it and is recorded by it; it
  // only has to be alive.
  ScriptedDialogs dialogs;
  // One answer serves one call. The two calls after the first find the script used up and fall
  // back on their default button.
  dialogs.Answer(MsgResult::No);
  EXPECT_EQ(MessageBox("Wirklich löschen?", "Adressen", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
  // Unscripted: the default button, as Enter would choose.
  EXPECT_EQ(MessageBox("Nochmal?", "", MsgIcon::Question, MsgButtons::YesNo, 2), MsgResult::No);
  EXPECT_EQ(MessageBox("Fertig"), MsgResult::Ok);
  // Stops here if a record is missing, because the indexing below would run past the end.
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Wirklich löschen?");
  EXPECT_EQ(dialogs.Shown()[0].title, "Adressen");
  EXPECT_EQ(dialogs.Shown()[0].icon, MsgIcon::Question);
  // Default buttons count from 1, so 2 of YesNo is No, which is why the second call answered No.
  EXPECT_EQ(dialogs.Shown()[1].defaultButton, 2);
}

// The real message box, driven as a user would drive it.
class QtMessageBox : public ::testing::Test {
 protected:
  // Runs the message box and, once it is up, hands it to `act`.
  MsgResult Show(const MessageRequest& request, std::function<void(QMessageBox*)> act) {
    // Has to be registered before ShowMessage, which returns only after the box is closed. Closing
    // it is the duty of `act`; without a click in there the test would wait.
    werkbank::testing::WhenWindowShows([](QWidget& window) { return qobject_cast<QMessageBox*>(&window) != nullptr; },
                                       [act](QWidget& window) { act(qobject_cast<QMessageBox*>(&window)); },
                                       "QMessageBox");
    return service_.ShowMessage(request);
  }
  QtDialogService service_;
};

TEST_F(QtMessageBox, ShowsGermanButtonsInTheOldOrderWithTheDefault) {
  // Filled inside the callback, the only place where the box can be reached, and compared after
  // Show has returned.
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
        // The click ends the box and makes No, the second of three buttons, the result.
        box->defaultButton()->click();
      });
  EXPECT_EQ(result, MsgResult::No);
  EXPECT_EQ(text, "Datei speichern?");
  EXPECT_EQ(title, "Brief");
  EXPECT_EQ(captions.size(), 3);
  // The ampersand marks the letter for the keyboard, Alt+J for "&Ja"; "Abbrechen" carries none.
  EXPECT_TRUE(captions.contains("&Ja") && captions.contains("&Nein") && captions.contains("Abbrechen"));
  EXPECT_EQ(defaultCaption, "&Nein");
}

TEST_F(QtMessageBox, EscapeAnswersCancel) {
  // The default is button 1, OK, so a Cancel can only have come from the escape button.
  const MsgResult result = Show({"Weiter?", "", MsgIcon::Exclamation, MsgButtons::OkCancel, 1},
                                [](QMessageBox* box) { box->escapeButton()->click(); });
  EXPECT_EQ(result, MsgResult::Cancel);
}

TEST_F(QtMessageBox, AScreenReaderGetsTheTextAndTheNamedButtons) {
  QStringList texts;
  QStringList unnamed;
  Show({"Die Adresse konnte nicht gespeichert werden.", "Werkbank", MsgIcon::Exclamation, MsgButtons::YesNo, 2},
       [&](QMessageBox* box) {
         // A lambda cannot name itself, so it gets itself as the first argument. It goes down the
         // accessibility tree depth first and collects names and descriptions; a null node ends
         // that branch.
         const auto walk = [&](auto&& self, QAccessibleInterface* node) -> void {
           if (!node) return;
           texts << node->text(QAccessible::Name) << node->text(QAccessible::Description);
           for (int i = 0; i < node->childCount(); ++i) self(self, node->child(i));
         };
         walk(walk, QAccessible::queryAccessibleInterface(box));
         // Both lists are joined, so one comparison with an empty text covers controls without a
         // name and those with a misleading one.
         unnamed = werkbank::testing::UnnamedControls(*box) + werkbank::testing::MisleadingControls(*box);
         box->defaultButton()->click();
       });
  // The message may sit at any node, as its name or its description; on failure all collected
  // texts are printed.
  EXPECT_TRUE(texts.contains("Die Adresse konnte nicht gespeichert werden.")) << texts.join(" | ").toStdString();
  EXPECT_EQ(unnamed.join(", ").toStdString(), "");
}

TEST(FileDialogs, OldFiltersBecomeQtNameFilters) {
  // The old form is a chain of description|patterns pairs. Here the description already shows its
  // pattern in brackets, so nothing is appended.
  EXPECT_EQ(QtNameFilters("(*.mid)|*.mid"), QStringList{"(*.mid)"});
  EXPECT_EQ(QtNameFilters("PDF-Dokument (*.pdf)|*.pdf"), QStringList{"PDF-Dokument (*.pdf)"});
  // Without a bracket in the description the pattern is added: "Briefe" and "*.hed" give "Briefe
  // (*.hed)". The outer parentheses keep the commas in the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(QtNameFilters("Briefe|*.hed|Alle Dateien|*.*"), (QStringList{"Briefe (*.hed)", "Alle Dateien (*.*)"}));
  // Semicolons between patterns become blanks, the separator Qt expects.
  EXPECT_EQ(QtNameFilters("Bilder|*.bmp;*.ico"), QStringList{"Bilder (*.bmp *.ico)"});
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(ScriptedDialogs, CancelsUnscriptedFileDialogs) {
  ScriptedDialogs dialogs;
  EXPECT_EQ(ChooseFile({"Datei laden", "/x/walkin.mid", "(*.mid)|*.mid"}).outcome,
            FileDialogResult::Outcome::Cancelled);
  // Goes to the next request; the one above has already been answered with Cancelled.
  dialogs.AnswerFile({FileDialogResult::Outcome::Chosen, "/y/lied.mid"});
  EXPECT_EQ(ChooseFile({"Datei laden", "", ""}).path, "/y/lied.mid");
  ASSERT_EQ(dialogs.FileDialogsShown().size(), 2u);
  // A request without a scripted answer is recorded too, with the file it proposed.
  EXPECT_EQ(dialogs.FileDialogsShown()[0].proposedFile, "/x/walkin.mid");
}

// The font dialog, confirmed as it opened or after one change: the choice is the preset with
// that change, whatever style the dialog thought the preset's to be.
TEST(QtFontDialog, OkChangesOnlyWhatTheUserChanged) {
  struct Case {
    const char* what;
    FontChoice preset;
    // Works on the open dialog, before it is accepted.
    std::function<void(QFontDialog&)> change;
    FontChoice expected;
  };
  // The values are name, size, bold, italic and underline, in this order.
  const FontChoice boldSerif{"DejaVu Serif", 12, true, false, false};
  const FontChoice italicSans{"DejaVu Sans", 10.5, false, true, true};
  const Case cases[] = {
      {"untouched, bold", boldSerif, [](QFontDialog&) {}, boldSerif},
      {"untouched, italic and underlined", italicSans, [](QFontDialog&) {}, italicSans},
      // Names the dialog does not list itself.
      {"untouched, an alias",
       {"Sans Serif", 12, true, false, false},
       [](QFontDialog&) {},
       {"Sans Serif", 12, true, false, false}},
      {"untouched, unknown",
       {"Gibt es nicht", 12, true, false, false},
       [](QFontDialog&) {},
       {"Gibt es nicht", 12, true, false, false}},
      {"only the size",
       boldSerif,
       [](QFontDialog& dialog) {
         // Starts from the dialog's own font and replaces one property, so the others stay as the
         // dialog holds them.
         QFont font = dialog.currentFont();
         font.setPointSizeF(16);
         dialog.setCurrentFont(font);
       },
       {"DejaVu Serif", 16, true, false, false}},
      {"only the family",
       italicSans,
       [](QFontDialog& dialog) {
         QFont font = dialog.currentFont();
         font.setFamilies({"DejaVu Serif"});
         dialog.setCurrentFont(font);
       },
       {"DejaVu Serif", 10.5, false, true, true}},
  };
  QtDialogService service;
  for (const Case& c : cases) {
    // Registered anew in each round, ahead of the ChooseFont call it belongs to.
    werkbank::testing::WhenWindowShows([](QWidget& window) { return qobject_cast<QFontDialog*>(&window) != nullptr; },
                                       [&](QWidget& window) {
                                         auto& dialog = *qobject_cast<QFontDialog*>(&window);
                                         // The change has to come before accept, which ends the
                                         // dialog and fixes the choice.
                                         c.change(dialog);
                                         dialog.accept();
                                       },
                                       "QFontDialog");
    const std::optional<FontChoice> chosen = service.ChooseFont(c.preset);
    ASSERT_TRUE(chosen) << c.what;
    // For "Gibt es nicht" the name has to come back unchanged, although no such font can be shown.
    EXPECT_EQ(chosen->name, c.expected.name) << c.what;
    EXPECT_DOUBLE_EQ(chosen->size, c.expected.size) << c.what;
    EXPECT_EQ(chosen->bold, c.expected.bold) << c.what;
    EXPECT_EQ(chosen->italic, c.expected.italic) << c.what;
    EXPECT_EQ(chosen->underline, c.expected.underline) << c.what;
  }
}

TEST(FileDialogs, TheExtensionOfAKindIsItsFirstPatterns) {
  // Pairs count from 1. Kind 1 has two patterns and gives the first, "txt"; "*" and "*.*" name no
  // extension; "Leer" has an empty pattern. Indexes 6, 0 and -1 lie outside the five pairs and
  // give an empty suffix.
  const QString filter = "Text|*.txt;*.asc|Alle Dateien|*|Sicherung|*.*|Bilder|*.png|Leer|";
  const struct {
    int index;
    const char* suffix;
  } cases[] = {{1, "txt"}, {2, ""}, {3, ""}, {4, "png"}, {5, ""}, {6, ""}, {0, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(FilterSuffix(filter, c.index), c.suffix) << c.index;
}

// The real save dialog: a name typed without an extension gets the one of the kind chosen,
// and the result says which kind that was.
TEST(FileDialogs, ASavedNameWithoutExtensionGetsTheChosenKinds) {
  QTemporaryDir folder;
  QtDialogService service;
  // "Brief" with kind 2 takes its ending from "*.html"; "Brief.md" already has one and keeps it,
  // even though kind 2 is chosen.
  const struct {
    const char* typed;
    int kind;  // from 1
    const char* file;
  } cases[] = {{"Brief", 2, "Brief.html"}, {"Brief", 1, "Brief.txt"}, {"Brief.md", 2, "Brief.md"}};
  for (const auto& c : cases) {
    werkbank::testing::WhenWindowShows([](QWidget& window) { return qobject_cast<QFileDialog*>(&window) != nullptr; },
                                       [&c](QWidget& window) {
                                         auto& dialog = *qobject_cast<QFileDialog*>(&window);
                                         auto* kinds = dialog.findChild<QComboBox*>("fileTypeCombo");
                                         ASSERT_TRUE(kinds);
                                         // As a choice in the list tells it.
                                         kinds->setCurrentIndex(c.kind - 1);
                                         // QComboBox sends these signals for a user's choice only,
                                         // not for setCurrentIndex, so they are sent by hand for
                                         // the dialog to take over the new kind.
                                         emit kinds->activated(c.kind - 1);
                                         emit kinds->textActivated(kinds->currentText());
                                         dialog.findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
                                         // QFileDialog declares accept as protected; calling it by
                                         // name through the meta-object gets around that.
                                         QMetaObject::invokeMethod(&dialog, "accept");
                                       },
                                       "QFileDialog");
    // The dialog opens on kind 1, so a result of 2 shows that the choice made in the list came
    // back.
    const FileDialogResult result =
        service.ChooseFile({"Exportieren", folder.filePath("Vorschlag"), "Text|*.txt|HTML|*.html", 1, true});
    ASSERT_EQ(result.outcome, FileDialogResult::Outcome::Chosen) << c.typed;
    EXPECT_EQ(result.path, folder.filePath(c.file)) << c.typed << " " << c.kind;
    EXPECT_EQ(result.filterIndex, c.kind) << c.typed;
  }
}
