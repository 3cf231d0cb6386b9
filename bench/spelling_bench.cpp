// Spelling in the word processor with a German letter of 100 pages (about 36,000 words): the
// whole letter checked and marked from the moment checking is switched on, and one keystroke
// with checking on and off. The letter's sentences vary, and one word in twenty-five is
// misspelt in a way of its own, so the dictionary is asked about thousands of different words.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>

#include "platform/core/app_directory.h"
#include "settings/settings_store.h"
#include "wordproc/spell_check.h"
#include "wordproc/spell_highlighter.h"
#include "wordproc/text_editor.h"
#include "wordproc/textv_window.h"

namespace {

using namespace werkbank::wordproc;

constexpr int kPages = 100;

const char* const kSentences[] = {
    "Sehr geehrte Damen und Herren, vielen Dank für Ihre freundliche Anfrage vom letzten Monat.",
    "Die Möbel liefern wir in der zweiten Januarwoche und bauen sie in Ihrer Wohnung auf.",
    "Bitte überweisen Sie den Betrag innerhalb von vierzehn Tagen auf unser Konto bei der Sparkasse.",
    "Für Rückfragen stehen wir Ihnen jederzeit gern zur Verfügung, auch am Samstagvormittag.",
    "Die jährliche Kalibrierung der Messgeräte übernimmt wie gewohnt unser Kundendienst.",
    "Wir bedauern die Verzögerung sehr und bitten um Ihr Verständnis für die schwierige Lage.",
    "Der Haustürschlüssel liegt beim Hausmeister, der im Erdgeschoss des Nachbarhauses wohnt.",
    "Unsere Fußgängerzone wird im Frühjahr umgebaut, deshalb ändern sich die Öffnungszeiten.",
    "Beiliegend erhalten Sie die Rechnung über die gelieferten Waren sowie den Lieferschein.",
    "Nach Rücksprache mit der Geschäftsleitung können wir Ihnen einen Rabatt gewähren.",
    "Die Versammlung findet im großen Saal des Gemeindezentrums statt, Beginn ist um acht Uhr.",
    "Wir freuen uns auf eine weiterhin gute Zusammenarbeit und verbleiben mit freundlichen Grüßen.",
};

// A misspelling of its own: two neighbouring letters swapped, or one doubled.
QString Misspell(const QString& word, QRandomGenerator& random) {
  QString wrong = word;
  const int at = 1 + static_cast<int>(random.bounded(static_cast<quint32>(std::max<qsizetype>(1, word.size() - 2))));
  if (at + 1 < wrong.size() && random.bounded(2) == 0)
    std::swap(wrong[at], wrong[at + 1]);
  else
    wrong.insert(at, wrong[at]);
  return wrong;
}

QString Letter() {
  QRandomGenerator random(35);
  QString text;
  for (int page = 0; page < kPages; ++page) {
    for (int paragraph = 0; paragraph < 4; ++paragraph) {
      for (int s = 0; s < 8; ++s) {
        const QStringList words =
            QString::fromUtf8(kSentences[random.bounded(static_cast<quint32>(std::size(kSentences)))]).split(u' ');
        for (const QString& word : words)
          text += (word.size() > 3 && random.bounded(25) == 0 ? Misspell(word, random) : word) + u' ';
      }
      text += u'\n';
    }
  }
  return text;
}

// Opening the German dictionary and the user's list, as the window does when it opens.
void BM_OpenDictionary(benchmark::State& state) {
  for (auto _ : state) {
    const std::shared_ptr<SpellChecker> checker = SpellChecker::Shared();
    if (!checker) state.SkipWithError("no German dictionary");
  }
}
BENCHMARK(BM_OpenDictionary)->Unit(benchmark::kMillisecond);

// Opening the word processor's window with spelling off (0) and on (1): on, the window
// opens the dictionary.
void BM_OpenWindow(benchmark::State& state) {
  QTemporaryDir dir;
  werkbank::platform::SetAppDirectory(dir.path());
  const bool written = werkbank::WriteSetting(werkbank::kWerkbankSettings, QStringLiteral("Textverarbeitung"),
                                              QStringLiteral("Rechtschreibung"),
                                              state.range(0) ? QStringLiteral("True") : QStringLiteral("False"));
  if (!written) state.SkipWithError("Werkbank.INI not written");
  for (auto _ : state) {
    Textv window;
    benchmark::DoNotOptimize(window.Editor()->Spelling());
  }
  werkbank::platform::SetAppDirectory({});
}
BENCHMARK(BM_OpenWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void LayOut(TextEditor& editor) { benchmark::DoNotOptimize(editor.Document().documentLayout()->documentSize()); }

// The whole letter from switching checking on until every misspelt word is marked; the
// dictionary is open already (it is opened once with the window). "longest_turn_ms" is the
// longest the window's event loop was held up meanwhile, which is what a keystroke would wait.
void BM_CheckLetter(benchmark::State& state) {
  const std::shared_ptr<SpellChecker> dictionary = SpellChecker::Shared();
  if (!dictionary) {
    state.SkipWithError("no German dictionary");
    return;
  }
  TextEditor editor;
  editor.resize(900, 700);
  QTextCursor(&editor.Document()).insertText(Letter());
  LayOut(editor);
  qint64 longest = 0;
  int marked = 0;
  for (auto _ : state) {
    editor.SetSpellChecking(true);
    QElapsedTimer turn;
    do {
      turn.start();
      QCoreApplication::processEvents();
      longest = std::max(longest, turn.nsecsElapsed());
      if (editor.Spelling()->Busy()) QThread::usleep(200);
    } while (editor.Spelling()->Busy());
    turn.start();
    QCoreApplication::processEvents();
    longest = std::max(longest, turn.nsecsElapsed());
    state.PauseTiming();
    marked = 0;
    for (QTextBlock block = editor.Document().begin(); block.isValid(); block = block.next())
      marked += static_cast<int>(block.layout()->formats().size());
    editor.SetSpellChecking(false);
    state.ResumeTiming();
  }
  state.counters["marked"] = marked;
  const QString text = editor.Document().toPlainText();
  QSet<QString> distinct;
  for (const WordSpan& word : WordsToCheck(text)) distinct.insert(CheckForm(text, word));
  state.counters["words"] = static_cast<double>(WordsToCheck(text).size());
  state.counters["distinct"] = static_cast<double>(distinct.size());
  state.counters["longest_turn_ms"] = static_cast<double>(longest) / 1e6;
}
BENCHMARK(BM_CheckLetter)->Unit(benchmark::kMillisecond)->UseRealTime();

// One character typed in the middle of the letter with the layout brought up to date, as the
// editor does on every key; argument 1 with checking on. The characters make words and
// sentences, so the dictionary is asked about a new word at nearly every key.
void BM_TypeACharacter(benchmark::State& state) {
  const std::shared_ptr<SpellChecker> dictionary = SpellChecker::Shared();
  TextEditor editor;
  editor.resize(900, 700);
  QTextCursor(&editor.Document()).insertText(Letter());
  if (state.range(0) && !editor.SetSpellChecking(true)) {
    state.SkipWithError("no German dictionary");
    return;
  }
  while (editor.Spelling() && editor.Spelling()->Busy()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  LayOut(editor);
  QTextCursor cursor(&editor.Document());
  cursor.setPosition(editor.Document().characterCount() / 2);
  editor.Area()->setTextCursor(cursor);
  const QString typed = QStringLiteral("Wir danken Ihnen für Ihren Auftrag und die prompte Bezahlung. ");
  qsizetype next = 0;
  for (auto _ : state) {
    editor.Area()->insertPlainText(typed.at(next));
    next = (next + 1) % typed.size();
    LayOut(editor);
    // The event loop's turn after the key, where the dictionary's budget is refilled.
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_TypeACharacter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
