// The editing component's own commands, as the word processor's window uses them.
#include "wordproc/text_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

#include "launcher/program_state.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"
#include "wordproc/absatz_dialog.h"
#include "wordproc/box_table_dialog.h"
#include "wordproc/dokument_format_dialog.h"
#include "wordproc/druck_auswahl_dialog.h"
#include "wordproc/field_dialog.h"
#include "wordproc/s_unter_dialog.h"
#include "wordproc/suchen_dialog.h"

using namespace werkbank;
using namespace werkbank::wordproc;

namespace {

struct FontRun {
  QString text;
  QString family;
  double size;
  bool bold;
  bool italic;
};

// Each run of the text with its font as the text shows it.
QList<FontRun> FontRuns(const TextEditor& editor) {
  QList<FontRun> runs;
  for (QTextBlock block = editor.Document().begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QFont font = it.fragment().charFormat().font().resolve(editor.Document().defaultFont());
      runs.append({it.fragment().text(), font.family(), font.pointSizeF(), font.bold(), font.italic()});
    }
  return runs;
}

QTextCharFormat Font(const QString& family, bool bold) {
  QTextCharFormat format;
  format.setFontFamilies({family});
  format.setFontPointSize(12);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  return format;
}

}  // namespace

// The font dialog is preset with the selection's font; OK changes only what the user changed
// there, so a selection of two fonts, one of them bold, keeps both fonts and the bold one.
TEST(TextEditorFont, OkChangesOnlyWhatTheUserChanged) {
  struct Case {
    const char* what;
    std::function<void(platform::FontChoice&)> change;
    QList<FontRun> expected;
  };
  const Case cases[] = {
      {"nothing",
       [](platform::FontChoice&) {},
       {{"fett", "DejaVu Serif", 12, true, false}, {" mager", "DejaVu Sans", 12, false, false}}},
      {"the size",
       [](platform::FontChoice& font) { font.size = 16; },
       {{"fett", "DejaVu Serif", 16, true, false}, {" mager", "DejaVu Sans", 16, false, false}}},
      {"bold",
       [](platform::FontChoice& font) { font.bold = true; },
       {{"fett", "DejaVu Serif", 12, true, false}, {" mager", "DejaVu Sans", 12, true, false}}},
      {"the family",
       [](platform::FontChoice& font) { font.name = "DejaVu Sans Mono"; },
       {{"fett", "DejaVu Sans Mono", 12, true, false}, {" mager", "DejaVu Sans Mono", 12, false, false}}},
  };
  launcher::State() = launcher::ProgramState{};
  werkbank::testing::TempAppDir app;
  for (const Case& c : cases) {
    platform::ScriptedDialogs dialogs;
    TextEditor editor;
    QTextCursor cursor(&editor.Document());
    cursor.insertText("fett", Font("DejaVu Serif", true));
    cursor.insertText(" mager", Font("DejaVu Sans", false));
    editor.SelectAll();
    // Cancelled first, to learn what the dialog is preset with.
    editor.ShowFontDialog();
    ASSERT_EQ(dialogs.FontPresets().size(), 1u) << c.what;
    platform::FontChoice answer = dialogs.FontPresets()[0];
    EXPECT_FALSE(answer.bold) << c.what;  // not all of it is bold
    EXPECT_DOUBLE_EQ(answer.size, 12) << c.what;
    c.change(answer);
    dialogs.AnswerFont(answer);
    editor.ShowFontDialog();
    const QList<FontRun> runs = FontRuns(editor);
    ASSERT_EQ(runs.size(), c.expected.size()) << c.what;
    for (qsizetype i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.expected[i].text) << c.what;
      EXPECT_EQ(runs[i].family, c.expected[i].family) << c.what << " " << qPrintable(runs[i].text);
      EXPECT_DOUBLE_EQ(runs[i].size, c.expected[i].size) << c.what << " " << qPrintable(runs[i].text);
      EXPECT_EQ(runs[i].bold, c.expected[i].bold) << c.what << " " << qPrintable(runs[i].text);
      EXPECT_EQ(runs[i].italic, c.expected[i].italic) << c.what << " " << qPrintable(runs[i].text);
    }
  }
}

// Text in the document's own font: the dialog shows that font, not an empty name.
TEST(TextEditorFont, PresetsTheDocumentsFontForPlainText) {
  launcher::State() = launcher::ProgramState{};
  werkbank::testing::TempAppDir app;
  platform::ScriptedDialogs dialogs;
  TextEditor editor;
  QTextCursor(&editor.Document()).insertText("Brief");
  editor.SelectAll();
  editor.ShowFontDialog();
  ASSERT_EQ(dialogs.FontPresets().size(), 1u);
  EXPECT_EQ(dialogs.FontPresets()[0].name, editor.Document().defaultFont().family());
  EXPECT_DOUBLE_EQ(dialogs.FontPresets()[0].size, editor.Document().defaultFont().pointSizeF());
}

// The export proposes the document's name and writes the kind of file the user chose, also
// when the name typed ends in something that is no kind of file.
TEST(TextEditorExport, ProposesTheDocumentsNameAndWritesTheKindChosen) {
  launcher::State() = launcher::ProgramState{};
  werkbank::testing::TempAppDir app;
  platform::ScriptedDialogs dialogs;
  TextEditor editor;
  QTextCursor(&editor.Document()).insertText("Angebot für Frau Brandt");
  const struct {
    const char* chosen;
    int kind;  // Text, HTML, Markdown, OpenDocument, PDF
    const char* written;
    QByteArray starts;
  } cases[] = {
      {"Angebot", 2, "Angebot.html", "<!DOCTYPE HTML"},
      {"Angebot 3.2025", 4, "Angebot 3.2025.odt", "PK"},
      {"Angebot.md", 1, "Angebot.md", "Angebot für"},
      {"Angebot.PDF", 1, "Angebot.PDF", "%PDF"},
  };
  for (const auto& c : cases) {
    dialogs.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app.FilePath(c.chosen), c.kind});
    EXPECT_TRUE(editor.ShowExportDialog("Angebot Mai")) << c.chosen;
    EXPECT_TRUE(app.Read(c.written).startsWith(c.starts)) << c.written;
  }
  ASSERT_EQ(dialogs.FileDialogsShown().size(), std::size(cases));
  const platform::FileDialogRequest& request = dialogs.FileDialogsShown()[0];
  EXPECT_EQ(QFileInfo(request.proposedFile).fileName(), "Angebot Mai");
  EXPECT_TRUE(request.save);
  EXPECT_TRUE(dialogs.Shown().empty());

  // An extension added after the dialog asks before it overwrites.
  app.Write("Angebot 3.2025.odt", "vorher");
  dialogs.Answer(platform::MsgResult::No);
  dialogs.AnswerFile({platform::FileDialogResult::Outcome::Chosen, app.FilePath("Angebot 3.2025"), 4});
  EXPECT_FALSE(editor.ShowExportDialog("Angebot"));
  EXPECT_EQ(app.Read("Angebot 3.2025.odt"), "vorher");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Angebot 3.2025.odt existiert bereits, überschreiben ?");
}

namespace {

// What the text area shows, as the screen shows it.
QImage Shown(TextEditor& editor) {
  editor.resize(640, 320);
  editor.show();
  QApplication::processEvents();
  return editor.Area()->viewport()->grab().toImage();
}

// The rows of the picture that are drawn on across most of its width.
QList<int> LinesAcross(const QImage& image) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    int drawn = 0;
    for (int x = 0; x < image.width(); ++x) drawn += qGray(image.pixel(x, y)) < 200;
    if (drawn > image.width() / 3) rows << y;
  }
  return rows;
}

bool SameIn(const QImage& a, const QImage& b, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

}  // namespace

// A page break shows on the screen as a line across the page between the two paragraphs.
TEST(TextEditorView, APageBreakShowsAsALineAcrossThePage) {
  launcher::State() = launcher::ProgramState{};
  werkbank::testing::TempAppDir app;
  TextEditor editor;
  QTextCursor cursor(&editor.Document());
  cursor.insertText("Erste Seite");
  cursor.insertBlock();
  cursor.insertText("Noch die erste");
  const QImage without = Shown(editor);
  editor.Area()->setTextCursor(cursor);
  editor.InsertPageBreak();
  editor.Area()->textCursor().insertText("Zweite Seite");
  const QImage with = Shown(editor);
  EXPECT_TRUE(LinesAcross(without).isEmpty());
  const QList<int> lines = LinesAcross(with);
  ASSERT_FALSE(lines.isEmpty());
  const QTextBlock second = editor.Document().findBlockByNumber(2);
  const int top = editor.Area()->cursorRect(QTextCursor(second)).top();
  EXPECT_LE(lines.front(), top);
  EXPECT_GE(lines.front(), editor.Area()->cursorRect(QTextCursor(second.previous())).bottom() - 1);
}

// "Tabulatoren sichtbar" marks the tabs alone, "Leerzeichen sichtbar" the blanks alone.
TEST(TextEditorView, TabsAndBlanksAreMarkedEachByItsOwnSwitch) {
  launcher::State() = launcher::ProgramState{};
  werkbank::testing::TempAppDir app;
  TextEditor editor;
  QFont large = editor.Document().defaultFont();
  large.setPointSize(20);
  editor.Document().setDefaultFont(large);
  QTextCursor(&editor.Document()).insertText("ab cd\tef");
  const auto areaOf = [&editor](int position) {
    QTextCursor from(&editor.Document()), to(&editor.Document());
    from.setPosition(position);
    to.setPosition(position + 1);
    const QRect start = editor.Area()->cursorRect(from), end = editor.Area()->cursorRect(to);
    return QRect(QPoint(start.left() + 2, start.top()), QPoint(end.left() - 2, start.bottom()));
  };
  const QRect blank = areaOf(2), tab = areaOf(5);
  ASSERT_GT(blank.width(), 1);
  ASSERT_GT(tab.width(), 1);
  const QImage none = Shown(editor);
  const struct { bool tabs, blanks; } cases[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    editor.SetShowTabs(c.tabs);
    editor.SetShowSpaces(c.blanks);
    const QImage shown = Shown(editor);
    EXPECT_EQ(!SameIn(shown, none, tab), c.tabs) << c.tabs << c.blanks;
    EXPECT_EQ(!SameIn(shown, none, blank), c.blanks) << c.tabs << c.blanks;
  }
}

// Under a window manager every dialog of the word processor shows its title whole: it is at
// least as wide as the title set in a title bar's bold type, with room for the buttons there.
TEST(WordProcessorDialogs, AreWideEnoughForTheirTitles) {
  launcher::State() = launcher::ProgramState{};
  werkbank::testing::TempAppDir app;
  platform::ScriptedDialogs dialogs;
  TextEditor editor;
  std::vector<std::unique_ptr<QDialog>> all;
  all.emplace_back(new BoxTable(editor));
  all.emplace_back(new DokumentFormatDialog(PageFormat{}));
  all.emplace_back(new AbsatzDialog(QTextBlockFormat()));
  all.emplace_back(new Druck_Auswahl());
  all.emplace_back(new Feldeinfuegen(editor));
  all.emplace_back(new S_unter(editor));
  all.emplace_back(new SuchenDialog(editor, true));
  for (const auto& dialog : all) {
    dialog->show();
    QApplication::processEvents();
    QFont title = dialog->font();
    title.setBold(true);
    EXPECT_GE(dialog->width(), QFontMetrics(title).horizontalAdvance(dialog->windowTitle()) + 100)
        << qPrintable(dialog->windowTitle());
    dialog->hide();
  }
}

// In "Ersetzen" Tab goes from what is looked for to what replaces it.
TEST(WordProcessorDialogs, TabInReplaceGoesFromTheSearchToTheReplacement) {
  launcher::State() = launcher::ProgramState{};
  werkbank::testing::TempAppDir app;
  TextEditor editor;
  SuchenDialog dialog(editor, true);
  dialog.show();
  QApplication::processEvents();
  auto* search = dialog.findChild<QLineEdit*>("Suchtext");
  auto* with = dialog.findChild<QLineEdit*>("Ersetzen_durch");
  ASSERT_TRUE(search && with);
  search->setFocus();
  QTest::keyClick(search, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), with);
}
