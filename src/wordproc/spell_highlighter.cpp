#include "wordproc/spell_highlighter.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

#include "platform/ui/dialogs.h"
#include "wordproc/spell_check.h"

namespace werkbank::wordproc {

namespace {

// Words a keystroke may ask the dictionary about before the event loop runs again (a word
// takes a few microseconds); the rest go to the background.
constexpr int kAskNow = 16;
// The background answers in portions, so that a long letter shows its first marks early
// and an answer never waits for the whole of it.
constexpr int kPortion = 2000;
constexpr qint64 kMarkingSliceNs = 4'000'000;

}  // namespace

// Opens the dictionary and looks words up, on its own thread.
class SpellWorker : public QObject {
 public:
  explicit SpellWorker(SpellHighlighter* highlighter) : highlighter_(highlighter) {}

  std::atomic<bool> stopping = false;
  std::function<void(std::shared_ptr<SpellChecker>)> opened;
  std::function<void(const QStringList&, const QList<bool>&)> deliver;

  void Open() {
    checker_ = SpellChecker::Shared();
    QMetaObject::invokeMethod(
        highlighter_, [this, checker = checker_] { opened(checker); }, Qt::QueuedConnection);
  }

  void Check(const QStringList& words) {
    if (!checker_) return;
    for (qsizetype from = 0; from < words.size() && !stopping; from += kPortion) {
      const QStringList portion = words.mid(from, kPortion);
      QList<bool> correct;
      correct.reserve(portion.size());
      for (const QString& word : portion) {
        if (stopping) return;
        correct.append(checker_->IsCorrect(word));
      }
      QMetaObject::invokeMethod(
          highlighter_, [this, portion, correct] { deliver(portion, correct); }, Qt::QueuedConnection);
    }
  }

 private:
  std::shared_ptr<SpellChecker> checker_;
  SpellHighlighter* highlighter_;
};

SpellHighlighter::SpellHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(nullptr)), askNowLeft_(kAskNow) {
  mark_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  mark_.setUnderlineColor(Qt::red);
  thread_ = new QThread(this);
  thread_->setObjectName(QStringLiteral("Rechtschreibung"));
  worker_ = new SpellWorker(this);
  worker_->opened = [this](std::shared_ptr<SpellChecker> checker) { Opened(std::move(checker)); };
  worker_->deliver = [this](const QStringList& words, const QList<bool>& correct) { Answered(words, correct); };
  worker_->moveToThread(thread_);
  thread_->start(QThread::LowPriority);
  // The dictionary takes longer to read than the window to open: the text's words wait for
  // it on the worker's thread, before everything asked of it later.
  QMetaObject::invokeMethod(
      worker_, [worker = worker_] { worker->Open(); }, Qt::QueuedConnection);
  // Before the highlighter's own connection, so that the edit is known when its paragraph
  // is marked. A change of formats only changes as many characters as it keeps.
  connect(document, &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
    if (removed != added) editEnd_ = from + added;
  });
  setDocument(document);
}

void SpellHighlighter::Opened(std::shared_ptr<SpellChecker> checker) {
  opening_ = false;
  checker_ = std::move(checker);
  if (checker_) return;
  // The dictionary could not be read after all: nothing is marked.
  queued_.clear();
  batch_.clear();
  waiting_.clear();
  emit Settled();
}

SpellHighlighter::~SpellHighlighter() {
  worker_->stopping = true;
  thread_->quit();
  thread_->wait();
  delete worker_;
  // The marks go with the highlighter.
  setDocument(nullptr);
}

bool SpellHighlighter::Verdict(const QString& form, bool* known) {
  if (const auto found = verdicts_.constFind(form); found != verdicts_.constEnd()) {
    *known = true;
    return *found;
  }
  if (askNowLeft_ <= 0 || !checker_) {
    *known = false;
    return true;
  }
  if (!askNowRefill_) {
    askNowRefill_ = true;
    QTimer::singleShot(0, this, [this] {
      askNowLeft_ = kAskNow;
      askNowRefill_ = false;
    });
  }
  --askNowLeft_;
  *known = true;
  const bool correct = checker_->IsCorrect(form);
  verdicts_.insert(form, correct);
  return correct;
}

void SpellHighlighter::highlightBlock(const QString&) {
  if (!checker_ && !opening_) return;
  const QTextBlock block = currentBlock();
  const QString text = CheckableText(block);
  // The word being typed is not marked before it is finished.
  const int cursor = cursorPosition_ && editEnd_ >= 0 ? cursorPosition_() : -1;
  const qsizetype typingEnd = cursor == editEnd_ ? cursor - block.position() : -1;
  bool waiting = false;
  for (const WordSpan& word : WordsToCheck(text)) {
    if (ignored_.contains(text.sliced(word.start, word.length))) continue;
    const QString form = CheckForm(text, word);
    bool known = false;
    const bool correct = Verdict(form, &known);
    if (!known) {
      waiting = true;
      if (!queued_.contains(form)) {
        queued_.insert(form);
        batch_.append(form);
      }
    } else if (!correct && word.start + word.length != typingEnd) {
      setFormat(static_cast<int>(word.start), static_cast<int>(word.length), mark_);
    }
  }
  if (!waiting) return;
  waiting_.insert(block.fragmentIndex(), block);
  if (!batchScheduled_) {
    batchScheduled_ = true;
    QTimer::singleShot(0, this, [this] { SendBatch(); });
  }
}

void SpellHighlighter::SendBatch() {
  batchScheduled_ = false;
  if (batch_.isEmpty()) return;
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, words = batch_] { worker->Check(words); }, Qt::QueuedConnection);
  batch_.clear();
}

void SpellHighlighter::Answered(const QStringList& words, const QList<bool>& correct) {
  for (qsizetype i = 0; i < words.size(); ++i) {
    verdicts_.insert(words[i], correct[i]);
    queued_.remove(words[i]);
  }
  if (!queued_.isEmpty()) return;
  const bool marking = !remark_.isEmpty();
  for (const QTextBlock& block : std::exchange(waiting_, {})) remark_.append(block);
  // From the top, where the user reads first: the list ends with the first paragraph.
  std::sort(remark_.begin(), remark_.end(),
            [](const QTextBlock& a, const QTextBlock& b) { return a.position() > b.position(); });
  if (!marking) MarkSome();
}

// Marking a paragraph lays it out anew; a long letter has a thousand paragraphs to mark, so
// they are marked a slice of time at a time and keys are taken between the slices.
void SpellHighlighter::MarkSome() {
  QElapsedTimer slice;
  slice.start();
  while (!remark_.isEmpty() && slice.nsecsElapsed() < kMarkingSliceNs) {
    const QTextBlock block = remark_.takeLast();
    if (block.isValid() && block.document() == document()) rehighlightBlock(block);
  }
  if (!remark_.isEmpty())
    QTimer::singleShot(0, this, [this] { MarkSome(); });
  else if (queued_.isEmpty())
    emit Settled();
}

std::optional<SpellHighlighter::Misspelling> SpellHighlighter::MisspeltAt(int position) {
  if (!document() || !checker_) return std::nullopt;
  const QTextBlock block = document()->findBlock(position);
  if (!block.isValid()) return std::nullopt;
  const QString text = CheckableText(block);
  const qsizetype at = position - block.position();
  for (const WordSpan& word : WordsToCheck(text)) {
    if (at < word.start || at > word.start + word.length) continue;
    const QString shown = text.sliced(word.start, word.length);
    if (ignored_.contains(shown)) return std::nullopt;
    const QString form = CheckForm(text, word);
    const auto found = verdicts_.constFind(form);
    const bool correct = found != verdicts_.constEnd() ? *found : checker_->IsCorrect(form);
    if (correct) return std::nullopt;
    return Misspelling{block.position() + static_cast<int>(word.start), static_cast<int>(word.length), shown};
  }
  return std::nullopt;
}

void SpellHighlighter::Ignore(const QString& word) {
  ignored_.insert(word);
  RemarkParagraphsWith(word);
}

// Only the paragraphs that hold the word change, marked a slice at a time as a letter that
// arrives whole is.
void SpellHighlighter::RemarkParagraphsWith(const QString& word) {
  if (!document()) return;
  const bool marking = !remark_.isEmpty();
  for (QTextBlock block = document()->lastBlock(); block.isValid(); block = block.previous())
    if (block.text().contains(word)) remark_.append(block);  // the list ends with the first paragraph
  if (!marking && !remark_.isEmpty()) MarkSome();
}

std::optional<QString> SpellHighlighter::Learn(const QString& word) {
  if (!checker_) return QStringLiteral("Kein deutsches Wörterbuch installiert");
  std::optional<QString> error = checker_->Learn(word);
  for (const QString& form : {word, word + u'.', word + u'-'}) verdicts_.remove(form);
  RemarkParagraphsWith(word);
  return error;
}

void SpellHighlighter::ForgetIgnored() { ignored_.clear(); }

void SpellHighlighter::FollowCursor(std::function<int()> position) { cursorPosition_ = std::move(position); }

void SpellHighlighter::CursorMoved(int position) {
  if (editEnd_ < 0 || position == editEnd_ || !document()) return;
  const QTextBlock block = document()->findBlock(editEnd_);
  editEnd_ = -1;
  if (block.isValid()) rehighlightBlock(block);
}

void AddSpellingItems(QMenu& menu, SpellHighlighter& spelling, QTextEdit& area, int position) {
  const std::optional<SpellHighlighter::Misspelling> word = spelling.MisspeltAt(position);
  if (!word) return;
  QAction* first = menu.actions().value(0);
  const auto add = [&](const QString& text) {
    auto* action = new QAction(text, &menu);
    menu.insertAction(first, action);
    return action;
  };
  const QStringList suggestions = spelling.Checker()->Suggestions(word->word);
  for (const QString& suggestion : suggestions) {
    QObject::connect(add(suggestion), &QAction::triggered, &area, [&area, at = *word, suggestion] {
      QTextCursor cursor(area.document());
      cursor.setPosition(at.position);
      cursor.setPosition(at.position + at.length, QTextCursor::KeepAnchor);
      // Still the word the menu was opened on: the text may have changed meanwhile.
      if (cursor.selectedText() != at.word) return;
      cursor.beginEditBlock();
      cursor.insertText(suggestion);
      cursor.endEditBlock();
      area.setTextCursor(cursor);
    });
  }
  if (suggestions.isEmpty()) add(QStringLiteral("(keine Vorschläge)"))->setEnabled(false);
  menu.insertSeparator(first);
  QObject::connect(add(QStringLiteral("Hinzufügen")), &QAction::triggered, &spelling, [&spelling, text = word->word] {
    if (const std::optional<QString> error = spelling.Learn(text))
      platform::MessageBox(*error, QStringLiteral("Textverarbeitung"), platform::MsgIcon::Exclamation);
  });
  QObject::connect(add(QStringLiteral("Ignorieren")), &QAction::triggered, &spelling,
                   [&spelling, text = word->word] { spelling.Ignore(text); });
  if (first) menu.insertSeparator(first);
}

}  // namespace werkbank::wordproc
