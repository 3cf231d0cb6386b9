/*
 * Finds the words of a text worth checking and looks them up in a Hunspell dictionary extended by
 * the user's own word list. A paragraph goes through CheckableText, which blanks what was not
 * typed as text; MisspeltWords then splits a text with WordsToCheck and looks up each word in the
 * form CheckForm gives it. Spans are offsets into the text passed in, so blanking must not change
 * its length. Shared hands out one checker for as long as somebody holds it and the dictionary
 * base and word list path stay the same.
 */
#include "wordproc/spell_check.h"

#include <QTextBlock>
#include <mutex>

#include "platform/core/app_directory.h"
#include "platform/core/hunspell_dictionary.h"
#include "platform/core/locked_file_update.h"
#include "platform/core/read_whole_file.h"
#include "wordproc/merge_fields.h"

namespace werkbank::wordproc {

namespace {

// Without a suffix: ".aff" and ".dic" are appended where the files are opened.
const QString kSystemDictionary = QStringLiteral("/usr/share/hunspell/de_DE");
// Longer than "Donaudampfschifffahrtsgesellschaftskapitänsmütze" twice over: no word.
constexpr qsizetype kLongestWord = 100;
// A list of a hundred thousand words is a megabyte; a larger file is not the user's list.
constexpr qint64 kMaxUserWordsFile = 8 * 1024 * 1024;

std::mutex& BaseMutex() {
  static std::mutex mutex;
  return mutex;
}

// To be read or changed only with BaseMutex held. Empty means the system dictionary.
QString& BaseOverride() {
  static QString base;
  return base;
}

// Qt puts the object replacement character where an image or other object stands in the text, so
// it parts words as a space does.
bool IsBlank(QChar c) { return c.isSpace() || c == QChar::ObjectReplacementCharacter; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
// These belong to a word only between two word characters, as in "E-Mail" or "z.B".
bool IsJoiner(QChar c) { return c == u'-' || c == u'.'; }

bool IsAddress(QStringView chunk) {
  return chunk.contains(u'@') || chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive);
}

// Skips single characters, anything with a digit ("A4") and words without a small letter, such as
// the abbreviation "GMBH".
bool Checkable(QStringView word) {
  if (word.size() < 2 || word.size() > kLongestWord) return false;
  bool lower = false;
  for (const QChar c : word) {
    if (c.isNumber()) return false;
    lower = lower || c.isLower();
  }
  return lower;
}

QStringList ReadUserWords(const QString& path) {
  const platform::WholeFile file = platform::ReadWholeFile(path, kMaxUserWordsFile);
  QStringList words;
  // An unreadable list counts as an empty one; checking goes on with the dictionary alone.
  if (file.error != 0) return words;
  for (const QString& line : QString::fromUtf8(file.content).split(u'\n')) {
    const QString word = line.trimmed();
    if (!word.isEmpty() && word.size() <= kLongestWord) words.append(word);
  }
  return words;
}

}  // namespace

QString DictionaryBase() {
  const std::lock_guard lock(BaseMutex());
  return BaseOverride().isEmpty() ? kSystemDictionary : BaseOverride();
}

void SetDictionaryBase(const QString& base) {
  const std::lock_guard lock(BaseMutex());
  BaseOverride() = base;
}

bool DictionaryInstalled() {
  const QString base = DictionaryBase();
  return platform::HunspellDictionary::Available(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
}

// Splits at blanks into chunks, drops addresses whole, then takes the words out of each remaining
// chunk. "Die E-Mail, z.B." gives the spans {0,3}, {4,6} and {12,3}: the comma and the last period
// are left out, the hyphen and the inner period stay.
QList<WordSpan> WordsToCheck(QStringView text) {
  QList<WordSpan> words;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    qsizetype chunkEnd = i;
    while (chunkEnd < n && !IsBlank(text[chunkEnd])) ++chunkEnd;
    if (!IsAddress(text.sliced(i, chunkEnd - i))) {
      for (qsizetype j = i; j < chunkEnd;) {
        if (!IsWordChar(text[j])) {
          ++j;
          continue;
        }
        qsizetype k = j;
        // A joiner is taken only if a word character follows within the chunk, so a word never
        // ends in one.
        while (k < chunkEnd &&
               (IsWordChar(text[k]) || (IsJoiner(text[k]) && k + 1 < chunkEnd && IsWordChar(text[k + 1]))))
          ++k;
        if (Checkable(text.sliced(j, k - j))) words.append({j, k - j});
        j = k;
      }
    }
    i = chunkEnd;
  }
  return words;
}

// Gives back the mark WordsToCheck cut off where it may belong to the word: "z.B" is looked up as
// "z.B.", and "Haupt" in "Haupt- und" as "Haupt-". A hyphen counts only at the end of its chunk.
// The span itself stays without the mark.
QString CheckForm(QStringView text, const WordSpan& word) {
  const qsizetype end = word.start + word.length;
  QString form = text.sliced(word.start, word.length).toString();
  if (end < text.size()) {
    const QChar next = text[end];
    const bool lastOfChunk = end + 1 == text.size() || IsBlank(text[end + 1]);
    if (next == u'.' || (next == u'-' && lastOfChunk)) form += next;
  }
  return form;
}

// Overwrites merge fields, images and other objects with as many spaces, so that spans found in
// the result fit the block's own text.
QString CheckableText(const QTextBlock& block) {
  QString text = block.text();
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    if (!format.hasProperty(kFieldNumber) && !format.isImageFormat() && format.objectType() == 0) continue;
    // Fragment positions count from the start of the document, the text's from the start of the
    // block.
    const qsizetype from = fragment.position() - block.position();
    for (qsizetype i = from; i < from + fragment.length() && i < text.size(); ++i) text[i] = u' ';
  }
  return text;
}

std::shared_ptr<SpellChecker> SpellChecker::Shared() {
  static std::mutex mutex;
  // Weak, so the dictionary is freed with its last user instead of staying loaded until the
  // program ends.
  static std::weak_ptr<SpellChecker> shared;
  static QString sharedKey;
  const std::lock_guard lock(mutex);
  const QString base = DictionaryBase();
  const QString userWords = platform::AppFilePath(QString::fromLatin1(kUserWordsFile));
  const QString key = base + u'\n' + userWords;
  // After a change of dictionary the old checker lives on with those who hold it, while new
  // callers get another.
  if (std::shared_ptr<SpellChecker> checker = shared.lock(); checker && sharedKey == key) return checker;
  std::unique_ptr<platform::HunspellDictionary> dictionary =
      platform::HunspellDictionary::Open(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
  // Nothing is stored on failure, so the next call tries again.
  if (!dictionary) return nullptr;
  auto checker = std::make_shared<SpellChecker>(std::move(dictionary), userWords);
  shared = checker;
  sharedKey = key;
  return checker;
}

SpellChecker::SpellChecker(std::unique_ptr<platform::HunspellDictionary> dictionary, QString userWordsPath)
    : dictionary_(std::move(dictionary)), userWordsPath_(std::move(userWordsPath)) {
  for (const QString& word : ReadUserWords(userWordsPath_)) dictionary_->Add(word);
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::IsCorrect(const QString& word) { return dictionary_->Spell(word); }

QStringList SpellChecker::Suggestions(const QString& word) {
  // Hunspell's search for suggestions grows with the word's length: a long compound takes
  // a noticeable part of a second on the window's thread, and yields nothing useful anyway.
  constexpr qsizetype kLongestWordToSuggestFor = 40;
  if (word.size() > kLongestWordToSuggestFor) return {};
  QStringList suggestions = dictionary_->Suggest(word);
  // Before the cut, so that duplicates do not use up places in the short list.
  suggestions.removeDuplicates();
  if (suggestions.size() > kMostSuggestions) suggestions.resize(kMostSuggestions);
  return suggestions;
}

// The word is added to the loaded dictionary first, so it counts as correct there even when the
// file cannot be written. Returns nothing on success, otherwise the message for the user.
std::optional<QString> SpellChecker::Learn(const QString& word) {
  dictionary_->Add(word);
  const bool written =
      platform::UpdateFileLocked(userWordsPath_, kMaxUserWordsFile, [&word](const QByteArray& current) {
        // A word already in the list leaves the content unchanged, so learning it twice adds no
        // second line.
        for (const QByteArray& line : current.split('\n'))
          if (QString::fromUtf8(line).trimmed() == word) return current;
        QByteArray content = current;
        // Without this, "Maus" added to a list ending in "Haus" with no line break would become
        // "HausMaus".
        if (!content.isEmpty() && !content.endsWith('\n')) content += '\n';
        return content + word.toUtf8() + '\n';
      });
  if (written) return std::nullopt;
  return QStringLiteral("Das Wort „%1“ konnte nicht in %2 aufgenommen werden: %3")
      .arg(word, userWordsPath_, platform::WhyNotWritten(userWordsPath_));
}

QList<WordSpan> MisspeltWords(QStringView text, SpellChecker& checker) {
  QList<WordSpan> misspelt;
  for (const WordSpan& word : WordsToCheck(text))
    if (!checker.IsCorrect(CheckForm(text, word))) misspelt.append(word);
  return misspelt;
}

}  // namespace werkbank::wordproc
