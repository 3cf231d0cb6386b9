/*
 * Opens the field dialog from the menu of a word processor window, works it from a callback and
 * checks which fields and text end up in the document. The callback is registered with
 * WhenModalShows before the menu entry is triggered, because the modal dialog holds up the test
 * until it closes. For the same reason a callback has to leave the dialog closed. Insert wraps
 * these steps; the last test repeats them by hand to read the dialog's initial state.
 */
#include "wordproc/field_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include "launcher/program_state.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"
#include "wordproc/merge_fields.h"
#include "wordproc/text_editor.h"
#include "wordproc/textv_window.h"
#include "wordproc/word_processor_state.h"

using namespace werkbank;
using namespace werkbank::wordproc;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::testing::WhenModalShows;

namespace {

class FieldDialog : public ::testing::Test {
 protected:
  // Both states are global to the process and would otherwise carry over from earlier tests.
  void SetUp() override {
    launcher::State() = launcher::ProgramState{};
    WordState() = WordProcessorState{};
  }
  // Opens the dialog from the menu, picks the entry (none when negative), sets the options
  // and presses the button.
  static void Insert(Textv& window, int row, const char* width, const char* alignment, const char* button) {
    WhenModalShows("Feldeinfügen", [=](QWidget& dialog) {
      auto* list = Control<QListWidget>(dialog, "List1");
      // The dialog opens with its first entry selected, so having none takes an explicit
      // clearSelection.
      if (row >= 0)
        list->setCurrentRow(row);
      else
        list->clearSelection();
      Click(Control<QRadioButton>(dialog, width));
      Click(Control<QRadioButton>(dialog, alignment));
      Click(Control<QPushButton>(dialog, button));
      // A dialog that stayed open is closed by its cancel button.
      if (dialog.isVisible()) Click(Control<QPushButton>(dialog, "Command2"));
    });
    window.Item("mnu_extras_felder")->trigger();
  }

  werkbank::testing::TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(FieldDialog, InsertsTheChosenFieldWithItsOptionsAndDatesEveryDateField) {
  const struct {
    int row;
    const char* width;
    const char* alignment;
    // Number, options and shown text. SSOption1 adds 128 to the options and SSOption3 adds 1: 36 +
    // 128 + 1 = 165. For the numbered fields, the field's number is appended to 4000 as digits, so
    // "Feld 12" gives 400012.
    FieldRun field;
  } cases[] = {
      {0, "SSOption1", "SSOption4", {130, 164, "Anrede"}},    {1, "SSOption1", "SSOption3", {131, 165, "Name"}},
      {8, "SSOption2", "SSOption4", {0, 36, "Unterschrift"}}, {20, "SSOption2", "SSOption3", {400012, 37, "Feld 12"}},
      {9, "SSOption1", "SSOption4", {40001, 164, "Feld 1"}},
  };
  const QString today = TodayText();
  for (const auto& c : cases) {
    Textv window;
    TextEditor& editor = *window.Editor();
    QTextCursor cursor(&editor.Document());
    cursor.insertText("Ort, ");
    // An outdated date that inserting another field has to bring up to today.
    InsertField(cursor, "01.01.2000", 164, kDateField);
    cursor.insertText(" An ");
    // The dialog inserts at the editor's own cursor. The local one is separate, so its position at
    // the end of the text is handed over here.
    editor.Area()->setTextCursor(cursor);

    Insert(window, c.row, c.width, c.alignment, "Command1");
    // In document order: the date field stands before the new one.
    const QList<FieldRun> expected = {{kDateField, 164, today}, c.field};
    EXPECT_EQ(Fields(editor.Document()), expected) << c.field.text.toStdString();
    // The blank typed after the field is text, not part of the field.
    EXPECT_EQ(PlainText(editor.Document()), "Ort, " + today + " An " + c.field.text + " ");
    EXPECT_TRUE(dialogs_.Shown().empty());
  }
}

TEST_F(FieldDialog, NothingSelectedIsReportedAndCancelInsertsNothing) {
  const struct {
    int row;
    const char* button;
    QStringList messages;
  } cases[] = {
      {-1, "Command1", {"Nichts ausgewählt"}},
      {3, "Command2", {}},
  };
  for (const auto& c : cases) {
    // The recorder is shared by both rows; clearing it keeps the first row's message out of the
    // second.
    dialogs_.Clear();
    Textv window;
    Insert(window, c.row, "SSOption1", "SSOption4", c.button);
    QStringList messages;
    for (const auto& m : dialogs_.Shown()) {
      messages << m.text;
      EXPECT_EQ(m.title, "Programm");
      EXPECT_EQ(m.icon, platform::MsgIcon::Exclamation);
    }
    EXPECT_EQ(messages, c.messages) << c.button;
    EXPECT_TRUE(Fields(window.Editor()->Document()).isEmpty());
    // The blank that follows an inserted field must be absent as well.
    EXPECT_EQ(window.Editor()->Document().toPlainText(), "");
  }
}

TEST_F(FieldDialog, StartsWithTheFirstEntryAndFixedLeftOptions) {
  Textv window;
  // Filled in by the callback and checked after the dialog has closed. Capturing them by reference
  // works because trigger() returns after the callback has run.
  QString current;
  bool fixed = false, left = false;
  WhenModalShows("Feldeinfügen", [&](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Felder einfügen");
    auto* list = Control<QListWidget>(dialog, "List1");
    if (list->currentItem()) current = list->currentItem()->text();
    fixed = Control<QRadioButton>(dialog, "SSOption1")->isChecked();
    left = Control<QRadioButton>(dialog, "SSOption4")->isChecked();
    // Accepting the untouched dialog must give the same field as choosing Anrede, SSOption1 and
    // SSOption4 by hand: {130, 164}.
    Click(Control<QPushButton>(dialog, "Command1"));
    if (dialog.isVisible()) Click(Control<QPushButton>(dialog, "Command2"));
  });
  window.Item("mnu_extras_felder")->trigger();
  EXPECT_EQ(current, "Anrede");
  EXPECT_TRUE(fixed);
  EXPECT_TRUE(left);
  const QList<FieldRun> expected = {{130, 164, "Anrede"}};
  EXPECT_EQ(Fields(window.Editor()->Document()), expected);
}
