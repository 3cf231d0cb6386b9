// Spelling as you type in the word processor, with the system's German dictionary.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <memory>

#include "settings/settings_store.h"
#include "support/pdf_reader.h"
#include "support/temp_app_dir.h"
#include "wordproc/merge_fields.h"
#include "wordproc/spell_check.h"
#include "wordproc/spell_highlighter.h"
#include "wordproc/text_editor.h"
#include "wordproc/textv_window.h"
#include "wordproc/word_processor_state.h"

using namespace werkbank;
using namespace werkbank::wordproc;

namespace {

// Until every word asked about is answered and marked.
void Settle(TextEditor& editor) {
  // Text that has just been inserted is only passed to the highlighter once events run. Without
  // this pass Busy() could still be false and the wait below would end before it began.
  QCoreApplication::processEvents();
  // With spelling switched off there is no highlighter and nothing to wait for.
  if (SpellHighlighter* spelling = editor.Spelling()) {
    // Waits up to 20 seconds. A timeout ends this helper only; the calling test goes on and will
    // then usually fail on its marks.
    ASSERT_TRUE(QTest::qWaitFor([spelling] { return !spelling->Busy(); }, 20000));
  }
  // Lets the editor handle what the last answers have put into the event queue before a test looks
  // at the marks.
  QCoreApplication::processEvents();
}

// The words that carry the red wavy line on screen.
QStringList Marked(const TextEditor& editor) {
  // The marks are read from the layout's additional formats, not from the character formats of the
  // text. They exist only for display, and a look at the document's own formats would find none.
  // The words come in the order of the document, so repeated ones appear repeatedly.
  QStringList words;
  for (QTextBlock block = editor.Document().begin(); block.isValid(); block = block.next())
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline && range.format.underlineColor() == Qt::red)
        words.append(block.text().mid(range.start, range.length));
  return words;
}

// Counts clearly red pixels only. Pure red (255, 0, 0) counts, while the pale edge of a smoothed
// line, such as (255, 128, 128), does not because its green and blue are too high.
int RedPixels(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 100 && c.blue() < 100) ++red;
    }
  return red;
}

// The first occurrence, as a cursor position. Plain text has one character for each position, with
// a line feed for each paragraph break, so the index can be used directly; it is -1 if the word is
// missing.
int Position(const TextEditor& editor, const QString& word) {
  return static_cast<int>(editor.Document().toPlainText().indexOf(word));
}

QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  // A separator has no useful text, so it becomes "|". The tests can then search for it and
  // compare the groups of a menu as one list.
  for (QAction* action : actions) texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
  return texts;
}

QAction* Action(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) return action;
  // Null also serves as an answer: a test uses it to show that a menu does not offer an item.
  return nullptr;
}

class Spelling : public ::testing::Test {
 protected:
  void SetUp() override {
    // The word processor's state is shared by the whole process and would otherwise carry over
    // from the test before.
    WordState() = WordProcessorState{};
    editor_ = std::make_unique<TextEditor>();
    editor_->resize(800, 600);
    // Fails when no German dictionary is installed, and the failure in SetUp keeps the test body
    // from running.
    ASSERT_TRUE(editor_->SetSpellChecking(true)) << "hunspell-de-de is needed";
  }
  // Inserts at the text cursor in one go and leaves the cursor behind the text. The last word
  // therefore counts as still being typed unless a blank or a punctuation mark follows it.
  void Type(const QString& text) {
    editor_->Area()->insertPlainText(text);
    Settle(*editor_);
  }
  werkbank::testing::TempAppDir app_;
  // Declared after app_, so the editor and the checker it uses are gone before the directory is
  // removed.
  std::unique_ptr<TextEditor> editor_;
};

TEST_F(Spelling, MarksMisspeltWordsButNotFieldsNumbersAddressesOrCapitals) {
  QTextCursor cursor(&editor_->Document());
  cursor.insertText(QStringLiteral("Sehr geehrte Damen unt Herren,\nanbei die Rechnumg Nr. 3 für "));
  InsertField(cursor, QStringLiteral("Fehlerr Qwrtzk"), FieldOptions(false, false), 131);
  // Each piece contains "fehlerr" in a form that must not be looked up: all capitals, a mail
  // address, a web address and a word with digits.
  cursor.insertText(QStringLiteral(" – FEHLERR, fehlerr@beispiel.de, www.fehlerr.de, 12fehlerr. Grüße aus Köln"));
  Settle(*editor_);
  EXPECT_EQ(Marked(*editor_), (QStringList{"unt", "Rechnumg"}));
  // Typing goes on in the marked paragraph and beyond it.
  editor_->Area()->moveCursor(QTextCursor::End);
  // The word being typed is marked once it is finished, or left.
  Type(QStringLiteral("\nDas ist ein Tesst"));
  // The cursor stands directly behind "Tesst", so the word is not marked yet although it is
  // already wrong.
  EXPECT_EQ(Marked(*editor_), (QStringList{"unt", "Rechnumg"}));
  // The blank finishes the word, and the mark appears without any further change to it.
  Type(QStringLiteral(" "));
  EXPECT_EQ(Marked(*editor_), (QStringList{"unt", "Rechnumg", "Tesst"}));
  Type(QStringLiteral("unt Fehlerr"));
  // "unt" is finished by the blank behind it, "Fehlerr" is still under the cursor.
  EXPECT_EQ(Marked(*editor_), (QStringList{"unt", "Rechnumg", "Tesst", "unt"}));
  editor_->Area()->moveCursor(QTextCursor::Start);
  // Only pending events are handled here, with no wait for the background: moving the cursor away
  // has to be enough to bring up the mark.
  QCoreApplication::processEvents();
  EXPECT_EQ(Marked(*editor_), (QStringList{"unt", "Rechnumg", "Tesst", "unt", "Fehlerr"}));
  editor_->SetSpellChecking(false);
  EXPECT_EQ(Marked(*editor_), QStringList());
}

// A letter that arrives whole has most of its words looked up in the background.
TEST_F(Spelling, MarksALongLetterOnceTheBackgroundHasAnsweredAndTypingGoesOnMeanwhile) {
  // Off while the letter is put in, so that the whole text is new to the highlighter when spelling
  // is switched on.
  editor_->SetSpellChecking(false);
  QStringList expected;
  QString text;
  for (int n = 0; n < 400; ++n) {
    // Two letters counted from n make 400 different words, so no answer can serve for two of them.
    // For n = 27 both are "b", which gives "Xqbbung"; n = 399 gives "Xqjpung". Their order is the
    // order of the paragraphs.
    const QString wrong = QStringLiteral("Xq") + QChar(u'a' + n % 26) + QChar(u'a' + n / 26) + QStringLiteral("ung");
    text += QStringLiteral("Die Möbel liefern wir in der zweiten Januarwoche, %1 bauen sie auf.\n").arg(wrong);
    expected.append(wrong);
  }
  QTextCursor(&editor_->Document()).insertText(text);
  // Insertion has set the modified flag. It is cleared here, and the spy is created after the
  // text, so that whatever they report later would come from the marking.
  editor_->Document().setModified(false);
  const QSignalSpy input(editor_.get(), &TextEditor::UserInput);
  editor_->SetSpellChecking(true);
  QCoreApplication::processEvents();
  // Shows that lookups are still open after the first pass of events. Were all words answered at
  // once, the test would not reach the background at all.
  EXPECT_TRUE(editor_->Spelling()->Busy());
  Settle(*editor_);
  EXPECT_EQ(Marked(*editor_), expected);
  // Marking is no change of the user's.
  EXPECT_EQ(input.count(), 0);
  EXPECT_FALSE(editor_->IsModified());

  // Off and on again starts a new round of lookups, which the insertion below is meant to
  // interrupt.
  editor_->SetSpellChecking(false);
  editor_->SetSpellChecking(true);
  QCoreApplication::processEvents();
  // Stops the test if the round is already over, since the insertion would then not overlap with
  // open lookups.
  ASSERT_TRUE(editor_->Spelling()->Busy());
  editor_->Area()->moveCursor(QTextCursor::Start);
  // Pushes the first paragraph 13 characters to the right while answers are outstanding. A mark
  // set at an old position would cover other letters, and Marked would return a wrong piece of
  // text.
  editor_->Area()->insertPlainText(QStringLiteral("Hallo Weltt! "));
  Settle(*editor_);
  // "Weltt" now stands before all the other wrong words, so it is expected first.
  expected.prepend(QStringLiteral("Weltt"));
  EXPECT_EQ(Marked(*editor_), expected);
}

// The marks are the screen's: print, preview, PDF, every export and the saved document are
// the same with spelling on as with it off.
TEST_F(Spelling, LeavesNoMarkInPrintPreviewExportsOrTheSavedDocument) {
  QTextCursor cursor(&editor_->Document());
  QTextCharFormat large;
  // Large type makes the wavy line big enough to be counted in pixels.
  large.setFontPointSize(28);
  cursor.insertText(QStringLiteral("Fehlerr Rechnumg Vertrak Ungluck."), large);
  Settle(*editor_);
  ASSERT_EQ(Marked(*editor_).size(), 4);
  editor_->show();
  // The widget has to be on screen before its viewport is grabbed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor_.get()));
  // The counter-check for the zeros below: it proves that RedPixels sees the line where there is
  // one.
  EXPECT_GT(RedPixels(editor_->Area()->viewport()->grab().toImage()), 50) << "the screen shows the line";

  // Writes the document in every compared format and returns the bytes by suffix. The tag keeps
  // the files of the two rounds apart.
  const auto outputs = [&](const QString& tag) {
    std::map<QString, QByteArray> files;
    for (const char* suffix : {"txt", "html", "md", "odt"}) {
      const QString path = app_.FilePath(tag + QStringLiteral(".") + QString::fromLatin1(suffix));
      EXPECT_TRUE(editor_->Export(path)) << suffix;
      files[QString::fromLatin1(suffix)] = app_.Read(QFileInfo(path).fileName());
    }
    EXPECT_TRUE(editor_->SaveDocument(app_.FilePath(tag + QStringLiteral(".hed"))));
    files[QStringLiteral("hed")] = app_.Read(tag + QStringLiteral(".hed"));
    return files;
  };
  const std::map<QString, QByteArray> on = outputs(QStringLiteral("an"));
  for (const char* kind : {"pdf-export", "print"}) {
    const QString pdf = app_.FilePath(QString::fromLatin1(kind) + QStringLiteral(".pdf"));
    // Export and PrintOn are separate entry points for the same page, and each has to leave the
    // marks out.
    if (QString::fromLatin1(kind) == QStringLiteral("print")) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      editor_->PrintOn(printer);
    } else {
      ASSERT_TRUE(editor_->Export(pdf));
    }
    const QImage page = werkbank::testing::RenderPdfPage(pdf, 1, 50);
    ASSERT_FALSE(page.isNull()) << kind;
    EXPECT_EQ(RedPixels(page), 0) << kind;
  }
  editor_->TogglePreview();
  QCoreApplication::processEvents();
  EXPECT_EQ(RedPixels(editor_->Preview()->grab().toImage()), 0) << "preview";
  // Leaves the preview, so that the second round of files is written from the same view as the
  // first.
  editor_->TogglePreview();

  editor_->SetSpellChecking(false);
  // The text has not changed since the first round; spelling is the only difference between the
  // two sets of files.
  const std::map<QString, QByteArray> off = outputs(QStringLiteral("aus"));
  for (const auto& [suffix, bytes] : on) {
    ASSERT_FALSE(bytes.isEmpty()) << suffix.toStdString();
    if (suffix == QStringLiteral("odt")) continue;  // a zip file stamped with its time
    EXPECT_EQ(bytes, off.at(suffix)) << suffix.toStdString();
  }
  // Comparing the two rounds would miss a mark that had got into the document itself, as it would
  // be in both. The HTML is therefore also searched for any underline; the letter's own text
  // contains none of these words.
  for (const char* wave : {"wave", "wavy", "underline"}) {
    EXPECT_FALSE(on.at(QStringLiteral("html")).contains(wave)) << wave;
  }
}

TEST_F(Spelling, ASuggestionReplacesTheWordInOneUndoStep) {
  Type(QStringLiteral("Anbei die Rechnumg für März."));
  ASSERT_EQ(Marked(*editor_), QStringList{"Rechnumg"});
  // The word starts at position 10, so this is 13, in the middle of it: a click anywhere within
  // the word has to find it.
  const int at = Position(*editor_, QStringLiteral("Rechnumg")) + 3;
  // The caller owns the menu, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(editor_->ContextMenuAt(at));
  const QStringList texts = Texts(menu->actions());
  // Suggestions come before the first separator, so its index is also their number. It would be 0
  // with no suggestions and -1 with no separator, and both fail the next check.
  const qsizetype separator = texts.indexOf(QStringLiteral("|"));
  ASSERT_GT(separator, 0) << texts.join(u',').toStdString();
  EXPECT_LE(separator, SpellChecker::kMostSuggestions);
  EXPECT_EQ(texts.first(), QStringLiteral("Rechnung"));
  EXPECT_EQ(texts.mid(separator, 4), (QStringList{"|", "Hinzufügen", "Ignorieren", "|"}));
  EXPECT_TRUE(texts.size() > separator + 4) << "the usual items follow";
  menu->actions().first()->trigger();
  Settle(*editor_);
  EXPECT_EQ(editor_->Document().toPlainText(), QStringLiteral("Anbei die Rechnung für März."));
  EXPECT_EQ(Marked(*editor_), QStringList());
  // A single step must bring back the wrong word and nothing more. If removing and inserting were
  // two steps, the text would now have a gap; if the step took in the typing, the sentence would
  // be gone.
  editor_->Undo();
  EXPECT_EQ(editor_->Document().toPlainText(), QStringLiteral("Anbei die Rechnumg für März."));
  // A correct word and the preview get the usual menu only.
  menu.reset(editor_->ContextMenuAt(Position(*editor_, QStringLiteral("Anbei"))));
  // "Hinzufügen" belongs to the spelling part of the menu, so its absence shows that a correct
  // word does not get that part.
  EXPECT_EQ(Action(*menu, QStringLiteral("Hinzufügen")), nullptr);
}

TEST_F(Spelling, AnAddedWordStaysKnownAfterARestartAndAnIgnoredOneForThisDocumentOnly) {
  Type(QStringLiteral("Die Lumorastraße ist in Qwertzhausen."));
  ASSERT_EQ(Marked(*editor_), (QStringList{"Lumorastraße", "Qwertzhausen"}));
  std::unique_ptr<QMenu> menu(editor_->ContextMenuAt(Position(*editor_, QStringLiteral("Lumorastraße"))));
  Action(*menu, QStringLiteral("Hinzufügen"))->trigger();
  // "Qwertzhausen" has twelve letters, so this position is right behind the last one, before the
  // full stop. It still has to count as part of the word.
  menu.reset(editor_->ContextMenuAt(Position(*editor_, QStringLiteral("Qwertzhausen")) + 12));
  Action(*menu, QStringLiteral("Ignorieren"))->trigger();
  Settle(*editor_);
  EXPECT_EQ(Marked(*editor_), QStringList());
  // Only the added word reaches the file; the ignored one must leave no trace there.
  EXPECT_EQ(app_.Read(QString::fromLatin1(kUserWordsFile)), QByteArray("Lumorastraße\n"));

  // A new document forgets the ignored words but keeps the added ones.
  editor_->NewDocument();
  Type(QStringLiteral("Die Lumorastraße ist in Qwertzhausen."));
  EXPECT_EQ(Marked(*editor_), QStringList{"Qwertzhausen"}) << "ignored for the last document only";

  // A restart: the dictionary is opened anew and reads the list.
  menu.reset();
  // The old editor goes before the new one is made, and with it the checker it was using.
  editor_.reset();
  editor_ = std::make_unique<TextEditor>();
  ASSERT_TRUE(editor_->SetSpellChecking(true));
  Type(QStringLiteral("Die Lumorastraße ist in Qwertzhausen."));
  EXPECT_EQ(Marked(*editor_), QStringList{"Qwertzhausen"});
}

TEST_F(Spelling, TheExtrasItemIsOnByDefaultAndRemembered) {
  // The windows below bring their own editor, so the fixture's is not needed.
  editor_.reset();
  // Reads the stored setting anew at each call, so it shows what has been written up to that
  // moment.
  const auto remembered = [] {
    return ReadSetting(kWerkbankSettings, QStringLiteral("Textverarbeitung"), QStringLiteral("Rechtschreibung"), {});
  };
  {
    Textv window;
    QAction* item = window.Item(QStringLiteral("mnu_Rechtschreibung"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("mnu_extra"))->actions().last(), item);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());
    EXPECT_NE(window.Editor()->Spelling(), nullptr);
    // One click has to change three things together: the tick, the editor's highlighter and the
    // stored setting.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(window.Editor()->Spelling(), nullptr);
    EXPECT_EQ(remembered(), QStringLiteral("False"));
  }
  {
    Textv window;
    QAction* item = window.Item(QStringLiteral("mnu_Rechtschreibung"));
    // The first window is gone by now, and this one has to start with the choice made there.
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(window.Editor()->Spelling(), nullptr);
    item->trigger();
    EXPECT_NE(window.Editor()->Spelling(), nullptr);
    EXPECT_EQ(remembered(), QStringLiteral("True"));
  }
}

TEST_F(Spelling, WithoutTheDictionaryTheItemIsGreyAndSaysWhy) {
  // Given up before the base changes, so that the fixture no longer holds a checker of the
  // system's dictionary.
  editor_.reset();
  SetDictionaryBase(app_.FilePath(QStringLiteral("de_DE")));
  {
    Textv window;
    QAction* item = window.Item(QStringLiteral("mnu_Rechtschreibung"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->statusTip(), QStringLiteral("Kein deutsches Wörterbuch installiert"));
    EXPECT_EQ(window.Editor()->Spelling(), nullptr);
    // Getting the default "nichts" back means that nothing was stored. A missing dictionary must
    // not be recorded as the user's "False", or spelling would stay off after one is installed.
    EXPECT_EQ(ReadSetting(kWerkbankSettings, QStringLiteral("Textverarbeitung"), QStringLiteral("Rechtschreibung"),
                          QStringLiteral("nichts")),
              QStringLiteral("nichts"));
  }
  // The base applies to the whole process; the next test's SetUp needs the system's dictionary
  // again.
  SetDictionaryBase({});
}

}  // namespace
