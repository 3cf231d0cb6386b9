/*
 * Drives the word processor's window through its named menu items, tool bar buttons and dialogs,
 * and checks the text, title, files, settings and shared state that result. The window and its
 * dialogs pass the current document's name, extension and flags through the process-wide
 * WordState(), so a test can set or read them there. A modal dialog holds up the command that
 * opened it, so its answer has to be arranged before the command runs. Message boxes and file
 * dialogs take queued answers from a scripted double, while the word processor's own dialogs are
 * real widgets whose buttons are clicked. Documents are written to and read back from a temporary
 * directory.
 */
#include "wordproc/textv_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "launcher/program_state.h"
#include "platform/ui/mouse_pointer.h"
#include "settings/settings_store.h"
#include "support/accessibility_check.h"
#include "support/media_doubles.h"
#include "support/not_a_file.h"
#include "support/pdf_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "support/widget_driver.h"
#include "wordproc/dateien_dialog.h"
#include "wordproc/merge_fields.h"
#include "wordproc/s_unter_dialog.h"
#include "wordproc/text_document_format.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"
#include "wordproc/word_processor_state.h"

using namespace werkbank;
using namespace werkbank::wordproc;
using werkbank::testing::Click;
using werkbank::testing::Control;
using werkbank::testing::WhenModalShows;

namespace {

// The run of blanks before "Datei:" belongs to the title and is compared character for character.
constexpr char kUntitledTitle[] = "Lumora-Textverarbeitung             Datei: NAMENLOS";

// Fixture for the window tests. GoogleTest builds a new fixture for each test, so the directory,
// the scripted dialogs and the recorded sounds start afresh; the global states and the clipboard
// outlive a test and are reset in SetUp.
class WordProcessor : public ::testing::Test {
 protected:
  // Without this reset a document name or an import flag left by one test would decide which
  // question the next test's window asks.
  void SetUp() override {
    launcher::State() = launcher::ProgramState{};
    WordState() = WordProcessorState{};
    // CutCopyAndPasteSayWhyNothingHappens relies on an empty clipboard: it expects Paste to be
    // disabled and the button to report that there is nothing to paste.
    QApplication::clipboard()->clear();
  }

  // A document saved under the name, holding the text.
  void SaveDocument(const QString& fileName, const QString& text) const {
    // Writes through the document store itself, without a window, so WordState() is not touched by
    // this helper. A result that tests true means the save failed, hence ASSERT_FALSE; a failed
    // ASSERT leaves this helper but not the calling test.
    TextDocument document;
    QTextCursor(&document).insertText(text);
    ASSERT_FALSE(SaveTextDocument(app_.FilePath(fileName), document, {}));
  }
  // Bytes that do not decode give a marker text instead of an empty string, so a broken file
  // cannot pass for an empty document in a comparison.
  static QString TextOf(const QByteArray& bytes) {
    TextDocument document;
    return DecodeTextDocument(bytes, document).ok ? document.toPlainText() : QStringLiteral("<kein Dokument>");
  }
  // Typing as the user does: the window sees input.
  static void Type(Textv& window, const QString& text) { window.Editor()->Area()->insertPlainText(text); }
  static void SelectAll(Textv& window) { window.Editor()->Area()->selectAll(); }

  // Answers the save-as dialog: a name to type (or none), then the button to press.
  static void AnswerSaveAs(const QString& name, const char* button) {
    // Call this before the command that opens the dialog: the command returns only once the dialog
    // has closed, so the click has to be waiting. Name and button are captured by value because
    // the callback runs after this function has returned.
    WhenModalShows("S_unter", [name, button](QWidget& dialog) {
      // A null name leaves the field as the dialog preset it; an empty but non-null one would
      // clear it.
      if (!name.isNull()) Control<QLineEdit>(dialog, "Text1")->setText(name);
      Click(Control<QPushButton>(dialog, button));
    });
  }
  // The texts of the message boxes in the order they came, which lets a test compare the whole
  // list and so notice a surplus message too.
  QStringList Messages() const {
    QStringList texts;
    for (const auto& m : dialogs_.Shown()) texts << m.text;
    return texts;
  }

  // Names passed to FilePath, Read and Exists are relative to this directory, and it is where the
  // window's documents are expected to turn up.
  werkbank::testing::TempAppDir app_;
  // Answers message boxes and file dialogs from what a test queued, and records what was shown.
  // Dialogs such as S_unter and Dateien do not pass through it; they are answered with
  // WhenModalShows.
  platform::ScriptedDialogs dialogs_;
  // Takes the place of the real sound output, so a test can check which sound file was asked for.
  platform::RecordingSoundOutput sounds_;
};

}  // namespace

// Other tests find controls by the object names listed here, so a renamed button or menu item
// fails here with its name before it puzzles a reader elsewhere.
TEST_F(WordProcessor, OpensUntitledWithItsToolBarAndMenusNamedAsDesigned) {
  Textv window;
  EXPECT_EQ(window.windowTitle(), kUntitledTitle);
  EXPECT_TRUE(WordState().freshFlag);
  EXPECT_EQ(WordState().documentExtension, ".hed");
  // Labels in button order. The index counts from 0 and the object names from 1: "ENDE" at index 0
  // is SSCommand1, "Ausschneiden" at 7 is SSCommand8 and "Rechner" at 11 is SSCommand12. The later
  // tests click the buttons by these numbers.
  const char* const labels[] = {"ENDE",     "Neu",          "Laden",    "Löschen",  "Speichern...", "Druck",
                                "Vorschau", "Ausschneiden", "Kopieren", "Einfügen", "Suchen",       "Rechner"};
  for (int k = 0; k < 12; ++k) {
    auto* button = Control<QToolButton>(window, QStringLiteral("SSCommand%1").arg(k + 1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(labels[k]));
    EXPECT_FALSE(button->icon().isNull());
  }
  // The expected menus from left to right, each with its items from top to bottom. The "&" in a
  // caption is part of the text in Qt and marks the keyboard letter, so the comparison covers that
  // letter as well.
  const struct {
    const char* menu;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> items;
  } menus[] = {
      {"mnu_datei",
       "&Datei",
       {{"mnu_Neu", "&Neue Datei"},
        {"mnu_oeffnen", "Datei &öffnen"},
        {"mnu_loeschen", "Datei &löschen"},
        {"mnu_speichern", "Datei &speichern"},
        {"mnu_kopieren", "Datei &speichern unter..."},
        {"mnu_datei_info", "Datei-Info..."},
        {"mnu_Import", "&Import..."},
        {"mnu_Export", "&Export..."},
        {"mnu_Drucken1", "&Drucken..."},
        {"mnu_Drucker", "&Drucker-Einstellung..."},
        {"mnu_Ende", "&Beenden"}}},
      {"mnu_bearbeiten",
       "&Bearbeiten",
       {{"mnu_rück", "&Rückgängig"},
        {"mnu_Ausschneiden", "&Ausschneiden"},
        {"mnu_kopieren2", "&Kopieren"},
        {"mnu_einfügen", "&Einfügen"},
        {"mnu_Löschen", "&Löschen"},
        {"mnu_markieren", "Alles markieren"}}},
      {"mnu_suchen",
       "&Suchen",
       {{"mnu_such", "&Suchen..."}, {"mnu_ersetzen", "&Ersetzen.."}, {"mnu_weiter", "Weiter suchen..."}}},
      {"mnu_Schrift",
       "&Schrift",
       {{"mnu_Schriftart", "&Schriftart..."},
        {"mnu_Farbe", "Schrift&farbe..."},
        {"mnu_Normal", "&Normal"},
        {"mnu_fett", "&Fett"},
        {"mnu_kursiv", "&Kursiv"},
        {"mnu_Unterstrich", "&Unterstrichen"},
        {"mnu_durchgestrichen", "&Durchgestrichen"},
        {"mnu_hoch", "&Hochgestellt"},
        {"mnu_tief", "&Tiefgestellt"},
        {"mnu_links", "&Linksbündig"},
        {"mnu_zentriert", "&Zentriert"},
        {"mnu_rechts", "&Rechtsbündig"},
        {"mnu_blocksatz", "&Blocksatz"},
        {"mnu_1zeilig", "&Zeilenabstand 1-zeilig"},
        {"mnu_1_5zeilig", "&Zeilenabstand 1.5 zeilig"},
        {"mnu_2zeilig", "&Zeilenabstand 2-zeilig"},
        {"mnu_bildschirmschriften", "Bildschirmschriften"}}},
      {"mnu_Optionen",
       "&Optionen",
       {{"mnu_Dokument", "&Dokumenten-Format..."},
        {"mnu_Absatz", "&Absatz/Tabulatoren..."},
        {"mnu_hinter", "&Hintergrundfarbe"},
        {"mnu_autom", "&Automatischer Zeilenumbruch"},
        {"mnu_Bildrahmen", "Bilder nur als Rahmen darstellen"},
        {"mnu_Zeile", "&Zeilenumbrüche sichtbar"},
        {"mnu_tabsichtbar", "&Tabulatoren sichtbar"},
        {"mnu_leersichtbar", "&Leerzeichen sichbar"}}},
      {"mnu_extra",
       "&Extras",
       {{"mnu_extras_schrift", "Schrift einste&llen"},
        {"mnu_extras_felder", "&Felder einfügen"},
        {"mnu_Vorschau", "&Vorschau"},
        {"mnu_Grafik", "&Bild einfügen..."},
        {"mnu_Tabelle", "&Tabelle einfügen..."},
        {"mnu_tabzeileeinfügen", "Tabellen&zeile einfügen"},
        {"mnu_Tabzeilelöschen", "Tabellenzeile &löschen"},
        {"mnu_format", "&Text formatieren"},
        {"mnu_umbruch", "Seiten&umbruch an Cursorposition"},
        {"mnu_Paginierung", "&Seitenumbruch erneuern"},
        {"mnu_Rechner", "Taschenrechner"},
        {"mnu_Rechtschreibung", "&Rechtschreibung prüfen"}}},
      {"mnu_Sonstiges",
       "&Sonstiges",
       {{"mnu_auto_Speicherung", "&autom. Speichern geänderter Dateien"},
        {"mnu_standard", "&Einstellungen als Standard  speichern"}}},
  };
  // Gathers the titles in the table's order; they are compared with the menu bar at the end,
  // because finding each menu by name says nothing about where it stands.
  QStringList order;
  for (const auto& m : menus) {
    auto* menu = Control<QMenu>(window, m.menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QString::fromUtf8(m.caption));
    order << menu->title();
    QStringList names;
    // Separators are skipped, so they can be moved without touching the table.
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) names << action->objectName();
    QStringList expected;
    for (const auto& [name, caption] : m.items) {
      expected << QString::fromUtf8(name);
      // ASSERT rather than EXPECT, since the next line dereferences the item.
      ASSERT_NE(window.Item(QString::fromUtf8(name)), nullptr) << name;
      EXPECT_EQ(window.Item(QString::fromUtf8(name))->text(), QString::fromUtf8(caption)) << name;
    }
    // Comparing the whole lists catches a missing, an additional or a misplaced item, which the
    // lookup by name alone would not.
    EXPECT_EQ(names, expected) << m.menu;
  }
  QStringList barOrder;
  for (QAction* action : Control<QMenuBar>(window, "Menue")->actions()) barOrder << action->text();
  EXPECT_EQ(barOrder, order);
  window.show();
  // Both checks join the offending controls into one string and compare it with the empty one, so
  // a failure prints which controls are meant.
  EXPECT_EQ(werkbank::testing::UnnamedControls(window).join(", ").toStdString(), "");
  EXPECT_EQ(werkbank::testing::MisleadingControls(window).join(", ").toStdString(), "");
}

// Tab belongs to the letter; Ctrl+Tab and Shift+Tab take the keyboard out of the text, and
// the text area says so to a screen reader.
TEST_F(WordProcessor, TabIsTheTextsAndCtrlTabOrShiftTabLeaveIt) {
  Textv window;
  window.show();
  // Qt reports a focus widget only while one of the application's windows is active; without this
  // wait the focus checks below could fail for no fault of the text area.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTextEdit* area = window.Editor()->Area();
  area->setFocus();
  QTest::keyClick(area, Qt::Key_A);
  QTest::keyClick(area, Qt::Key_Tab);
  // The tab has become a character of the text, where a plain widget would have passed the focus
  // on.
  EXPECT_EQ(area->toPlainText(), "a\t");
  EXPECT_EQ(QApplication::focusWidget(), area);
  QTest::keyClick(area, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_NE(QApplication::focusWidget(), area);
  // Ctrl+Tab has just moved the focus away, so it is put back before the second way out is tried.
  area->setFocus();
  // Qt delivers Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
  QTest::keyClick(area, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_NE(QApplication::focusWidget(), area);
  EXPECT_EQ(area->toPlainText(), "a\t") << "leaving the text typed nothing";
  EXPECT_TRUE(area->accessibleDescription().contains("Strg+Tab")) << area->accessibleDescription().toStdString();
}

// Each attribute is one bit of CharAttributes(), and triggering its item twice sets and then
// clears it. Every case has its own window and so starts from 0, which is what makes the
// comparison with the single bit valid.
TEST_F(WordProcessor, AttributeItemsToggleTheirBitAndFollowTheSelection) {
  const struct {
    const char* item;
    int bit;
  } cases[] = {{"mnu_fett", 1},  {"mnu_Unterstrich", 2}, {"mnu_kursiv", 4}, {"mnu_durchgestrichen", 8},
               {"mnu_tief", 16}, {"mnu_hoch", 32}};
  for (const auto& c : cases) {
    Textv window;
    Type(window, "Grüße");
    SelectAll(window);
    // The check marks are read after RefreshMenu, which brings the named menu into line with the
    // selection.
    window.RefreshMenu("mnu_Schrift");
    EXPECT_TRUE(window.Item("mnu_Normal")->isChecked());
    window.Item(c.item)->trigger();
    EXPECT_EQ(window.Editor()->CharAttributes(), c.bit) << c.item;
    window.RefreshMenu("mnu_Schrift");
    EXPECT_TRUE(window.Item(c.item)->isChecked()) << c.item;
    // "Normal" stands for no attribute at all, so it loses its mark as soon as any one bit is set.
    EXPECT_FALSE(window.Item("mnu_Normal")->isChecked()) << c.item;
    window.Item(c.item)->trigger();
    EXPECT_EQ(window.Editor()->CharAttributes(), 0) << c.item;
  }
}

TEST_F(WordProcessor, SuperscriptAndSubscriptExcludeEachOtherAndNormalClearsAll) {
  Textv window;
  Type(window, "x2");
  SelectAll(window);
  // The starting value is 1 + 4 + 16 = 21: bold, italic and subscript. Superscript then swaps 16
  // for 32 and gives 37, and subscript swaps them back to 21; bold and italic must survive both
  // changes.
  window.Editor()->SetCharAttributes(255, 1 | 4 | 16);
  window.RefreshMenu("mnu_Schrift");
  window.Item("mnu_hoch")->trigger();
  EXPECT_EQ(window.Editor()->CharAttributes(), 1 | 4 | 32);
  window.RefreshMenu("mnu_Schrift");
  EXPECT_FALSE(window.Item("mnu_tief")->isChecked());
  window.Item("mnu_tief")->trigger();
  EXPECT_EQ(window.Editor()->CharAttributes(), 1 | 4 | 16);
  window.Item("mnu_Normal")->trigger();
  EXPECT_EQ(window.Editor()->CharAttributes(), 0);
}

// One window goes through all the rows, so each row builds on the one before. The alignment rows
// end with "mnu_links", which returns the alignment to 0 as the spacing rows expect. If
// "mnu_blocksatz" came last instead, "mnu_2zeilig" would find alignment 3 and fail.
TEST_F(WordProcessor, AlignmentAndSpacingItemsSetTheirCodesAndCheckExactlyOne) {
  const struct {
    const char* item;
    int alignment;
    int spacing;
  } cases[] = {{"mnu_rechts", 1, 0},  {"mnu_zentriert", 2, 0}, {"mnu_blocksatz", 3, 0}, {"mnu_links", 0, 0},
               {"mnu_2zeilig", 0, 2}, {"mnu_1_5zeilig", 0, 1}, {"mnu_1zeilig", 0, 0}};
  Textv window;
  Type(window, "Absatz");
  // The position in each array is the code the editor reports: 1 is "mnu_rechts" and 2 is
  // "mnu_zentriert", although the menu lists centred before right-aligned.
  const char* const alignmentItems[] = {"mnu_links", "mnu_rechts", "mnu_zentriert", "mnu_blocksatz"};
  const char* const spacingItems[] = {"mnu_1zeilig", "mnu_1_5zeilig", "mnu_2zeilig"};
  for (const auto& c : cases) {
    window.Item(c.item)->trigger();
    EXPECT_EQ(window.Editor()->ParagraphAlignment(), c.alignment) << c.item;
    EXPECT_EQ(window.Editor()->LineSpacing(), c.spacing) << c.item;
    window.RefreshMenu("mnu_Schrift");
    // Checks the marks of all four codes, so a mark left standing on the former alignment fails as
    // well as a missing one.
    for (int code = 0; code < 4; ++code)
      EXPECT_EQ(window.Item(alignmentItems[code])->isChecked(), code == c.alignment) << c.item;
    for (int code = 0; code < 3; ++code)
      EXPECT_EQ(window.Item(spacingItems[code])->isChecked(), code == c.spacing) << c.item;
  }
}

TEST_F(WordProcessor, TableCommandsAreOfferedOnlyWhereTheyApply) {
  // Columns are typed first, rows second. Of "2x" the leading 2 counts, so "3" and "2x" give 2
  // rows of 3 columns. Empty fields, or rows of "abc", give no table; expectRows 0 stands for
  // that.
  const struct {
    const char* columns;
    const char* rows;
    int expectRows;
    int expectColumns;
  } cases[] = {{"3", "2x", 2, 3}, {"", "", 0, 0}, {" 4", "abc", 0, 0}};
  for (const auto& c : cases) {
    Textv window;
    window.RefreshMenu("mnu_extra");
    EXPECT_TRUE(window.Item("mnu_Tabelle")->isEnabled());
    EXPECT_FALSE(window.Item("mnu_tabzeileeinfügen")->isEnabled());
    EXPECT_FALSE(window.Item("mnu_Tabzeilelöschen")->isEnabled());
    // The callback holds a reference to the loop's case, which is valid because trigger() below
    // runs the dialog to its end within the same round.
    WhenModalShows("BoxTable", [&c](QWidget& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Tabelle einfügen");
      Control<QLineEdit>(dialog, "Text1")->setText(c.columns);
      Control<QLineEdit>(dialog, "Text2")->setText(c.rows);
      Click(Control<QPushButton>(dialog, "Command1"));
    });
    window.Item("mnu_Tabelle")->trigger();
    // Read at the text cursor, so this also requires the cursor to stand inside the new table; the
    // row commands depend on that.
    QTextTable* table = window.Editor()->Area()->textCursor().currentTable();
    if (c.expectRows == 0) {
      EXPECT_EQ(table, nullptr) << c.columns << "/" << c.rows;
      continue;
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), c.expectRows);
    EXPECT_EQ(table->columns(), c.expectColumns);
    window.RefreshMenu("mnu_extra");
    // With the cursor in a table the offers are reversed: no second table inside the first, but
    // its rows can be changed.
    EXPECT_FALSE(window.Item("mnu_Tabelle")->isEnabled());
    EXPECT_TRUE(window.Item("mnu_tabzeileeinfügen")->isEnabled());
    window.Item("mnu_tabzeileeinfügen")->trigger();
    // 2 rows and the inserted one make 3; deleting one below leads back to 2. The same table
    // object is read both times, so the commands have to change it in place.
    EXPECT_EQ(table->rows(), 3);
    window.Item("mnu_Tabzeilelöschen")->trigger();
    EXPECT_EQ(table->rows(), 2);
  }
}

// The menu items are greyed out when they cannot act, while the tool bar buttons can still be
// clicked and give the reason in a message. Both behaviours are checked for the same state of the
// text.
TEST_F(WordProcessor, CutCopyAndPasteSayWhyNothingHappens) {
  Textv window;
  Type(window, "Text");
  window.RefreshMenu("mnu_bearbeiten");
  EXPECT_FALSE(window.Item("mnu_kopieren2")->isEnabled());
  EXPECT_FALSE(window.Item("mnu_Ausschneiden")->isEnabled());
  EXPECT_FALSE(window.Item("mnu_einfügen")->isEnabled());
  EXPECT_TRUE(window.Item("mnu_rück")->isEnabled());
  // Cut and Copy, by the numbering of the tool bar labels. The record is cleared in each round so
  // that exactly one message per click can be required.
  for (const char* button : {"SSCommand8", "SSCommand9"}) {
    dialogs_.Clear();
    Click(Control<QToolButton>(window, button));
    ASSERT_EQ(dialogs_.Shown().size(), 1u) << button;
    EXPECT_EQ(dialogs_.Shown()[0].text, "Kein Bereich markiert!");
    EXPECT_EQ(dialogs_.Shown()[0].title, "Textverarbeitung");
    EXPECT_EQ(dialogs_.Shown()[0].icon, platform::MsgIcon::Exclamation);
  }
  // Cut without a selection must leave the text as it was.
  EXPECT_EQ(window.Editor()->Document().toPlainText(), "Text");
  dialogs_.Clear();
  Click(Control<QToolButton>(window, "SSCommand10"));
  EXPECT_EQ(Messages(), QStringList{"Die Zwischenablage ist leer!"});
  // The record of sounds is not cleared in this test, so the exact match also shows that the two
  // refusals before played nothing through it.
  EXPECT_EQ(sounds_.Played(), QStringList{app_.FilePath("message.wav")});

  SelectAll(window);
  window.RefreshMenu("mnu_bearbeiten");
  EXPECT_TRUE(window.Item("mnu_kopieren2")->isEnabled());
  // Cutting both empties the text and fills the clipboard, which in turn enables Paste; pasting
  // then restores the same text.
  Click(Control<QToolButton>(window, "SSCommand8"));
  EXPECT_EQ(window.Editor()->Document().toPlainText(), "");
  window.RefreshMenu("mnu_bearbeiten");
  EXPECT_TRUE(window.Item("mnu_einfügen")->isEnabled());
  Click(Control<QToolButton>(window, "SSCommand10"));
  EXPECT_EQ(window.Editor()->Document().toPlainText(), "Text");
}

// The document's own modified flag is not enough for a question: as long as nothing was typed into
// an untitled text, ending closes the window at once and writes no file.
TEST_F(WordProcessor, EndOfAnUntouchedUntitledDocumentAsksNothing) {
  Textv window;
  QSignalSpy finished(&window, &QDialog::finished);
  window.Editor()->Document().setModified(true);  // the editor reports changes, the user typed nothing
  window.EndCommand();
  EXPECT_EQ(finished.size(), 1);
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_FALSE(app_.Exists("NAMENLOS.hed"));
}

TEST_F(WordProcessor, EndOfATypedUntitledDocumentAsksForANameWithThreeWaysOut) {
  // A null name leaves the dialog's field alone, and a null savedAs means that the directory has
  // to stay empty.
  const struct {
    const char* button;
    const char* name;
    bool closes;
    const char* savedAs;
  } cases[] = {
      {"SSCommand2", nullptr, false, nullptr},  // Abbrechen: the window stays
      {"Command2", nullptr, true, nullptr},     // Nicht speichern
      {"SSCommand1", "Oma", true, "Oma.hed"},   // Ok
  };
  for (const auto& c : cases) {
    Textv window;
    QSignalSpy finished(&window, &QDialog::finished);
    Type(window, "Liebe Oma");
    // Input from the user clears the flag that a new window starts with, and with it the right to
    // close without a question.
    EXPECT_FALSE(WordState().freshFlag);
    AnswerSaveAs(c.name ? QString::fromUtf8(c.name) : QString(), c.button);
    window.EndCommand();
    EXPECT_EQ(finished.size(), c.closes ? 1 : 0) << c.button;
    if (c.savedAs) {
      EXPECT_EQ(TextOf(app_.Read(c.savedAs)), "Liebe Oma");
      // The entry is remembered without its extension, in the form in which the chooser lists it.
      EXPECT_EQ(WordState().rememberedEntry, "Oma");
    } else {
      EXPECT_TRUE(app_.Entries().isEmpty()) << c.button;
    }
    // The next round needs an empty directory for its check of the entries, and an untitled state
    // in place of the name just saved.
    for (const QString& file : app_.Entries()) QFile::remove(app_.FilePath(file));
    WordState() = WordProcessorState{};
  }
}

TEST_F(WordProcessor, TheSaveAsDialogAnswersHowTheUserLeftIt) {
  using Answer = S_unter::Answer;
  // Escape has two meanings here. Pressed in the name field it counts as "Nicht speichern", so the
  // caller may go on without saving; rejecting the dialog itself counts as "Abbrechen", so the
  // caller has to stop.
  const struct {
    const char* what;
    std::function<void(QWidget& dialog)> leave;
    Answer answer;
    bool saved;
  } cases[] = {
      {"Ok",
       [](QWidget& dialog) {
         Control<QLineEdit>(dialog, "Text1")->setText("Oma");
         Click(Control<QPushButton>(dialog, "SSCommand1"));
       },
       Answer::Saved, true},
      {"Ok without a name, then Abbrechen",
       [](QWidget& dialog) {
         Control<QLineEdit>(dialog, "Text1")->clear();
         // Ok with an empty name leaves the dialog open, so the click on "Abbrechen" after it is
         // what ends the dialog and gives the answer.
         Click(Control<QPushButton>(dialog, "SSCommand1"));
         Click(Control<QPushButton>(dialog, "SSCommand2"));
       },
       Answer::Cancelled, false},
      {"Nicht speichern", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "Command2")); }, Answer::NotSaved,
       false},
      {"Escape in the name",
       [](QWidget& dialog) { QTest::keyClick(Control<QLineEdit>(dialog, "Text1"), Qt::Key_Escape); }, Answer::NotSaved,
       false},
      {"Escape elsewhere", [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); }, Answer::Cancelled, false},
  };
  for (const auto& c : cases) {
    TextEditor editor;
    QTextCursor(&editor.Document()).insertText("Liebe Oma");
    WhenModalShows("S_unter", c.leave);
    EXPECT_EQ(S_unter(editor).Ask(), c.answer) << c.what;
    EXPECT_EQ(app_.Exists("Oma.hed"), c.saved) << c.what;
    // Removed after each case, or the file from the first one would make the later checks for "not
    // saved" fail.
    QFile::remove(app_.FilePath("Oma.hed"));
  }
}

TEST_F(WordProcessor, TheChooserAnswersWhetherADocumentWasChosen) {
  SaveDocument("Brief.hed", "Inhalt");
  for (const auto& [button, answer] :
       {std::pair{"SSCommand2", Dateien::Answer::Chosen}, std::pair{"SSCommand1", Dateien::Answer::Cancelled}}) {
    // The first round leaves "Brief" in the state; without the reset the cancelled round could not
    // show that the name stays "NAMENLOS".
    WordState() = WordProcessorState{};
    WhenModalShows("Dateien", [button](QWidget& dialog) { Click(Control<QPushButton>(dialog, button)); });
    EXPECT_EQ(Dateien().Ask(), answer) << button;
    EXPECT_EQ(WordState().documentName, answer == Dateien::Answer::Chosen ? "Brief" : "NAMENLOS") << button;
  }
}

TEST_F(WordProcessor, EndOfAChangedNamedDocumentAsksOrSavesByTheAutosaveSwitch) {
  const struct {
    const char* what;
    bool autosave;
    platform::MsgResult answer;
    bool saved;
  } cases[] = {
      {"autosave", true, platform::MsgResult::Ok, true},
      {"asked, yes", false, platform::MsgResult::Yes, true},
      {"asked, no", false, platform::MsgResult::No, false},
  };
  for (const auto& c : cases) {
    SaveDocument("Brief.hed", "alt");
    // Written before the window is built: a new window takes the switch from the settings, as
    // TheAutosaveSwitchIsKeptInTheSettings shows.
    EXPECT_TRUE(WriteSetting(kWerkbankSettings, "Textverarbeitung", "Autospeichern", c.autosave ? "True" : "False"));
    Textv window;
    QSignalSpy finished(&window, &QDialog::finished);
    // The name has to be set first, because CurrentDocumentPath() on the next line is formed from
    // the state.
    WordState().documentName = "Brief";
    ASSERT_TRUE(window.Editor()->LoadDocument(CurrentDocumentPath()));
    // After loading, the cursor stands at the start of the text, so the typed word lands in front:
    // "alt" becomes "neu alt".
    Type(window, "neu ");
    dialogs_.Clear();
    // With autosave on no answer is queued, since no question is expected.
    if (!c.autosave) dialogs_.Answer(c.answer);
    window.EndCommand();
    EXPECT_EQ(finished.size(), 1) << c.what;
    EXPECT_EQ(TextOf(app_.Read("Brief.hed")), c.saved ? "neu alt" : "alt") << c.what;
    if (c.autosave) {
      EXPECT_TRUE(dialogs_.Shown().empty()) << c.what;
    } else {
      ASSERT_EQ(dialogs_.Shown().size(), 1u) << c.what;
      EXPECT_EQ(dialogs_.Shown()[0].text,
                "Die Datei    Brief    wurde geändert !\r Wollen Sie die Änderungen speichern?");
      EXPECT_EQ(dialogs_.Shown()[0].title, "Achtung");
      EXPECT_EQ(dialogs_.Shown()[0].buttons, platform::MsgButtons::YesNo);
    }
  }
}

TEST_F(WordProcessor, ASaveThatFailsKeepsTheTextInTheWindow) {
  SaveDocument("Brief.hed", "alt");
  Textv window;
  QSignalSpy finished(&window, &QDialog::finished);
  WordState().documentName = "Brief";
  ASSERT_TRUE(window.Editor()->LoadDocument(CurrentDocumentPath()));
  Type(window, "neu ");
  // A directory where the temporary file would go: every save fails, as on a full disk.
  QFile::remove(app_.FilePath("Brief.hed"));
  // The old file had to be removed first, since mkdir fails where a file already has the name.
  ASSERT_TRUE(QDir(app_.Path()).mkdir("Brief.hed"));
  dialogs_.Answer(platform::MsgResult::Yes);
  window.EndCommand();
  EXPECT_EQ(finished.size(), 0) << "the text is still only in the window";
  // The first message is the question whether to save, the second reports that saving failed. The
  // window may close only after a save that worked, or the text would be lost.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_TRUE(dialogs_.Shown()[1].text.contains("nicht gespeichert")) << qPrintable(dialogs_.Shown()[1].text);
  EXPECT_EQ(window.Editor()->Document().toPlainText(), "neu alt");
}

// An import sets unnamedImport, and that flag makes New ask even though the text is unmodified.
// The first half saves under a name and so clears the flag; the second half changes the text and
// goes through the export offer as well.
TEST_F(WordProcessor, AfterAnImportTheUserIsAlwaysAskedForAName) {
  app_.Write("brief.txt", "Sehr geehrte Damen und Herren,\r\nvielen Dank.\r\n");
  Textv window;
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath("brief.txt")});
  window.Item("mnu_Import")->trigger();
  EXPECT_TRUE(WordState().unnamedImport);
  EXPECT_TRUE(window.Editor()->Document().toPlainText().startsWith("Sehr geehrte"));
  // Unchanged after the import: New still asks for a name.
  AnswerSaveAs("Import", "SSCommand1");
  window.NewCommand();
  EXPECT_FALSE(WordState().unnamedImport);
  EXPECT_TRUE(TextOf(app_.Read("Import.hed")).startsWith("Sehr geehrte"));
  EXPECT_EQ(window.Editor()->Document().toPlainText(), "");
  EXPECT_EQ(WordState().documentName, "NAMENLOS");

  // Changed after the import: New first offers to export it.
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath("brief.txt")});
  window.Item("mnu_Import")->trigger();
  Type(window, "P.S. ");
  dialogs_.Clear();
  // The order of the questions is: the message offering to save the import, answered with Yes; the
  // file dialog for the export; then the save-as dialog. The exported file has to contain the
  // typed "P.S. ".
  dialogs_.Answer(platform::MsgResult::Yes);
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath("export.txt")});
  // A name is typed but "Nicht speichern" is pressed, so the name must have no effect and no
  // Zweiter.hed may appear.
  AnswerSaveAs("Zweiter", "Command2");
  window.NewCommand();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown()[0].text, "Importdatei:   NAMENLOS    wurde geändert !\rÄnderungen speichern?");
  EXPECT_TRUE(QString::fromUtf8(app_.Read("export.txt")).startsWith("P.S. Sehr geehrte"));
  EXPECT_FALSE(app_.Exists("Zweiter.hed"));
}

TEST_F(WordProcessor, NewAndOpenStopWhenTheSaveQuestionIsCancelled) {
  SaveDocument("Brief.hed", "gespeichert");
  for (const char* command : {"mnu_Neu", "mnu_oeffnen"}) {
    Textv window;
    Type(window, "ungesichert");
    // Empty braces make a null name here, so only "Abbrechen" is pressed. No answer is arranged
    // for the chooser, because a cancelled question has to stop "Datei öffnen" before it gets that
    // far.
    AnswerSaveAs({}, "SSCommand2");
    window.Item(command)->trigger();
    EXPECT_EQ(window.Editor()->Document().toPlainText(), "ungesichert") << command;
  }
}

TEST_F(WordProcessor, DeletingRefusesTheLetterheadsAndRemovesAnythingElse) {
  // One name in mixed case and one in capitals; both are refused with a message and stay the
  // current document. No files are needed, as the refusal goes by the name.
  for (const char* name : {"Briefkop", "BILDER"}) {
    Textv window;
    WordState().documentName = name;
    dialogs_.Clear();
    window.DeleteCommand();
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_TRUE(dialogs_.Shown()[0].text.contains("darf nicht gelöscht werden")) << name;
    EXPECT_EQ(WordState().documentName, name);
  }
  SaveDocument("Brief.hed", "Inhalt");
  EXPECT_TRUE(WriteSetting(kWerkbankSettings, "Textv", "Textname", "Brief"));
  // Cancel comes first because the round with Ok deletes the file that both rounds load.
  for (const platform::MsgResult answer : {platform::MsgResult::Cancel, platform::MsgResult::Ok}) {
    Textv window;
    WordState().documentName = "Brief";
    ASSERT_TRUE(window.Editor()->LoadDocument(CurrentDocumentPath()));
    dialogs_.Clear();
    dialogs_.Answer(answer);
    window.DeleteCommand();
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text, "Wollen Sie wirklich löschen ? ");
    const bool deleted = answer == platform::MsgResult::Ok;
    EXPECT_EQ(app_.Exists("Brief.hed"), !deleted);
    EXPECT_EQ(WordState().documentName, deleted ? "NAMENLOS" : "Brief");
    EXPECT_EQ(window.Editor()->Document().toPlainText(), deleted ? "" : "Inhalt");
    // The setting holds the name of the last document. It has to be emptied together with the
    // deletion, so that it does not go on naming a file that is gone.
    EXPECT_EQ(ReadSetting(kWerkbankSettings, "Textv", "Textname", "?"), deleted ? "" : "Brief");
  }
}

TEST_F(WordProcessor, TheAutosaveSwitchIsKeptInTheSettings) {
  {
    // The inner block destroys the first window before the setting is read, so the value has to
    // come from the settings and not from a window that is still alive.
    Textv window;
    EXPECT_FALSE(window.Autosave());
    window.Item("mnu_auto_Speicherung")->trigger();
    EXPECT_TRUE(window.Autosave());
  }
  EXPECT_EQ(ReadSetting(kWerkbankSettings, "Textverarbeitung", "Autospeichern"), "True");
  Textv again;
  EXPECT_TRUE(again.Autosave());
  again.Item("mnu_auto_Speicherung")->trigger();
  EXPECT_EQ(ReadSetting(kWerkbankSettings, "Textverarbeitung", "Autospeichern"), "False");
}

TEST_F(WordProcessor, OpenLoadsTheChosenDocumentAndDatesItsDateFields) {
  TextDocument dated;
  QTextCursor cursor(&dated);
  cursor.insertText("Datum: ");
  // A date long past, so that a field that was not brought up to date differs from today's.
  InsertField(cursor, "01.01.2000", 164, kDateField);
  ASSERT_FALSE(SaveTextDocument(app_.FilePath("Brief.hed"), dated, {}));
  const QString today = QDate::currentDate().toString("dd.MM.yyyy");

  Textv window;
  WhenModalShows("Dateien", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "SSCommand2")); });
  window.OpenCommand();
  EXPECT_EQ(PlainText(window.Editor()->Document()), "Datum: " + today);
  // The title shows the name in capitals, while the setting below keeps the spelling of the file.
  EXPECT_EQ(window.windowTitle(), "Lumora-Textverarbeitung             Datei: BRIEF");
  EXPECT_EQ(ReadSetting(kWerkbankSettings, "Textv", "Textname"), "Brief");

  // A cancelled choice dates the fields of the document in the window all the same.
  SetFieldText(window.Editor()->Document(), "01.01.2000", kDateField);
  // Setting the field's text may count as a change to the document; with the flag cleared, Open
  // goes to the chooser without asking about saving first.
  window.Editor()->Document().setModified(false);
  WhenModalShows("Dateien", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "SSCommand1")); });
  window.OpenCommand();
  EXPECT_EQ(PlainText(window.Editor()->Document()), "Datum: " + today);
}

TEST_F(WordProcessor, TheChooserListsTextDocumentsFirstAndLetterheadsInUpperCase) {
  // The number is padded to two digits, from brief01 to brief20, so that sorting by name is also
  // sorting by number. The contents are no valid document, which does not matter to a list that
  // goes by file names.
  for (int n = 1; n <= 20; ++n) app_.Write(QStringLiteral("brief%1.hed").arg(n, 2, 10, QChar(u'0')), "x");
  app_.Write("briefkop.dru", "x");
  WordState().rememberedEntry = "brief15";
  Dateien chooser;
  chooser.show();
  auto* list = Control<QListWidget>(chooser, "Liste1");
  // The list is filled after the dialog shows, hence the waiting comparison. It comes to 20 and
  // not 21, because the letterhead belongs to the other list.
  QTRY_COMPARE(list->count(), 20);
  EXPECT_TRUE(Control<QRadioButton>(chooser, "Option3d1")->isChecked());
  EXPECT_EQ(list->currentItem()->text(), "brief15");
  // Rows count from 0: the remembered brief15 is row 14 and the top line is row 2, brief03.
  EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 2) << "scrolled so that the third name is the top line";
  Click(Control<QRadioButton>(chooser, "Option3d2"));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "BRIEFKOP");

  // Choosing: the dialog stays until its timer ticks.
  QSignalSpy finished(&chooser, &QDialog::finished);
  // The click stores the choice in WordState() at once but only starts the timer; the dialog
  // finishes when that fires after 200 ms. Until then the choice between the two lists is locked.
  Click(Control<QPushButton>(chooser, "SSCommand2"));
  EXPECT_TRUE(chooser.Timer()->isActive());
  EXPECT_EQ(finished.size(), 0);
  EXPECT_EQ(chooser.Timer()->interval(), 200);
  EXPECT_FALSE(Control<QRadioButton>(chooser, "Option3d1")->isEnabled());
  EXPECT_EQ(WordState().documentName, "BRIEFKOP");
  EXPECT_EQ(WordState().documentExtension, ".dru");
  EXPECT_EQ(WordState().rememberedEntry, "brief15") << "a letterhead is not remembered";
  // Allows ten times the timer's interval, so a slow machine does not fail the test.
  EXPECT_TRUE(finished.wait(2000));
}

TEST_F(WordProcessor, WithOnlyLetterheadsTheChooserOffersOnlyThem) {
  app_.Write("bilder.dru", "x");
  Dateien chooser;
  chooser.show();
  // Waits because the dialog finds out what files there are only after it is shown; the other two
  // checks rely on this having happened.
  QTRY_VERIFY(!Control<QRadioButton>(chooser, "Option3d1")->isEnabled());
  EXPECT_TRUE(Control<QRadioButton>(chooser, "Option3d2")->isChecked());
  EXPECT_EQ(Control<QListWidget>(chooser, "Liste1")->item(0)->text(), "BILDER");
}

// The rows share one window and one Alt.hed, so their order matters: No has to be tried before
// Yes, which closes the dialog and overwrites the file.
TEST_F(WordProcessor, TheSaveAsDialogRefusesPathsAndAsksBeforeOverwriting) {
  SaveDocument("Alt.hed", "alter Brief");
  Textv window;
  Type(window, "neuer Brief");
  const struct {
    const char* typed;
    platform::MsgResult answer;
    bool stays;
    const char* message;
  } cases[] = {
      {"../weg", platform::MsgResult::Ok, true, "Dateiname"},
      {"Alt", platform::MsgResult::No, true, "Datei existiert bereits, überschreiben ?"},
      {"Alt", platform::MsgResult::Yes, false, "Datei existiert bereits, überschreiben ?"},
  };
  for (const auto& c : cases) {
    dialogs_.Clear();
    dialogs_.Answer(c.answer);
    bool stayed = false;
    QString left;
    // Capturing by reference is valid here because SaveAsCommand() returns only after the dialog
    // has closed, while these variables still exist.
    WhenModalShows("S_unter", [&](QWidget& dialog) {
      Control<QLineEdit>(dialog, "Text1")->setText(c.typed);
      Click(Control<QPushButton>(dialog, "SSCommand1"));
      // The message box is answered within the click on Ok, so at this point the dialog has
      // already decided whether to stay.
      stayed = dialog.isVisible();
      left = Control<QLineEdit>(dialog, "Text1")->text();
      // A dialog that stayed open has to be closed here, or SaveAsCommand() would not return.
      if (stayed) Click(Control<QPushButton>(dialog, "SSCommand2"));
    });
    window.SaveAsCommand();
    EXPECT_EQ(stayed, c.stays) << c.typed;
    ASSERT_EQ(dialogs_.Shown().size(), 1u) << c.typed;
    EXPECT_TRUE(dialogs_.Shown()[0].text.contains(QString::fromUtf8(c.message))) << c.typed;
    if (c.answer == platform::MsgResult::No) {
      EXPECT_EQ(left, "") << "No empties the name";
    }
  }
  EXPECT_EQ(TextOf(app_.Read("Alt.hed")), "neuer Brief");
  EXPECT_FALSE(QFile::exists(QDir(app_.Path()).filePath("../weg.hed")));
}

TEST_F(WordProcessor, ADocumentThatCannotBeReadIsReportedAndNeverSavedOver) {
  // The length is given because the data contains zero bytes, at which a plain C string would end:
  // 12 bytes of header, 4 of "BODY" and 2 more make 18. The literal is split because the B of
  // "BODY" is a hexadecimal digit and would otherwise be taken into the escape before it.
  const QByteArray damaged(
      "WBTXT\r\n\x1a\x01\x00\x01\x00"
      "BODY\xff\xff",
      18);
  app_.Write("Kaputt.hed", damaged);
  Textv window;
  Type(window, "vorher");
  // Two dialogs come in turn, first the question about the typed text and then the chooser. Both
  // answers are arranged beforehand and told apart by the dialog's object name.
  AnswerSaveAs({}, "Command2");
  WhenModalShows("Dateien", [](QWidget& dialog) { Click(Control<QPushButton>(dialog, "SSCommand2")); });
  window.OpenCommand();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_TRUE(dialogs_.Shown().back().text.contains("beschädigt")) << qPrintable(dialogs_.Shown().back().text);
  // The name of the unreadable file must not stay in the state; otherwise the save below would
  // write over the damaged file, which might still be recovered.
  EXPECT_EQ(WordState().documentName, "NAMENLOS");
  EXPECT_EQ(window.windowTitle(), kUntitledTitle);
  window.SaveCommand();
  EXPECT_EQ(app_.Read("Kaputt.hed"), damaged);
}

TEST_F(WordProcessor, EscInTheTextIsTheEndButtonWithItsQuestion) {
  Textv window;
  QSignalSpy finished(&window, &QDialog::finished);
  window.show();
  Type(window, "Entwurf");
  bool asked = false;
  WhenModalShows("S_unter", [&asked](QWidget& dialog) {
    asked = true;
    Click(Control<QPushButton>(dialog, "SSCommand2"));
  });
  // The key goes to the text area and not to the window, since that is where the focus is while
  // somebody writes.
  QTest::keyClick(window.Editor()->Area(), Qt::Key_Escape);
  EXPECT_TRUE(asked);
  EXPECT_EQ(finished.size(), 0);
  window.Editor()->Document().setModified(false);  // saved meanwhile: ends without a question
  QTest::keyClick(window.Editor()->Area(), Qt::Key_Escape);
  EXPECT_EQ(finished.size(), 1);
}

TEST_F(WordProcessor, PrintingUsesTheLettersPaperAndLeavesThePrintersSetupAlone) {
  TextEditor editor;
  editor.Area()->insertPlainText("Brief");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(app_.FilePath("druck.pdf"));
  // Deliberately a different paper from the letter's, so that it shows whether the page came from
  // the document or from the printer.
  printer.setPageSize(QPageSize(QPageSize::A5));
  editor.PrintOn(printer);
  // The printer was lent: after printing it has its A5 again, although the page itself was printed
  // on A4.
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_FALSE(printer.fullPage());
  const werkbank::testing::PdfText pdf = werkbank::testing::ReadPdfText(app_.FilePath("druck.pdf"));
  ASSERT_TRUE(pdf.read) << qPrintable(pdf.error);
  ASSERT_EQ(pdf.pages.size(), 1);
  // PDF measures in points of 1/72 inch, so the 210 mm of A4 are 210 / 25.4 * 72 = 595.3; A5 would
  // be about 420. The list of pages counts from 0, while Find below takes page 1 as the first.
  EXPECT_NEAR(pdf.pages[0].width(), 595, 1) << "A4, the letter's paper";
  EXPECT_EQ(pdf.Find(1, "Brief").size(), 1);
}

TEST_F(WordProcessor, TheCalculatorOpensModallyFromTheToolBarAndTheMenu) {
  Textv window;
  window.show();
  int shown = 0;
  // Round 0 takes the tool bar button, round 1 the menu item; both have to bring up the same modal
  // dialog.
  for (int round = 0; round < 2; ++round) {
    WhenModalShows("Calculator", [&shown](QWidget& calculator) {
      ++shown;
      EXPECT_TRUE(calculator.isModal());
      EXPECT_EQ(calculator.windowTitle(), "Taschen-Rechner");
      // Closes the calculator, as the command waits for it. The cast is needed because the
      // callback receives a plain QWidget.
      static_cast<QDialog&>(calculator).reject();
    });
    if (round == 0)
      Click(Control<QToolButton>(window, "SSCommand12"));
    else
      window.Item("mnu_Rechner")->trigger();
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(platform::CurrentMousePointer(), platform::MousePointer::Normal);
}

namespace {

// Answers the word processor's own dialogs as they come, by the button named for each, and
// keeps the names of those that came; unexpected ones are answered too, so that no step
// waits for a user.
class ModalAnswers {
 public:
  // Looks for a visible modal dialog each time the event loop comes round. A modal dialog runs an
  // event loop of its own, in which this timer goes on ticking, so dialogs are answered while the
  // command that opened them is still waiting.
  explicit ModalAnswers(QHash<QString, QString> buttons) : buttons_(std::move(buttons)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // A dialog without an entry in the table is neither clicked nor recorded.
      if (!modal || !modal->isVisible() || !buttons_.contains(modal->objectName())) return;
      if (!shown_.isEmpty() && modal == last_) return;  // pressed, and not yet gone
      // Remembered and recorded before the click, because the click may process events and let the
      // timer tick again while the same dialog is still up.
      last_ = modal;
      shown_ << modal->objectName();
      Click(Control<QAbstractButton>(*modal, buttons_.value(modal->objectName())));
    });
    // An interval of 0 makes the timer fire whenever the event loop has dealt with what was
    // pending.
    poll_.start(0);
  }
  const QStringList& Shown() const { return shown_; }

 private:
  QHash<QString, QString> buttons_;
  QTimer poll_;
  QStringList shown_;
  // A QPointer becomes null when its dialog is destroyed, so a later dialog that happens to get
  // the same address is not mistaken for the one already answered.
  QPointer<QWidget> last_;
};

// Picks the document in the chooser once its list is filled (a letterhead from the list of
// letterheads) and confirms; `meanwhile` runs just before, as if another program acted.
void ChooseDocument(const QString& name, bool letterhead, std::function<void()> meanwhile = {}) {
  // Everything is captured by value, since the callback runs long after this function has
  // returned.
  WhenModalShows("Dateien", [name, letterhead, meanwhile](QWidget& dialog) {
    auto* list = Control<QListWidget>(dialog, "Liste1");
    // The chooser fills its list through the event loop. The limit of 1000 turns lets an empty
    // list end in the failed check below instead of an endless wait.
    for (int turn = 0; turn < 1000 && list->count() == 0; ++turn) QCoreApplication::processEvents();
    if (letterhead) Click(Control<QRadioButton>(dialog, "Option3d2"));
    // MatchFixedString ignores case, so "Falle" also finds the letterhead that is listed as
    // "FALLE".
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1) << qPrintable(name);
    list->setCurrentItem(found.first());
    if (meanwhile) meanwhile();
    Click(Control<QPushButton>(dialog, "SSCommand2"));
  });
}

}  // namespace

// Crosses 7 ways out with 4 states of the text, 28 rounds in all. Each round expects exactly one
// question if there are changes and none otherwise, so a way that forgets to ask fails just like
// one that asks twice.
TEST_F(WordProcessor, EveryWayToLeaveOrReplaceTheTextAsksAboutChangesAndOnlyAboutChanges) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(WERKBANK_DATA_DIR "/testtext.hed"), app_.FilePath("testtext.hed")));
  const QByteArray shipped = app_.Read("testtext.hed");
  enum class Text { Fresh, Opened, OpenedAndTyped, Typed };
  const struct {
    Text text;
    const char* what;
    bool asks;
  } texts[] = {
      {Text::Fresh, "a new window", false},
      {Text::Opened, "testtext as opened", false},
      {Text::OpenedAndTyped, "testtext with a change", true},
      {Text::Typed, "an untitled text", true},
  };
  const struct {
    const char* way;
    std::function<void(Textv&)> take;
  } ways[] = {
      {"Esc", [](Textv& w) { QTest::keyClick(w.Editor()->Area(), Qt::Key_Escape); }},
      {"the close box", [](Textv& w) { w.close(); }},
      {"ENDE", [](Textv& w) { Click(Control<QToolButton>(w, "SSCommand1")); }},
      {"Beenden", [](Textv& w) { w.Item("mnu_Ende")->trigger(); }},
      {"Neu", [](Textv& w) { Click(Control<QToolButton>(w, "SSCommand2")); }},
      {"Laden", [](Textv& w) { Click(Control<QToolButton>(w, "SSCommand3")); }},
      {"Import", [](Textv& w) { w.Item("mnu_Import")->trigger(); }},
  };
  for (const auto& way : ways) {
    for (const auto& text : texts) {
      // The state outlives the window of the round before, so each round starts by making it
      // untitled again.
      WordState() = WordProcessorState{};
      Textv window;
      window.show();
      if (text.text == Text::Opened || text.text == Text::OpenedAndTyped) {
        ChooseDocument("testtext", false);
        window.OpenCommand();
        ASSERT_EQ(WordState().documentName, "testtext");
      }
      if (text.text == Text::OpenedAndTyped || text.text == Text::Typed) Type(window, "Nachtrag ");
      dialogs_.Clear();
      dialogs_.Answer(platform::MsgResult::No);  // whatever is asked: the changes are not kept
      // Created only after the document has been opened; earlier, it would have pressed
      // "Abbrechen" in the chooser that ChooseDocument is about to answer. "Command2" in S_unter
      // is "Nicht speichern".
      const ModalAnswers answers({{"S_unter", "Command2"}, {"Dateien", "SSCommand1"}});
      way.take(window);
      QStringList asked = answers.Shown();
      asked.removeAll("Dateien");  // Laden's chooser asks nothing about the text
      for (const auto& message : dialogs_.Shown()) asked << message.text;
      // An untitled text is asked about with the save-as dialog, which appears here under its
      // object name; a document with a name is asked about with a message box, which appears with
      // its text.
      const QString question = text.text == Text::Typed
                                   ? QStringLiteral("S_unter")
                                   : QStringLiteral(
                                         "Die Datei    testtext    wurde geändert !\r Wollen Sie die Änderungen "
                                         "speichern?");
      EXPECT_EQ(asked, text.asks ? QStringList{question} : QStringList{}) << way.way << ", " << text.what;
    }
  }
  // Since every question was answered with not saving, the opened file has to be the same byte for
  // byte, and no file may have been added for the untitled texts.
  EXPECT_EQ(app_.Read("testtext.hed"), shipped);
  EXPECT_EQ(QDir(app_.Path()).entryList({"*.hed"}), QStringList{"testtext.hed"});
}

// Runs 8 kinds of unreadable file, each once as a text document and once as a letterhead. Each
// must give exactly one message with the file's name and the cause, and afterwards the same window
// has to open, edit and ask about a good document as usual.
TEST_F(WordProcessor, AHostileDocumentIsRefusedWithItsNameAndCauseAndTheWindowGoesOn) {
  SaveDocument("Gut.hed", "guter Brief");
  TextDocument letter;
  QTextCursor(&letter).insertText("Hallo");
  const QByteArray saved = EncodeTextDocument(letter, {});
  QByteArray oneByte = saved;
  // The sum is 20 bytes from the start of "BODY": 4 for the word itself and 16 into what follows.
  // It depends on the layout that EncodeTextDocument writes for this one-word letter, so a change
  // of the format has to be followed here.
  oneByte[saved.indexOf("BODY") + 4 + 4 + 4 + 1 + 4 + 3] = 0x7f;  // the paragraph's property count
  QByteArray noise(4096, Qt::Uninitialized);
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  QRandomGenerator random(2026);
  for (char& byte : noise) byte = char(random.bounded(256));
  // Returns a function that replaces the file's content with the given bytes. It holds its own
  // copy of them, and it reports success only if all of them were written.
  const auto write = [](const QByteArray& bytes) {
    return [bytes](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
  };
  // The placeholder file is removed first, because the pipe or link has to be made under the same
  // name.
  const auto instead = [](werkbank::testing::NotAFile kind) {
    return [kind](const QString& path) { return QFile::remove(path) && werkbank::testing::MakeNotAFile(kind, path); };
  };
  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
    // True for the kinds the list would not show: they replace an ordinary file after it has been
    // listed, just before it is opened.
    bool whileChoosing;  // made after the list was filled: the list shows only files
    const char* cause;
  } kinds[] = {
      {"a pipe", instead(werkbank::testing::NotAFile::Pipe), true, werkbank::testing::kNotAFileText},
      {"a link to a device", instead(werkbank::testing::NotAFile::DeviceLink), true, werkbank::testing::kNotAFileText},
      {"gone before it was opened", [](const QString& path) { return QFile::remove(path); }, true,
       "Die Datei ist nicht vorhanden."},
      {"a sparse file of 2 GB", [](const QString& path) { return QFile(path).resize(qint64(2) * 1024 * 1024 * 1024); },
       false, "zu groß"},
      {"cut short", write(saved.left(saved.size() - 10)), false, "beschädigt oder unvollständig"},
      {"one byte changed", write(oneByte), false, "beschädigt oder unvollständig"},
      {"random bytes", write(noise), false, "kein Textdokument"},
      {"a header and random bytes", write(saved.left(12) + noise), false, "beschädigt oder unvollständig"},
  };
  for (const char* file : {"Falle.hed", "FALLE.dru"}) {
    const bool letterhead = QString::fromLatin1(file).endsWith(".dru");
    for (const auto& kind : kinds) {
      const QString path = app_.FilePath(file);
      // A placeholder under the name, which the kinds made during choosing need in order to be
      // listed at all; the others turn it into the bad file right away.
      app_.Write(file, "x");
      if (!kind.whileChoosing) {
        ASSERT_TRUE(kind.make(path)) << kind.what;
      }
      WordState() = WordProcessorState{};
      Textv window;
      window.show();
      dialogs_.Clear();
      // Runs inside OpenCommand() below, within the same round, so the reference to the kind is
      // still valid.
      ChooseDocument("Falle", letterhead, [&kind, path] {
        if (kind.whileChoosing) {
          ASSERT_TRUE(kind.make(path)) << kind.what;
        }
      });
      window.OpenCommand();
      // Exactly one message: a refusal must neither pass in silence nor be reported twice.
      ASSERT_EQ(dialogs_.Shown().size(), 1u) << kind.what << " " << file;
      const QString message = dialogs_.Shown()[0].text;
      EXPECT_TRUE(message.contains(file)) << kind.what << ": " << qPrintable(message);
      EXPECT_TRUE(message.contains(QString::fromUtf8(kind.cause))) << kind.what << ": " << qPrintable(message);
      EXPECT_EQ(window.windowTitle(), kUntitledTitle) << kind.what;

      // The next document opens, takes what is typed, and is not left without a question.
      ChooseDocument("Gut", false);
      window.OpenCommand();
      EXPECT_EQ(window.Editor()->Document().toPlainText(), "guter Brief") << kind.what;
      // Loading leaves the cursor at the start; moved to the end, the typed mark gives "guter
      // Brief!".
      window.Editor()->Area()->moveCursor(QTextCursor::End);
      werkbank::testing::TypeText(window.Editor()->Area(), "!");
      EXPECT_EQ(window.Editor()->Document().toPlainText(), "guter Brief!") << kind.what;
      EXPECT_TRUE(window.Editor()->IsModified()) << kind.what;
      dialogs_.Clear();
      // Answering No keeps Gut.hed as it was, which the next round and the check after the loops
      // rely on.
      dialogs_.Answer(platform::MsgResult::No);
      window.EndCommand();
      EXPECT_EQ(dialogs_.Shown().size(), 1u) << kind.what << ": ENDE asks about the change";
      // Clears the name for the next round, so that its placeholder becomes an ordinary file and
      // is not written into a pipe or through a link left behind.
      QFile::remove(path);
    }
  }
  EXPECT_EQ(TextOf(app_.Read("Gut.hed")), "guter Brief");
}

TEST_F(WordProcessor, ASaveAsThatIsTurnedAwayFromLeavesTheDocumentItsName) {
  SaveDocument("Alt.hed", "alter Brief");
  Textv window;
  Type(window, "neuer Brief");
  dialogs_.Answer(platform::MsgResult::No);  // not over Alt
  WhenModalShows("S_unter", [](QWidget& dialog) {
    Control<QLineEdit>(dialog, "Text1")->setText("Alt");
    // Ok brings the question about overwriting, and the queued No leaves the dialog open; the next
    // click then cancels it.
    Click(Control<QPushButton>(dialog, "SSCommand1"));
    Click(Control<QPushButton>(dialog, "SSCommand2"));
  });
  window.SaveAsCommand();
  EXPECT_EQ(WordState().documentName, "NAMENLOS");
  EXPECT_EQ(window.windowTitle(), kUntitledTitle);
  // The real test of the name: had "Alt" been taken over before the save was certain, this plain
  // save would overwrite Alt.hed without a question.
  window.Item("mnu_speichern")->trigger();
  EXPECT_EQ(TextOf(app_.Read("Alt.hed")), "alter Brief");
  EXPECT_EQ(TextOf(app_.Read("NAMENLOS.hed")), "neuer Brief");
}

TEST_F(WordProcessor, AnImportedTextIsAnUntitledDocument) {
  SaveDocument("Brief.hed", "Brief");
  app_.Write("notiz.txt", "eingelesen");
  Textv window;
  // A named document is opened first so that there is a name the import could wrongly keep; the
  // plain save below would then replace the letter with the imported note.
  ChooseDocument("Brief", false);
  window.OpenCommand();
  dialogs_.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app_.FilePath("notiz.txt")});
  window.Item("mnu_Import")->trigger();
  EXPECT_EQ(window.Editor()->Document().toPlainText(), "eingelesen");
  EXPECT_EQ(WordState().documentName, "NAMENLOS");
  EXPECT_EQ(window.windowTitle(), kUntitledTitle);
  window.Item("mnu_speichern")->trigger();
  EXPECT_EQ(TextOf(app_.Read("Brief.hed")), "Brief");
  EXPECT_EQ(TextOf(app_.Read("NAMENLOS.hed")), "eingelesen");
}

TEST_F(WordProcessor, TheShippedLetterheadsOpenFromTheChooserAndAreSavedIntoTheirFiles) {
  for (const char* name : {"briefkop.dru", "bilder.dru"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(WERKBANK_DATA_DIR "/") + name, app_.FilePath(name))) << name;
  for (const char* shown : {"BRIEFKOP", "BILDER"}) {
    WordState() = WordProcessorState{};
    Textv window;
    // The chooser lists letterheads in capitals although the copied files have small letters, so
    // from here on the state holds a name spelled differently from its file.
    ChooseDocument(shown, true);
    window.OpenCommand();
    EXPECT_TRUE(dialogs_.Shown().empty()) << shown << ": " << qPrintable(Messages().join(" | "));
    EXPECT_EQ(WordState().documentName, shown);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumora-Textverarbeitung             Datei: ") + shown);
    EXPECT_FALSE(window.Editor()->Document().isEmpty()) << shown;
    // Typed at the start of the text, where loading leaves the cursor; the check at the end looks
    // for it there.
    Type(window, "Neu: ");
    window.Item("mnu_speichern")->trigger();
  }
  // Saving under the name BRIEFKOP has to reach briefkop.dru. Where file names distinguish
  // capitals, a second file BRIEFKOP.dru would otherwise show up in this list.
  EXPECT_EQ(QDir(app_.Path()).entryList({"*.dru"}, QDir::Files, QDir::Name),
            (QStringList{"bilder.dru", "briefkop.dru"}));
  TextDocument saved;
  ASSERT_TRUE(DecodeTextDocument(app_.Read("briefkop.dru"), saved).ok);
  EXPECT_TRUE(saved.toPlainText().startsWith("Neu: "));
}
