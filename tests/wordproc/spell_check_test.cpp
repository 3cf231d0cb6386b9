/*
 * Checks spelling from the splitting of text into words up to the dictionary behind it.
 * WordsToCheck picks the spans worth asking about, CheckForm gives the form that is looked up, and
 * MisspeltWords joins both with a SpellChecker. The middle tests take the shared checker of the
 * installed German dictionary and a user word list in a temporary directory. The last ones point
 * the dictionary base elsewhere or open a small dictionary directly. The base outlives a test, so
 * whoever changes it has to set it back.
 */
#include "wordproc/spell_check.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/core/hunspell_dictionary.h"
#include "support/not_a_file.h"
#include "support/temp_app_dir.h"
#include "wordproc/merge_fields.h"

using namespace werkbank;
using namespace werkbank::wordproc;

namespace {

// The words in the form in which the dictionary is asked. This can be longer than the span: in
// "usw. Haus-" the first word comes back as "usw.", with its dot.
QStringList Words(const QString& text) {
  QStringList words;
  for (const WordSpan& word : WordsToCheck(text)) words.append(CheckForm(text, word));
  return words;
}

// The text is a UTF-8 literal and is decoded with fromUtf8 before splitting; the words are
// expected in the order of the text.
struct Split {
  const char* text;
  QStringList words;
};

// Single hyphens join or end a word, while a leading or doubled one separates: "Haus--Tür" gives
// "Haus" and "Tür", but "Haus-" keeps its hyphen. An apostrophe splits, and a lone letter is
// dropped, so "geht's" leaves "geht" and "O'Neill" leaves "Neill". The capitals rule needs the
// whole word in capitals: "AOK" is left out, "GmbH" and "EU-Recht" are not.
TEST(SpellingWords, AreTheRunsOfLettersThatAreNeitherNumbersNorAddressesNorCapitals) {
  const Split cases[] = {
      {"Sehr geehrte Damen und Herren,", {"Sehr", "geehrte", "Damen", "und", "Herren"}},
      {"Grüße aus Köln, Straße 5", {"Grüße", "aus", "Köln", "Straße"}},
      // Inner hyphens and dots belong to the word; the dot after it is asked about with it.
      {"E-Mail z.B. usw. Haus- und Gartenarbeit.", {"E-Mail", "z.B.", "usw.", "Haus-", "und", "Gartenarbeit."}},
      {"-Haus Haus--Tür", {"Haus", "Haus", "Tür"}},
      // Numbers and words with digits.
      {"am 3. Mai 2027 um 10:30 Uhr, Blatt A4, 1.000 Stück, 2x", {"am", "Mai", "um", "Uhr", "Blatt", "Stück"}},
      // Capitals only: abbreviations.
      {"Die GmbH und die AOK, USA, EU-Recht", {"Die", "GmbH", "und", "die", "EU-Recht"}},
      // Addresses as a whole, wherever they stand in their stretch.
      {"an (max.muster@beispiel.de) oder https://www.beispiel.de/seite?x=Fehlerr oder www.beispeil.de schreiben",
       {"an", "oder", "oder", "schreiben"}},
      // One letter, apostrophes, marks.
      {"a b geht's O'Neill", {"geht", "Neill"}},
      {"", {}},
      {"   \t ", {}},
  };
  for (const Split& c : cases) EXPECT_EQ(Words(QString::fromUtf8(c.text)), c.words) << c.text;
  // Longer than any word: not asked about.
  EXPECT_TRUE(Words(QString(300, u'a')).isEmpty());
}

TEST(SpellingWords, LeaveMergeFieldsAndPicturesOut) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText(QStringLiteral("Liebe "));
  // The field's text would count as two misspelt words if it got through to the splitter.
  InsertField(cursor, QStringLiteral("Xqzyrt Wvbnml"), FieldOptions(false, false), 131);
  cursor.insertText(QStringLiteral(" und"));
  // This character stands for a picture in a Qt document. It has to separate "und" from "Freunde",
  // which have no blank between them.
  cursor.insertText(QString(QChar::ObjectReplacementCharacter));
  cursor.insertText(QStringLiteral("Freunde"));
  const QString text = CheckableText(document.firstBlock());
  // Left-out parts must be replaced, not cut: the spans are positions in the block, and a shorter
  // text would shift all words behind a field.
  EXPECT_EQ(text.size(), document.firstBlock().text().size());
  EXPECT_EQ(Words(text), (QStringList{"Liebe", "und", "Freunde"}));
}

// The checker of the system's German dictionary, in an application directory of its own.
class GermanDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use checker_
    // without looking at it again.
    checker_ = SpellChecker::Shared();
    ASSERT_TRUE(checker_) << "hunspell-de-de (" << DictionaryBase().toStdString() << ") is needed";
  }
  // Cuts each word out of the text by its span instead of using CheckForm, so the result is what
  // stands in the text at the reported place.
  QStringList Misspelt(const QString& text) const {
    QStringList words;
    for (const WordSpan& word : MisspeltWords(text, *checker_)) words.append(text.mid(word.start, word.length));
    return words;
  }
  werkbank::testing::TempAppDir app_;
  // Declared after app_ and therefore released before it, while the directory with the user's list
  // still exists.
  std::shared_ptr<SpellChecker> checker_;
};

TEST_F(GermanDictionary, KnowsGermanWordsAndMarksMisspeltOnes) {
  struct Word {
    const char* word;
    bool correct;
  };
  // Mostly pairs of a correct spelling and a near miss: a lost umlaut, ss for ß, a noun without
  // its capital. They show that the words reach the dictionary with umlauts and case intact.
  const Word words[] = {
      {"Haus", true},
      {"haus", false},  // a noun is written with a capital
      {"Häuser", true},
      {"Hauser", false},
      {"Äpfel", true},
      {"äpfel", false},
      {"Öl", true},
      {"Übermaß", true},
      {"Übermass", false},
      {"Straße", true},
      {"Strasse", false},
      {"Fußgängerzone", true},
      {"Fussgängerzone", false},
      {"dass", true},
      {"daß", false},  // the new spelling
      {"Schifffahrt", true},
      {"Schiffahrt", false},
      {"Tschüss", true},
      {"groß", true},
      {"gross", false},
      {"schön", true},
      {"schon", true},
      {"schoen", false},
      {"Haustürschlüssel", true},  // compounds
      {"Kinderspielplatzgerät", true},
      {"Autobahnraststätte", true},
      {"Donaudampfschifffahrtsgesellschaft", true},
      {"Rechtschreibprüfung", true},
      {"Rechtschreibprüfnug", false},
      {"Baden-Württemberg", true},
      {"vielleicht", true},
      {"vieleicht", false},
      {"Rhythmus", true},
      {"Rythmus", false},
      {"Kaffee", true},
      {"Kafee", false},
      {"Heute", true},  // a sentence's first word
      {"usw.", true},
      {"z.B.", true},
      {"Dr.", true},
  };
  for (const Word& w : words) {
    const QString word = QString::fromUtf8(w.word);
    EXPECT_EQ(checker_->IsCorrect(word), w.correct) << w.word;
  }
  EXPECT_EQ(Misspelt(QStringLiteral("Wir liefern die Möbel in der zweiten Januarwoche unt bauen sie auf.")),
            (QStringList{"unt"}));
  // The mail address and the number are never looked up, while "GmbH" and "Tel." are, and have to
  // be known. That leaves "Grüssen" as the one word reported.
  EXPECT_EQ(Misspelt(QStringLiteral("Mit freundlichen Grüssen, Ihre GmbH (info@firma.de), Tel. 0221/12345")),
            (QStringList{"Grüssen"}));
}

TEST_F(GermanDictionary, SuggestsAtMostEightWordsTheLikeliestFirst) {
  const QStringList suggestions = checker_->Suggestions(QStringLiteral("Rechtschreibprüfnug"));
  ASSERT_FALSE(suggestions.isEmpty());
  EXPECT_LE(suggestions.size(), SpellChecker::kMostSuggestions);
  EXPECT_EQ(suggestions.first(), QStringLiteral("Rechtschreibprüfung"));
  // Only asks that "Straße" is among the suggestions, not that it comes first.
  EXPECT_TRUE(checker_->Suggestions(QStringLiteral("Strasse")).contains(QStringLiteral("Straße")));
}

TEST_F(GermanDictionary, WordsTheUserAddsAreKnownAfterARestart) {
  const QString word = QStringLiteral("Lumoraweg");
  ASSERT_FALSE(checker_->IsCorrect(word));
  // Learn returns an error text or nothing, so false here means that the word was stored.
  EXPECT_FALSE(checker_->Learn(word));
  EXPECT_TRUE(checker_->IsCorrect(word));
  EXPECT_FALSE(checker_->Learn(word));  // once in the list
  EXPECT_EQ(app_.Read(QString::fromLatin1(kUserWordsFile)), QByteArray("Lumoraweg\n"));
  // Gives up the fixture's checker, as the end of the program would. The checker fetched below has
  // to know the words from the rewritten file.
  checker_.reset();
  // A list the user wrote himself: CRLF line ends, blank lines, umlauts in UTF-8, no end of line.
  app_.Write(QString::fromLatin1(kUserWordsFile), QByteArray("Lumoraweg\r\n\r\n  Übelkrähe \nQwertzhausen"));
  checker_ = SpellChecker::Shared();
  for (const char* known : {"Lumoraweg", "Übelkrähe", "Qwertzhausen"})
    EXPECT_TRUE(checker_->IsCorrect(QString::fromUtf8(known))) << known;
  EXPECT_FALSE(checker_->Learn(QStringLiteral("Zwiebelkuchenfest")));
  // Learning appends and leaves the user's own bytes alone, CRLF and blanks included. As the list
  // had no final line end, one is put in first; otherwise the file would end in
  // "QwertzhausenZwiebelkuchenfest".
  EXPECT_EQ(app_.Read(QString::fromLatin1(kUserWordsFile)),
            QByteArray("Lumoraweg\r\n\r\n  Übelkrähe \nQwertzhausen\nZwiebelkuchenfest\n"));
}

TEST_F(GermanDictionary, AListThatIsNoFileIsNeitherReadNorWaitedFor) {
  // Without this the fixture would hold on to a checker made before the odd files were put in
  // place.
  checker_.reset();
  for (const werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles) {
    const QString path = app_.FilePath(QString::fromLatin1(kUserWordsFile));
    QFile::remove(path);
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, path));
    // Local to the loop, so it is released before the next kind of file takes the list's place.
    std::shared_ptr<SpellChecker> checker = SpellChecker::Shared();
    // A list that cannot be read must not cost the user the dictionary itself.
    ASSERT_TRUE(checker) << werkbank::testing::Describe(kind);
    EXPECT_TRUE(checker->IsCorrect(QStringLiteral("Haus")));
    // Known until the end of the program, but the user is told that it was not kept.
    const std::optional<QString> error = checker->Learn(QStringLiteral("Lumoraweg"));
    EXPECT_TRUE(error) << werkbank::testing::Describe(kind);
    EXPECT_TRUE(checker->IsCorrect(QStringLiteral("Lumoraweg")));
  }
  QFile::remove(app_.FilePath(QString::fromLatin1(kUserWordsFile)));
}

TEST(SpellingDictionary, IsMissingWhenItsFilesAreNotThereOrNoFiles) {
  werkbank::testing::TempAppDir app;
  // The directory is empty, so neither dictionary file exists under this base.
  SetDictionaryBase(app.FilePath(QStringLiteral("de_DE")));
  EXPECT_FALSE(DictionaryInstalled());
  EXPECT_FALSE(SpellChecker::Shared());
  // Now one half is an ordinary file and the other a pipe. Opening a pipe for reading waits for a
  // writer, so it has to be recognised by its kind and not by trying to read it.
  app.Write(QStringLiteral("de_DE.aff"), "SET UTF-8\n");
  ASSERT_TRUE(
      werkbank::testing::MakeNotAFile(werkbank::testing::NotAFile::Pipe, app.FilePath(QStringLiteral("de_DE.dic"))));
  EXPECT_FALSE(DictionaryInstalled());
  EXPECT_FALSE(SpellChecker::Shared());
  // An empty base selects the system's dictionary again, which later tests in this process need.
  SetDictionaryBase({});
  EXPECT_TRUE(DictionaryInstalled());
}

// A dictionary in ISO-8859-1, as older German dictionaries are: the words reach it in its own
// encoding and its suggestions come back as the same umlauts.
TEST(SpellingDictionary, ReadsAndAnswersInTheDictionarysOwnEncoding) {
  werkbank::testing::TempAppDir app;
  app.Write(QStringLiteral("alt.aff"), "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xe4\xf6\xfc\xdf\n");
  // The first line is the number of words, then one word to a line. The literals are split because
  // "e" is a hexadecimal digit: written together, "\xdfe" would be read as a single escape and not
  // as ß followed by e.
  app.Write(QStringLiteral("alt.dic"),
            "3\nGr\xf6\xdf"
            "e\nStra\xdf"
            "e\n\xc4pfel\n");
  // Opened directly and not through SpellChecker, so neither the shared checker nor the dictionary
  // base is involved.
  const std::unique_ptr<platform::HunspellDictionary> dictionary = platform::HunspellDictionary::Open(
      app.FilePath(QStringLiteral("alt.aff")), app.FilePath(QStringLiteral("alt.dic")));
  ASSERT_TRUE(dictionary);
  EXPECT_EQ(dictionary->Encoding(), QStringLiteral("ISO8859-1"));
  EXPECT_TRUE(dictionary->Spell(QStringLiteral("Größe")));
  EXPECT_TRUE(dictionary->Spell(QStringLiteral("Äpfel")));
  EXPECT_FALSE(dictionary->Spell(QStringLiteral("Grösse")));
  // What the encoding cannot hold is no word of the dictionary (and not some other word).
  EXPECT_FALSE(dictionary->Spell(QStringLiteral("Gr€ße")));
  EXPECT_FALSE(dictionary->Spell(QStringLiteral("Łódź")));
  // The way back: the suggestion arrives in the dictionary's bytes and must be decoded to the same
  // "ö" and "ß" that a QString literal holds.
  EXPECT_TRUE(dictionary->Suggest(QStringLiteral("Grösse")).contains(QStringLiteral("Größe")));
  EXPECT_TRUE(dictionary->Suggest(QStringLiteral("Strase")).contains(QStringLiteral("Straße")));
  // An added word passes through the same conversion as a looked-up one, so its umlauts have to
  // match when it is asked about afterwards.
  dictionary->Add(QStringLiteral("Übelkrähe"));
  EXPECT_TRUE(dictionary->Spell(QStringLiteral("Übelkrähe")));
}

}  // namespace
