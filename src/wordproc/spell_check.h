#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

class QTextBlock;

namespace werkbank::platform {
class HunspellDictionary;
}

namespace werkbank::wordproc {

// The German dictionary's two files are this path with ".aff" and ".dic". Tests point it
// elsewhere; an empty text puts the system's back.
QString DictionaryBase();
void SetDictionaryBase(const QString& base);
// Whether the dictionary and the library that reads it are there, without reading it.
bool DictionaryInstalled();

// The user's own words, in the application directory: UTF-8, one word a line.
inline constexpr char kUserWordsFile[] = "Woerterbuch.txt";

// A word of a text, by position; its checked form may carry the dot after it (CheckForm).
struct WordSpan {
  qsizetype start = 0;
  qsizetype length = 0;
  bool operator==(const WordSpan&) const = default;
};

// The words spelling looks at: runs of letters, with hyphens and dots inside them
// ("E-Mail", "z.B"). Left alone are words with a digit in them (numbers, "A4", "3."),
// words of one letter, words in capitals only (abbreviations, shouting), everything of a
// stretch without blanks that holds an e-mail or web address, and words longer than any
// German word.
QList<WordSpan> WordsToCheck(QStringView text);
// The word as the dictionary is asked about it: with the dot that follows it, so that
// abbreviations ("usw.", "Dr.") are known, and with a hyphen that ends it ("Haus- und").
QString CheckForm(QStringView text, const WordSpan& word);

// The paragraph's text with its merge fields and embedded objects (pictures, paddings) as
// blanks, at the same positions: a field shows a placeholder or somebody's name, neither of
// which is the letter's spelling.
QString CheckableText(const QTextBlock& block);

// The German dictionary with the words the user added to it. Looking words up is safe from
// several threads at once.
class SpellChecker {
 public:
  // The one checker of the program while anyone holds it: the dictionary at DictionaryBase()
  // and the user's list read when it opens. Nothing when the dictionary is not installed.
  static std::shared_ptr<SpellChecker> Shared();

  SpellChecker(std::unique_ptr<platform::HunspellDictionary> dictionary, QString userWordsPath);
  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  // The word in its checked form (CheckForm).
  bool IsCorrect(const QString& word);
  // At most kMostSuggestions, the likeliest first.
  static constexpr int kMostSuggestions = 8;
  QStringList Suggestions(const QString& word);
  // Adds the word to the user's list for good; the German reason when the list could not
  // be written (the word is known until the program ends all the same).
  std::optional<QString> Learn(const QString& word);

 private:
  std::unique_ptr<platform::HunspellDictionary> dictionary_;
  QString userWordsPath_;
};

// The misspelt words of a text (for the tests and the benchmark; the editor keeps answers).
QList<WordSpan> MisspeltWords(QStringView text, SpellChecker& checker);

}  // namespace werkbank::wordproc
