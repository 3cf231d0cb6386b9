#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QTextEdit;
class QThread;

namespace werkbank::wordproc {

class SpellChecker;
class SpellWorker;

// Marks the misspelt words of a document with a red wavy line. The marks are formats of the
// on-screen layout only, never of the text: a copy of the document (printing, the preview,
// PDF) and every saved or exported file are without them.
//
// A word's answer is kept, so a paragraph that changes asks only about its new words. A
// keystroke asks the dictionary at once about the few words it brings; a document that
// arrives whole (opening, pasting) has its words looked up on a thread of their own while
// the user types on, and their paragraphs are marked when the answers are in. The dictionary
// itself is read there too, so the window does not wait for it.
class SpellHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  // Opens the shared dictionary in the background.
  explicit SpellHighlighter(QTextDocument* document);
  ~SpellHighlighter() override;

  // Nothing while the dictionary is being read (or when it could not be).
  SpellChecker* Checker() const { return checker_.get(); }

  struct Misspelling {
    int position = 0;  // in the document
    int length = 0;
    QString word;
  };
  // The marked word at or just before the document position.
  std::optional<Misspelling> MisspeltAt(int position);

  // Not marked in this document from now on.
  void Ignore(const QString& word);
  // Into the user's list for good; the German reason when the list could not be written.
  std::optional<QString> Learn(const QString& word);
  // Another document: the words ignored in the last one are marked again.
  void ForgetIgnored();

  // The cursor of the text being typed in: the word the user is typing is marked once he has
  // finished it (typed a blank or a sign) or left it.
  void FollowCursor(std::function<int()> position);
  void CursorMoved(int position);

  // The dictionary being read, or words still being looked up in the background.
  bool Busy() const { return opening_ || !queued_.isEmpty() || !remark_.isEmpty(); }

 signals:
  // Every word looked up in the background is answered and its paragraph marked.
  void Settled();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  void Opened(std::shared_ptr<SpellChecker> checker);
  bool Verdict(const QString& form, bool* known);
  void SendBatch();
  void Answered(const QStringList& words, const QList<bool>& correct);
  void MarkSome();
  void RemarkParagraphsWith(const QString& word);

  std::shared_ptr<SpellChecker> checker_;
  bool opening_ = true;
  QTextCharFormat mark_;
  QHash<QString, bool> verdicts_;
  QSet<QString> ignored_;
  QSet<QString> queued_;
  QStringList batch_;
  bool batchScheduled_ = false;
  // Paragraphs with words not yet answered, by their fragment (which stays while they do).
  QHash<int, QTextBlock> waiting_;
  // Answered paragraphs still to be marked, the first one last.
  QList<QTextBlock> remark_;
  int askNowLeft_;
  bool askNowRefill_ = false;
  std::function<int()> cursorPosition_;
  // Where the last change of the text ended; -1 when the cursor has left it since.
  int editEnd_ = -1;
  QThread* thread_;
  SpellWorker* worker_;
};

// Puts the spelling's items at the top of a text's context menu when the position is on a
// marked word: up to eight suggestions (each replaces the word in one undo step),
// "Hinzufügen" and "Ignorieren".
void AddSpellingItems(QMenu& menu, SpellHighlighter& spelling, QTextEdit& area, int position);

}  // namespace werkbank::wordproc
