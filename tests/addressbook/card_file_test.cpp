/*
 * Checks an address card index from text to bytes: first the pure functions that compose and order
 * index texts, then CardBrowser on a real file in a temporary directory. The file tests build
 * records by hand, open them, pick a list entry, load, edit and save, and compare the bytes read
 * back with hand-built ones. Selecting an entry loads nothing until LoadSelectedCard is called,
 * and SaveCard is followed by SelectCurrentInList before the list is checked. Messages collect in
 * told_ across calls, so a test that counts them clears it between cases. A browser holds the file
 * for itself, so one must be gone before the next can write.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <random>

#include "addressbook/list_box_order.h"
#include "card_file_fixture.h"
#include "support/not_a_file.h"

using namespace werkbank;
using namespace werkbank::addressbook;
using werkbank::testing::CardFileTest;
using werkbank::testing::Deleted;
using werkbank::testing::Live;
using werkbank::testing::NameCard;
using werkbank::testing::Record;
using werkbank::testing::RecordingHooks;
using werkbank::testing::StoredIndex;

namespace {

// Fills just the six fields that take part in the index text. The rest, the index itself included,
// keep the state of a new AddressCard, so a test that needs a phone number or remark sets it
// afterwards.
AddressCard Card(const QString& anrede, const QString& name, const QString& vorname, const QString& zusatz,
                 const QString& strasse, const QString& ort) {
  AddressCard card;
  card[Anrede] = anrede;
  card[Name] = name;
  card[Vorname] = vorname;
  card[Zusatz] = zusatz;
  card[Strasse] = strasse;
  card[Ort] = ort;
  return card;
}

// Strips blanks at the end only. An index text may begin with a blank, as " Hans, Familie, S, O"
// does, and QString::trimmed() would take that one too, along with other white space that a
// damaged record may hold at either end.
QString Trimmed(QString text) {
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

// Calls the builder with 1 to count, since record numbers start at 1, and joins the results. Each
// result has to be 714 bytes, or the records after it would no longer start at (r - 1) * 714.
QByteArray Many(int count, const std::function<QByteArray(int)>& record) {
  QByteArray bytes;
  bytes.reserve(qsizetype(count) * 714);
  for (int r = 1; r <= count; ++r) bytes += record(r);
  return bytes;
}

// Selects the list entry that names the record and loads it, as browsing would.
void LoadRecord(CardBrowser& file, int record) {
  // List positions follow the sort order and say nothing about record numbers, so the entries are
  // tried one by one. The selection moves along with the search; when the record is not found, or
  // the list is empty, the test fails and the last entry tried stays selected.
  for (int i = 0; i < file.IndexListSize(); ++i) {
    file.Select(i);
    if (file.RecordOfSelected() == record) {
      EXPECT_TRUE(file.LoadSelectedCard().isEmpty());
      return;
    }
  }
  ADD_FAILURE() << "record " << record << " is not in the list";
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Index texts

TEST(ComposeIndex, BuildsTheIndexFromSixFields) {
  // One row: the six fields in the order of Card(), then the expected index text in UTF-8.
  struct Case {
    const char* anrede;
    const char* name;
    const char* vorname;
    const char* zusatz;
    const char* strasse;
    const char* ort;
    const char* index;
  };
  // The street and place keep their commas even when empty: name, ", ", street, ", ", place. So
  // "Stadtwerke" with place "Bonn" and no street gives "Stadtwerke, , Bonn". In the first two rows
  // only the Anrede differs: "Herr" has four characters and is dropped, "Familie" has seven and is
  // put in after the name. The last row shows that a street alone is enough to avoid the blank
  // card's text.
  const Case cases[] = {
      {"Herr", "Meier", "Hans", "", "Hauptstr. 1", "Berlin", "Meier Hans, Hauptstr. 1, Berlin"},
      {"Familie", "Meier", "Hans", "", "Hauptstr. 1", "Berlin", "Meier Hans, Familie, Hauptstr. 1, Berlin"},
      {"", "", "", "Stadtwerke", "", "Bonn", "Stadtwerke, , Bonn"},
      // Short Anrede: it never appears; Vorname and Zusatz follow the name.
      {"Frau", "Schulz", "", "", "Weg 2", "Köln", "Schulz, Weg 2, Köln"},
      {"Frau", "Schulz", "", "Dr.", "Weg 2", "Köln", "Schulz Dr., Weg 2, Köln"},
      {"Frau", "Schulz", "Eva", "Dr.", "Weg 2", "Köln", "Schulz Eva, Dr., Weg 2, Köln"},
      {"Herrn", "Schulz", "Eva", "", "", "", "Schulz Eva, , "},
      // Six characters or more: the Anrede follows the name, the Zusatz is left out.
      {"Firma AG", "Müller", "", "Abt. 3", "Ring 5", "Ulm", "Müller, Firma AG, Ring 5, Ulm"},
      {"Firma AG", "Müller", "Eva", "Abt. 3", "Ring 5", "Ulm", "Müller Eva, Firma AG, Ring 5, Ulm"},
      {"Familie", "", "Hans", "", "S", "O", " Hans, Familie, S, O"},
      // Exactly one of the four names: that one alone, whatever its length.
      {"Firma", "", "", "", "Ring 5", "Ulm", "Firma, Ring 5, Ulm"},
      {"Firmengruppe Nord", "", "", "", "", "", "Firmengruppe Nord, , "},
      {"", "", "Hans", "", "", "Ulm", "Hans, , Ulm"},
      // Trailing blanks do not count; leading ones do.
      {"Herr      ", "Meier   ", "", "", "", "Bonn  ", "Meier, , Bonn"},
      {"", "  Meier", "", "", "", "", "  Meier, , "},
      // No name and no place: the blank card.
      {"", "", "", "", "", "", "*****  LEER *****"},
      {"   ", "  ", "", " ", "", "    ", "*****  LEER *****"},
      {"", "", "", "", "Hauptstr. 1", "", ", Hauptstr. 1, "},
  };
  // Each row also gets fields that must leave no trace in the result, so the same expected text
  // covers them.
  for (const Case& c : cases) {
    AddressCard card = Card(c.anrede, c.name, c.vorname, c.zusatz, c.strasse, c.ort);
    // Postal code, numbers and remarks never take part.
    card[Plz] = "53111";
    card[Telefon] = "0228 1";
    card[Anmerkung1] = "Notiz";
    EXPECT_EQ(ComposeIndex(card), QString::fromUtf8(c.index)) << c.name << "/" << c.zusatz;
  }
}

// The index field has 150 columns. With 9999 the sum is 145 + 1 + 4 = 150, just full; with 10000
// the text has to shrink to 144 so that 144 + 1 + 5 is 150 again. A shorter number leaves the
// field partly empty: record 7 gives 147 characters.
TEST(StoredIndexText, KeepsTheWholeRecordNumber) {
  const QString composed = "Meier, , Bonn";
  struct Case {
    int record;
    int textWidth;  // columns the composed text gets
  };
  // Up to 9999 the text gets its 145 columns; beyond it gives way, so no digit is lost.
  const Case cases[] = {{1, 145}, {7, 145}, {9999, 145}, {10000, 144}, {32767, 144}};
  for (const Case& c : cases) {
    const QString stored = StoredIndexText(composed, c.record);
    EXPECT_EQ(stored, composed.leftJustified(c.textWidth) + " " + QString::number(c.record)) << c.record;
    EXPECT_LE(stored.size(), 150);
  }
  // A long text is cut.
  EXPECT_EQ(StoredIndexText(QString(200, 'x'), 3), QString(145, 'x') + " 3");
}

// The order works in levels: base letters and digits decide first, and umlauts, accents and
// hyphens matter only when that leaves a tie. "Müller, Bonn" comes before "Muller, Köln" because
// with ü taken as u the names tie and Bonn against Köln decides; an umlaut weighed at once would
// turn the pair round.
TEST(ListBoxOrder, SortsAsAGermanCardIndex) {
  // Each pair: the first sorts before the second.
  const std::pair<const char*, const char*> pairs[] = {
      {"*****  LEER *****", "1. FC Köln"},  // punctuation before digits
      {"1. FC Köln", "Abel"},               // digits before letters
      {"abel", "Maier"},                    // case does not count
      {"Maier", "meier"},
      {"meier", "Meyer"},
      {"MEIER, Aachen", "meier, Bonn"},  // case does not count even where it would decide
      {"Mueller", "Muller"},
      {"Muller", "Müller"},              // the umlaut decides only when all else is equal
      {"Müller, Bonn", "Muller, Köln"},  // and counts as its base letter
      {"Müller", "Mz"},
      {"Äpfel", "Apfelbaum"},
      {"Äpfel", "Zebra"},
      {"Ökonom", "Ozean"},
      {"Straub", "Strauss"},
      {"Strauss", "Strauß"},
      {"Strauß", "Strausz"},
      {"Meier", "Meier-Lang"},
      {"Meier-Lang", "Meierling"},    // the hyphen carries no weight
      {"Meier Hans", "Meier, Hans"},  // a blank before a comma
      {"Meier, Hans", "MeierHans"},
      {"Cafe", "Café"},
      {"Café", "Cafes"},
  };
  // Both directions are checked, since a sort relies on the comparison changing its sign when the
  // arguments are swapped.
  for (const auto& [before, after] : pairs) {
    const QString a = QString::fromUtf8(before);
    const QString b = QString::fromUtf8(after);
    EXPECT_LT(CompareListBox(a, b), 0) << before << " < " << after;
    EXPECT_GT(CompareListBox(b, a), 0) << after << " > " << before;
  }
  EXPECT_EQ(CompareListBox(u"Meier", u"Meier"), 0);
}

// A prefix is a shortcut for the full comparison. It may answer 0, meaning undecided, but any
// other answer has to be the final one, or a sort that trusts it would put entries in the wrong
// order.
TEST(ListBoxOrder, APrefixDecidesOnlyWhereTheWholeKeysWould) {
  const QString street = QStringLiteral(", Hauptstraße 1, Berlin");
  const char* texts[] = {"Meier", "Meier Hans", "Meier-", "Meier ", "Müller", "Strauß", "Straus", "", " ", "-"};
  QStringList all;
  for (const char* text : texts) all << QString::fromUtf8(text);
  // Long texts that agree far beyond the prefix, also with the two weights of ß at its end.
  for (const QString& name : {QStringLiteral("Müller Hans"), QStringLiteral("Müller Hans-Peter")})
    for (const QString& tail : {street, street + "x", street.toUpper(), QStringLiteral(", Haupt Straße")})
      all << name + tail << (name + tail).leftJustified(150);
  // With 31 letters in front, the ß starts at the 32nd place. It is set against "ss", which ties
  // with it on the first level, and against a single "s", which is shorter, so a prefix that cuts
  // a ß in two is put to the test.
  all << QString(31, u'a') + QStringLiteral("ß") << QString(31, u'a') + QStringLiteral("ss") << QString(31, u'a') + "s";
  // Goes through all ordered pairs, each text with itself included, so both argument orders are
  // covered.
  for (const QString& a : all)
    for (const QString& b : all) {
      const int prefix = CompareListBoxPrefixes(MakeListBoxPrefix(a), MakeListBoxPrefix(b));
      const int whole = CompareListBox(a, b);
      // The two results are compared as numbers, not just by sign, so both functions must use the
      // same values for less and greater.
      EXPECT_TRUE(prefix == 0 || prefix == whole) << a.toStdString() << " / " << b.toStdString();
    }
  // Short texts are whole: their prefixes decide on their own where the first level does.
  EXPECT_LT(CompareListBoxPrefixes(MakeListBoxPrefix(u"Meier"), MakeListBoxPrefix(u"Meier Hans")), 0);
  // The names differ only in the umlaut, which the first level ignores. The prefixes therefore
  // tie, and the whole comparison has to settle it.
  EXPECT_EQ(CompareListBoxPrefixes(MakeListBoxPrefix(u"Müller"), MakeListBoxPrefix(u"Muller")), 0);
}

// ---------------------------------------------------------------------------------------
// Opening and saving

TEST_F(CardFileTest, ANewFileHoldsOneBlankCard) {
  // No file is written first, so opening has to create one. The hooks are attached before opening
  // because the caption and the button states are reported during it; backward and forward start
  // at -1, so a 0 proves that the browser really switched them off.
  RecordingHooks hooks;
  CardBrowser file;
  file.SetHooks(&hooks);
  ASSERT_TRUE(Opened(file));
  EXPECT_EQ(FileBytes(), Record({{1, StoredIndex("*****  LEER *****", 1)}}));
  EXPECT_EQ(file.CardCount(), 1);
  EXPECT_EQ(file.VisibleCount(), 1);
  EXPECT_EQ(file.Caption(), "Adressen Kartei:   1 Einträge");
  EXPECT_EQ(hooks.captions.last(), "Adressen Kartei:   1 Einträge");
  EXPECT_EQ(hooks.backward, 0);
  EXPECT_EQ(hooks.forward, 0);
  ASSERT_EQ(file.IndexListSize(), 1);
  // List entries carry the full 150 columns of the index field: 145 for the text, a blank, the
  // digit 1 and three blanks of padding.
  EXPECT_EQ(file.IndexList()[0], QString(StoredIndex("*****  LEER *****", 1)).leftJustified(150));
  EXPECT_EQ(file.Selected(), 0);
  EXPECT_TRUE(told_.empty());
}

// Relies on a file system that tells upper from lower case. One list entry alone would prove
// little, since a newly created file lists one card as well; that no ADRESSEN.DAT appeared shows
// that the existing file was taken.
TEST_F(CardFileTest, FindsAFileNamedInOtherCase) {
  app_.Write("adressen.dat", NameCard(1, "Meier"));
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  EXPECT_EQ(file.IndexListSize(), 1);
  EXPECT_FALSE(app_.Exists("ADRESSEN.DAT"));
}

// Starts from a file with one card and replaces all its fields, so leftovers of the old content
// would show in the byte comparison too.
TEST_F(CardFileTest, SavesEveryFieldAtItsPlaceInWindows1252) {
  WriteFile(NameCard(1, "Alt"));
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  AddressCard card = Card("Frau", "Groß", "Jürgen", "c/o Ärztehaus", "Straße 1", "Köln");
  card[Index] = "getippt";  // typed into the index: replaced by the save
  card[Plz] = "D-50667 K";  // nine characters: kept whole
  card[Telefon] = "0221 €";
  card[Telefon2] = QString(40, '2');  // longer than 35: cut
  card[Fax] = "Łódź";                 // not in Windows-1252: "?"
  card[Anmerkung1] = QString(80, 'a');
  card[Anmerkung2] = "zweite";
  card[Anmerkung3] = "dritte";
  file.SetFields(card);
  ASSERT_TRUE(Ok(file.SaveCard()));

  // The expected bytes are spelled out: ß is DF, ü FC, Ä C4, ö F6 and € 80, while Ł and ź each
  // become "?", so "Łódź" is stored as four bytes. Literals are split after some escapes because a
  // hex escape swallows following hex digits: "\xDF" and "e 1" in one piece would read the e as
  // part of the number. "Frau" is too short to enter the index.
  const QByteArray expected = Record({
      {1, StoredIndex("Gro\xDF J\xFCrgen, c/o \xC4rztehaus, Stra\xDF"
                      "e 1, K\xF6ln",
                      1)},
      {2, "Frau"},
      {3, "Gro\xDF"},
      {4, "J\xFCrgen"},
      {5, "c/o \xC4rztehaus"},
      {6,
       "Stra\xDF"
       "e 1"},
      {7, "D-50667 K"},
      {8, "K\xF6ln"},
      {9, "0221 \x80"},
      {10, QByteArray(35, '2')},
      {11,
       "?\xF3"
       "d?"},
      {12, QByteArray(80, 'a')},
      {13, "zweite"},
      {14, "dritte"},
  });
  EXPECT_EQ(FileBytes(), expected);
  // The fields take over the composed index after the save, so the typed "getippt" is gone here as
  // well. The text is Unicode, padded to 145 columns before the blank and the number.
  EXPECT_EQ(file.Fields()[Index], QString("Groß Jürgen, c/o Ärztehaus, Straße 1, Köln").leftJustified(145) + " 1");
}

// Both cards compose to "Meier, , Bonn", so only the record number at the end keeps their index
// texts apart. The card passed to SetFields has an empty index; the save works it out for record
// 2.
TEST_F(CardFileTest, IdenticalCardsKeepTheirOwnIndexText) {
  WriteFile(NameCard(1, "Meier"));
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  ASSERT_TRUE(Ok(file.SaveCard()));
  Ok(file.SelectCurrentInList());
  ASSERT_TRUE(Ok(file.NewCard()));
  file.SetFields(Card("", "Meier", "", "", "", "Bonn"));
  ASSERT_TRUE(Ok(file.SaveCard()));
  Ok(file.SelectCurrentInList());
  EXPECT_EQ(RecordBytes(1), NameCard(1, "Meier"));
  EXPECT_EQ(RecordBytes(2), NameCard(2, "Meier"));
  ASSERT_EQ(file.IndexListSize(), 2);
  EXPECT_NE(file.IndexList()[0], file.IndexList()[1]);
  EXPECT_EQ(file.Selected(), 1);  // " 2" after " 1"
}

// "Müller" is record 4 and "muller" record 5. With umlaut and case set aside the names tie, and so
// does the rest up to the record numbers, where 4 comes before 5. That decides before the umlaut
// is weighed, so "Müller" precedes "muller" here although "Muller" alone sorts before "Müller".
TEST_F(CardFileTest, ListsTheCardsInListBoxOrder) {
  const char* names[] = {"Zander", "\xE4pfel", "Meier", "M\xFCller", "muller", "ABEL"};
  QByteArray bytes;
  for (int r = 1; r <= 6; ++r) bytes += NameCard(r, names[r - 1]);
  WriteFile(bytes);
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  QStringList order;
  // Takes the part before the first comma, which is the name as long as the card has neither
  // Vorname nor Zusatz.
  for (const QString& entry : file.IndexList()) order << entry.section(',', 0, 0);
  EXPECT_EQ(order, QStringList({"ABEL", "äpfel", "Meier", "Müller", "muller", "Zander"}));
  QStringList cards;
  for (const AddressCard& card : CardsOf(file)) cards << card[Name];
  EXPECT_EQ(cards, order);
}

// ---------------------------------------------------------------------------------------
// Browsing and finding

TEST_F(CardFileTest, LoadsAndFindsCardsByTheirStoredIndex) {
  // The records lie in the order Cesar, Anton, Berta, the list shows Anton, Berta, Cesar. FindCard
  // wants the whole stored text with its number; without the number, or for an empty text, it
  // returns 0, which is no record number since those start at 1.
  WriteFile(NameCard(1, "Cesar") + NameCard(2, "Anton") + NameCard(3, "Berta"));
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  EXPECT_EQ(file.FindCard(StoredIndex("Berta, , Bonn", 3)), 3);
  EXPECT_EQ(file.FindCard("Berta, , Bonn"), 0);
  EXPECT_EQ(file.FindCard(""), 0);

  // Position 1 is Berta, stored as record 3, so the list position and the record number differ.
  file.Select(1);
  Ok(file.LoadSelectedCard());
  EXPECT_EQ(file.CurrentCard(), 3);
  EXPECT_EQ(file.Fields()[Name], "Berta");
  EXPECT_EQ(file.CurrentIndexText(), StoredIndex("Berta, , Bonn", 3));

  // Unchanged card: no rebuild, its own entry selected again.
  const int generation = file.ListGeneration();
  // Moving the selection does not change the current card: Anton is selected while Berta stays
  // loaded, and SelectCurrentInList goes back to Berta's entry.
  file.Select(0);
  Ok(file.SelectCurrentInList());
  EXPECT_EQ(file.Selected(), 1);
  EXPECT_EQ(file.ListGeneration(), generation);

  // The list and the file disagree: the current card stays.
  QFile raw(Path());
  // Overwrites record 2, which starts at byte 714, while the browser has the file open. Its list
  // still says Anton, the file now says Anna, and loading that entry has to notice the difference.
  // The close comes first because QFile buffers writes.
  ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
  raw.seek(714);
  raw.write(NameCard(2, "Anna"));
  raw.close();
  file.Select(0);
  Ok(file.LoadSelectedCard());
  EXPECT_EQ(file.CurrentCard(), 3);
  EXPECT_EQ(file.Fields()[Name], "Berta");
}

TEST_F(CardFileTest, AChangedNameRebuildsTheList) {
  // Renaming Anton to Dora moves the card from the first place to the last, Berta, Cesar, Dora,
  // but it keeps its slot: record 1 is rewritten and its index still ends in 1.
  WriteFile(NameCard(1, "Anton") + NameCard(2, "Berta") + NameCard(3, "Cesar"));
  RecordingHooks hooks;
  CardBrowser file;
  file.SetHooks(&hooks);
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());  // Anton
  file.SetField(Name, "Dora");
  ASSERT_TRUE(Ok(file.SaveCard()));
  Ok(file.SelectCurrentInList());
  EXPECT_EQ(file.CurrentIndexText(), StoredIndex("Dora, , Bonn", 1));
  EXPECT_EQ(file.Selected(), 2);
  EXPECT_EQ(file.IndexList()[0].left(5), "Berta");
  EXPECT_EQ(RecordBytes(1), NameCard(1, "Dora"));
}

TEST_F(CardFileTest, ACharacterTheFileCannotHoldShowsAsStoredAndKeepsThePlaceInTheList) {
  WriteFile(NameCard(1, "Adam") + NameCard(2, "Berta") + NameCard(3, "Zoe"));
  RecordingHooks hooks;
  CardBrowser file;
  file.SetHooks(&hooks);
  ASSERT_TRUE(Opened(file));
  // Position 2 is Zoe, the last of three. The ł has no byte in Windows-1252 and is stored as "?",
  // and "Zo?" still sorts after "Berta", so the place must not change. The fields have to take
  // over the "?" too, or their index would no longer match the stored one.
  file.Select(2);
  Ok(file.LoadSelectedCard());  // Zoe
  file.SetField(Name, QStringLiteral("Zoł"));
  ASSERT_TRUE(Ok(file.SaveCard()));
  Ok(file.SelectCurrentInList());
  EXPECT_EQ(file.Fields()[Name], "Zo?");  // what the window shows is what the file holds
  EXPECT_EQ(file.Selected(), 2);          // so ">>" and "<<" go on from this card
  EXPECT_EQ(RecordBytes(3), NameCard(3, "Zo?"));
}

// ---------------------------------------------------------------------------------------
// Deleting and new cards

TEST_F(CardFileTest, DeletesRecord3AndReusesItForTheNextNewCard) {
  // The list runs Anton 4, Berta 3, Cesar 2, Dora 1, the reverse of the file. A mix-up of list
  // positions and record numbers would therefore delete or show the wrong card.
  WriteFile(NameCard(1, "Dora") + NameCard(2, "Cesar") + NameCard(3, "Berta") + NameCard(4, "Anton"));
  RecordingHooks hooks;
  CardBrowser file;
  file.SetHooks(&hooks);
  ASSERT_TRUE(Opened(file));
  LoadRecord(file, 3);
  ASSERT_EQ(file.Fields()[Name], "Berta");

  ASSERT_TRUE(Ok(file.DeleteCard()));
  // Deleting overwrites the whole record with "@3" and blanks; nothing of Berta's address stays
  // behind. The slot keeps its place, so the records after it do not move.
  EXPECT_EQ(RecordBytes(3), Deleted(3));
  EXPECT_EQ(FileBytes(), NameCard(1, "Dora") + NameCard(2, "Cesar") + Deleted(3) + NameCard(4, "Anton"));
  EXPECT_EQ(file.VisibleCount(), 3);
  EXPECT_EQ(hooks.captions.last(), "Adressen Kartei:   3 Einträge");
  EXPECT_EQ(file.IndexListSize(), 3);
  // The first card of the list is shown.
  EXPECT_EQ(file.Selected(), 0);
  EXPECT_EQ(file.CurrentCard(), 4);
  EXPECT_EQ(file.Fields()[Name], "Anton");

  ASSERT_TRUE(Ok(file.SaveCard()));
  Ok(file.SelectCurrentInList());
  // Earlier steps may have asked for the focus already, so the count is kept and only the increase
  // by one is checked.
  const int focus = hooks.focusAnrede;
  ASSERT_TRUE(Ok(file.NewCard()));
  // The free slot is used instead of growing the file. Unlike a card added at the end, a reused
  // slot is written at once with the blank card's index, so it appears in the list before it is
  // first saved.
  EXPECT_EQ(FileBytes().size(), 4 * 714);
  EXPECT_EQ(RecordBytes(3), Record({{1, StoredIndex("*****  LEER *****", 3)}}));
  EXPECT_EQ(file.VisibleCount(), 4);
  EXPECT_EQ(hooks.forward, 1);
  EXPECT_EQ(hooks.focusAnrede, focus + 1);
  // The blank card sorts first, so it is the one loaded.
  EXPECT_EQ(file.CurrentCard(), 3);
  EXPECT_EQ(file.Fields()[Index], QString(StoredIndex("*****  LEER *****", 3)));
}

TEST_F(CardFileTest, ANewCardJoinsTheListWithItsFirstSave) {
  WriteFile(NameCard(1, "Anton") + NameCard(2, "Berta"));
  RecordingHooks hooks;
  CardBrowser file;
  file.SetHooks(&hooks);
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  // With no deleted slot to reuse, the new card gets number 3 and is current, but it exists in
  // memory only: the file stays at 2 * 714 = 1428 bytes and the list at two entries until the
  // save.
  ASSERT_TRUE(Ok(file.NewCard()));
  EXPECT_EQ(file.CardCount(), 3);
  EXPECT_EQ(file.CurrentCard(), 3);
  EXPECT_EQ(FileBytes().size(), 2 * 714);
  EXPECT_EQ(file.IndexListSize(), 2);
  EXPECT_EQ(file.VisibleCount(), 2);
  EXPECT_EQ(hooks.backward, 1);
  EXPECT_EQ(hooks.focusAnrede, 1);
  for (const QString& field : file.Fields().fields) EXPECT_TRUE(field.isEmpty());

  file.SetField(Name, "Cesar");
  ASSERT_TRUE(Ok(file.SaveCard()));
  Ok(file.SelectCurrentInList());
  // No place was entered, so the index is "Cesar, , " with nothing after the second comma.
  EXPECT_EQ(RecordBytes(3), NameCard(3, "Cesar", ""));
  EXPECT_EQ(file.IndexListSize(), 3);
  EXPECT_EQ(file.Selected(), 2);
}

// The index begins with the name, so a name with a leading "@" puts the deletion mark into the
// first byte of the record. The card drops out of the list and the count, but its fields are still
// written in full.
TEST_F(CardFileTest, ANameWithALeadingAtCountsAsDeletedAndIsKept) {
  WriteFile(NameCard(1, "Anton") + NameCard(2, "Berta"));
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  file.SetField(Name, "@Anton");
  ASSERT_TRUE(Ok(file.SaveCard()));
  Ok(file.SelectCurrentInList());
  EXPECT_EQ(RecordBytes(1), Record({{1, StoredIndex("@Anton, , Bonn", 1)}, {3, "@Anton"}, {8, "Bonn"}}));
  EXPECT_EQ(file.IndexListSize(), 1);
  EXPECT_EQ(file.VisibleCount(), 1);
  // Its slot holds an address, so a new card does not take it.
  Ok(file.LoadSelectedCard());
  ASSERT_TRUE(Ok(file.NewCard()));
  // Two records exist, so number 3 means that the card was appended. Taking slot 1 would have
  // overwritten the address; a slot that is free for reuse holds no address beside its mark.
  EXPECT_EQ(file.CurrentCard(), 3);
  EXPECT_EQ(RecordBytes(1).left(7), "@Anton,");
}

TEST_F(CardFileTest, DeletingTheLastCardLeavesABlankCard) {
  WriteFile(NameCard(1, "Anton"));
  RecordingHooks hooks;
  CardBrowser file;
  file.SetHooks(&hooks);
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  // After this the file holds "@1" and the list is empty, so there is nothing to select and
  // Selected() is -1. The blank card counts as one to be stored although nothing was typed, and it
  // goes into slot 1, so the file stays one record long.
  ASSERT_TRUE(Ok(file.DeleteCard()));
  EXPECT_EQ(file.IndexListSize(), 0);
  EXPECT_EQ(file.Selected(), -1);
  EXPECT_EQ(hooks.captions.last(), "Adressen Kartei:   0 Einträge");
  for (const QString& field : file.Fields().fields) EXPECT_TRUE(field.isEmpty());
  EXPECT_TRUE(file.CurrentIndexText().isEmpty());
  // Leaving the blank card stores it in the free slot.
  ASSERT_TRUE(Ok(file.SaveCard()));
  EXPECT_EQ(FileBytes(), Record({{1, StoredIndex("*****  LEER *****", 1)}}));
}

// ---------------------------------------------------------------------------------------
// Record-number limits

TEST_F(CardFileTest, CardsFrom10000OnKeepAUniqueIndex) {
  // NameCard pads the text to 145 columns whatever the number, so record 10000 would need 151
  // bytes and is cut to 150. Its index then ends in " 1000" and equals that of record 1000.
  WriteFile(Many(10000, [](int r) { return NameCard(r, "Meier"); }));
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  // Goes by record number and past the list, because at this point records 1000 and 10000 still
  // share one index text.
  file.SetCurrentCard(10000);
  ASSERT_TRUE(Ok(file.ReadCard(10000)));
  file.ShowCard();
  // The file holds it as an older program cut it ("... 1000"); changed, it gets the whole
  // number.
  file.SetField(Telefon, "0228");
  ASSERT_TRUE(Ok(file.SaveCard()));
  // The whole number needs 144 columns of text, a blank and five digits, 150 in all. The text is
  // now unique, so a search for it finds 10000 and not 1000.
  const QByteArray stored = QByteArray("Meier, , Bonn").leftJustified(144) + " 10000";
  EXPECT_EQ(RecordBytes(10000), Record({{1, stored}, {3, "Meier"}, {8, "Bonn"}, {9, "0228"}}));
  EXPECT_NE(RecordBytes(10000).left(150), RecordBytes(1000).left(150));
  Ok(file.SelectCurrentInList());
  Ok(file.LoadSelectedCard());
  EXPECT_EQ(file.CurrentCard(), 10000);
  EXPECT_EQ(file.FindCard(QString::fromLatin1(stored)), 10000);
}

// An index text alone cannot tell these two cards apart, so a list entry has to lead to its own
// record as well. Ties stay in record order: position 0 is record 1 and position 1 is record 2.
TEST_F(CardFileTest, EqualStoredTextsOfAnOldFileStayReachable) {
  // A file written by a program that cut the record number of card 10000 to "1000" holds
  // two cards with one index text; shown here with two records.
  const QByteArray index = StoredIndex("Meier, , Bonn", 1000);
  WriteFile(Record({{1, index}, {3, "Meier"}, {8, "Bonn"}, {9, "erste"}}) +
            Record({{1, index}, {3, "Meier"}, {8, "Bonn"}, {9, "zweite"}}));
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  ASSERT_EQ(file.IndexListSize(), 2);
  file.Select(1);
  Ok(file.LoadSelectedCard());
  EXPECT_EQ(file.CurrentCard(), 2);
  EXPECT_EQ(file.Fields()[Telefon], "zweite");
  file.Select(0);
  Ok(file.LoadSelectedCard());
  EXPECT_EQ(file.Fields()[Telefon], "erste");
  QStringList phones;
  for (const AddressCard& card : CardsOf(file)) phones << card[Telefon];
  EXPECT_EQ(phones, QStringList({"erste", "zweite"}));
  EXPECT_EQ(file.FindCard(QString::fromLatin1(index)), 1);  // the first of them
  // Saving a change gives the card its own number again.
  file.Select(1);
  Ok(file.LoadSelectedCard());
  file.SetField(Telefon, "2");
  ASSERT_TRUE(Ok(file.SaveCard()));
  // The number comes from the slot the card sits in, not from the 1000 in its old index. From then
  // on the two texts differ.
  EXPECT_EQ(RecordBytes(2).left(150), StoredIndex("Meier, , Bonn", 2).leftJustified(150));
}

TEST_F(CardFileTest, AFullFileRefusesANewCardButReusesADeletedOne) {
  // Exactly as many cards as the limit allows, all live, so there is neither a free slot nor room
  // at the end.
  const QByteArray full = Many(kMaxCardCount, [](int r) { return NameCard(r, "Meier"); });
  WriteFile(full);
  {
    // This browser ends with the block. It has to be gone before the file is written anew and
    // opened again, since a file still held by one browser opens for reading only in the next.
    CardBrowser file;
    ASSERT_TRUE(Opened(file));
    Ok(file.LoadSelectedCard());
    EXPECT_FALSE(Ok(file.NewCard()));
    ASSERT_EQ(told_.size(), 1);
    EXPECT_TRUE(told_[0].text.startsWith("Die Adressen-Kartei ist voll")) << told_[0].text.toStdString();
    EXPECT_EQ(file.CardCount(), kMaxCardCount);
    EXPECT_EQ(FileBytes().size(), full.size());
  }
  QByteArray oneFree = full;
  // Byte 4 * 714 = 2856 is where record 5 starts. With the same length as before, the file is
  // still full and only this slot can take the new card.
  oneFree.replace(4 * 714, 714, Deleted(5));
  WriteFile(oneFree);
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  ASSERT_TRUE(Ok(file.NewCard()));
  EXPECT_EQ(RecordBytes(5), Record({{1, StoredIndex("*****  LEER *****", 5)}}));
  EXPECT_EQ(FileBytes().size(), full.size());
}

// ---------------------------------------------------------------------------------------
// Files that cannot be opened or written

TEST_F(CardFileTest, AReadOnlyFileCanBeBrowsedButNotChanged) {
  // Write protection does not stop the opening. It succeeds with one message, which is why
  // Opened() looks at IsOpen() and not at whether something was told.
  const QByteArray bytes = NameCard(1, "Anton") + NameCard(2, "Berta");
  WriteFile(bytes);
  QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  EXPECT_TRUE(file.IsReadOnly());
  ASSERT_EQ(told_.size(), 1);
  EXPECT_EQ(told_[0].text, "Die Adressen-Kartei " + QDir::toNativeSeparators(Path()) +
                               " ist schreibgeschützt.\nDie Adressen können angesehen, aber nicht geändert werden.");
  told_.clear();

  Ok(file.LoadSelectedCard());
  EXPECT_TRUE(Ok(file.SaveCard()));  // nothing changed, nothing to write
  EXPECT_TRUE(told_.empty());

  file.SetField(Telefon, "0228 1");
  EXPECT_FALSE(Ok(file.SaveCard()));
  ASSERT_EQ(told_.size(), 1);
  EXPECT_TRUE(told_[0].text.startsWith("Die Adresse kann nicht gespeichert werden."));
  // A refused save leaves the typed text in the fields, so the user does not lose it.
  EXPECT_EQ(file.Fields()[Telefon], "0228 1");
  EXPECT_FALSE(Ok(file.DeleteCard()));
  EXPECT_EQ(file.Fields()[Name], "Anton");
  // Either step may be the one that refuses: with the && the save is tried only if NewCard raised
  // nothing. What counts is that the pair fails and the bytes stay as they were.
  EXPECT_FALSE(Ok(file.NewCard()) && Ok(file.SaveCard()));
  EXPECT_EQ(FileBytes(), bytes);
  QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(CardFileTest, AFileInUseElsewhereOpensForReadingOnly) {
  WriteFile(NameCard(1, "Anton"));
  // A flock lock belongs to the opened file and not to the process, so this second descriptor
  // stands in for another program even though it lives in the test itself. LOCK_NB makes the call
  // return at once instead of waiting.
  const int other = ::open(QFile::encodeName(Path()).constData(), O_RDWR);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  {
    CardBrowser file;
    ASSERT_TRUE(Opened(file));
    EXPECT_TRUE(file.IsReadOnly());
    ASSERT_EQ(told_.size(), 1);
    EXPECT_TRUE(told_[0].text.startsWith("Die Adressen-Kartei " + QDir::toNativeSeparators(Path()) +
                                         " wird gerade von einem anderen Programm benutzt."));
    EXPECT_EQ(file.IndexListSize(), 1);
  }
  ::close(other);
  // Closing the descriptor released the lock, and the first browser ended with its block, so the
  // file can now be opened for writing without a message.
  told_.clear();
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  EXPECT_FALSE(file.IsReadOnly());
  EXPECT_TRUE(told_.empty());
}

TEST_F(CardFileTest, AFileThatCannotBeOpenedIsReported) {
  struct Case {
    QString path;
    const char* reason;
  };
  // Puts a directory where the card file would be. Opening must neither create nor replace
  // anything there.
  QDir(app_.Path()).mkdir("ADRESSEN.DAT");
  std::vector<Case> cases = {
      {app_.FilePath("fehlt/ADRESSEN.DAT"), "Der Ordner ist nicht vorhanden."},
      {app_.FilePath("ADRESSEN.DAT"), "Unter diesem Namen steht ein Ordner, keine Datei."},
  };
  // Refused without waiting for a writer, and without reading what never ends.
  for (const werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles) {
    const QString path = app_.FilePath(werkbank::testing::Describe(kind));
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, path));
    cases.push_back({path, werkbank::testing::kNotAFileText});
  }
  for (const Case& c : cases) {
    // One message is expected per case, so those of the previous one have to go, the refusal of
    // its last save included.
    told_.clear();
    CardBrowser file(c.path);
    EXPECT_FALSE(Opened(file));
    EXPECT_FALSE(file.IsOpen());
    ASSERT_EQ(told_.size(), 1);
    const CardFileMessage& message = told_[0];
    EXPECT_EQ(message.text, "Die Adressen-Kartei\n" + QDir::toNativeSeparators(c.path) +
                                "\nkann nicht geöffnet werden.\n" + c.reason);
    EXPECT_EQ(message.kind, CardFileMessage::Kind::Failure);
    // A browser that could not open its file stays usable as an object: saving gives a message
    // instead of passing silently.
    EXPECT_FALSE(Ok(file.SaveCard()));
  }
}

// The new card would take the file from 1428 to 2142 bytes, but the limit allows 1528. The write
// gets 100 bytes in and then fails, and those 100 bytes have to be removed again.
TEST_F(CardFileTest, AFailedWriteLeavesNoPartOfARecord) {
  const QByteArray bytes = NameCard(1, "Anton") + NameCard(2, "Berta");
  WriteFile(bytes);
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  ASSERT_TRUE(Ok(file.NewCard()));
  file.SetField(Name, "Cesar");

  // The file may grow by 100 bytes only: the write of the new record breaks off midway.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it turns into
  // an ordinary write error that the browser can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = static_cast<rlim_t>(bytes.size() + 100);
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The result is only stored here. Limit and signal handler are put back before the first check,
  // so neither the checks nor later tests run under them.
  const bool saved = Ok(file.SaveCard());
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(), bytes);
  ASSERT_EQ(told_.size(), 1);
  EXPECT_TRUE(told_[0].text.startsWith("Die Adresse konnte nicht gespeichert werden.\n"));
  EXPECT_EQ(file.Fields()[Name], "Cesar");
  // With the limit lifted the same card can be saved without typing it again, so the failed
  // attempt must have left it current and still to be saved.
  ASSERT_TRUE(Ok(file.SaveCard()));
  EXPECT_EQ(RecordBytes(3), NameCard(3, "Cesar", ""));
}

// ---------------------------------------------------------------------------------------
// Damaged files

TEST_F(CardFileTest, DamagedFilesOpenAndKeepWhatIsThere) {
  const QByteArray anton = NameCard(1, "Anton");
  const QByteArray berta = NameCard(2, "Berta");
  const QByteArray blank = Record({{1, StoredIndex("*****  LEER *****", 1)}});
  // cardCount is the number of slots, with deleted and empty ones; listed counts only the cards
  // shown. They differ as soon as a record holds no card.
  struct Case {
    const char* what;
    QByteArray bytes;
    int cardCount;
    int listed;
    QByteArray afterOpening;  // null: the file as it was
  };
  // A part record at the end counts as a card when it is longer than half of 714, that is 357
  // bytes. So 357 bytes alone give a new file and 358 give a card; after two records, a tail of
  // 100 bytes is passed over while one of 400 makes a third card.
  const Case cases[] = {
      // Nothing that counts as a record: the new file's blank card takes its place.
      {"empty file", "", 1, 1, blank},
      {"half a record", QByteArray(357, 'x'), 1, 1, blank},
      {"more than half a record", berta.left(358), 1, 1, {}},
      {"two records and a short tail", anton + berta + QByteArray(100, 'z'), 2, 2, {}},
      {"two records and a long tail", anton + berta + berta.left(400), 3, 3, {}},
      {"bytes outside Windows-1252",
       Record({{1,
                "M\x81\x8D\x8F\x90\x9D"
                "e\x01r, , Bonn 1"},
               {3, QByteArrayLiteral("M\x81\x00r")}}),
       1,
       1,
       {}},
      // Records of nothing, as damage or a file made longer leave them, are no cards.
      {"a record of zero bytes", anton + QByteArray(714, '\0'), 2, 1, {}},
      {"a record of blanks between two cards", anton + QByteArray(714, ' ') + berta, 3, 2, {}},
      {"only zero bytes", QByteArray(3 * 714, '\0'), 3, 0, {}},
      {"@ with garbage", Record({{1, QByteArrayLiteral("@\xFF\x00garbage\x7F")}}) + berta, 2, 1, {}},
      {"@ with an address", Record({{1, "@12abc"}, {3, "Meier"}}) + berta, 2, 1, {}},
      {"only deleted cards", Deleted(1) + Deleted(2), 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.bytes);
    CardBrowser file;
    ASSERT_TRUE(Opened(file));
    EXPECT_EQ(file.CardCount(), c.cardCount);
    EXPECT_EQ(file.IndexListSize(), c.listed);
    // A default QByteArray is null, which separates "unchanged" from an expected content. The
    // comparison also shows that opening repairs nothing on its own.
    EXPECT_EQ(FileBytes(), c.afterOpening.isNull() ? c.bytes : c.afterOpening);
    const QByteArray opened = FileBytes();
    // Browsing every card writes nothing.
    for (int i = 0; i < file.IndexListSize(); ++i) {
      file.Select(i);
      Ok(file.LoadSelectedCard());
      EXPECT_EQ(file.CurrentIndexText(), Trimmed(file.IndexList()[i]));
    }
    EXPECT_EQ(FileBytes(), opened);
    // Saving a change gives each a clean record of its own; the cards around it are not
    // touched.
    for (int i = 0; i < file.IndexListSize(); ++i) {
      file.Select(i);
      Ok(file.LoadSelectedCard());
      const int record = file.CurrentCard();
      // For record 2 the bytes 0 to 713 and those from 1428 on have to be the same before and
      // after the save. A save that moved or rewrote a neighbour would show in one of the two
      // parts.
      const QByteArray before = FileBytes();
      file.SetField(Fax, QString::number(i));
      EXPECT_TRUE(Ok(file.SaveCard()));
      EXPECT_EQ(RecordBytes(record), file.Fields().ToRecord());
      EXPECT_EQ(FileBytes().left((record - 1) * 714), before.left((record - 1) * 714));
      EXPECT_EQ(FileBytes().mid(record * 714), before.mid(record * 714));
      Ok(file.SelectCurrentInList());
    }
    EXPECT_TRUE(told_.empty());
  }
}

TEST_F(CardFileTest, DamagedBytesSurviveAnEditOfAnotherField) {
  // QByteArrayLiteral takes the length from the literal. Built from a plain char pointer, the
  // array would end at the zero byte and the rest of the name would be missing from the test.
  const QByteArray name = QByteArrayLiteral(
      "M\x81\x8D\x00\x1F\x9D"
      "r");
  const QByteArray record = Record({{1, StoredIndex(name + ", , Bonn", 1)}, {3, name}, {8, "Bonn"}});
  WriteFile(record);
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  // Any change writes the whole record, so the damaged name goes from bytes to text and back
  // although only the phone number was edited. Both the name and the index composed from it have
  // to come out byte for byte as they were.
  file.SetField(Telefon, "0228");
  ASSERT_TRUE(Ok(file.SaveCard()));
  EXPECT_EQ(FileBytes(), Record({{1, StoredIndex(name + ", , Bonn", 1)}, {3, name}, {8, "Bonn"}, {9, "0228"}}));
}

TEST_F(CardFileTest, BrowsingCardsNobodyChangedWritesNothing) {
  // An older program cut the record number of cards from 10000 on to four digits; damage
  // leaves zero bytes or bytes outside Windows-1252 behind. None of it is touched unless
  // the card itself is changed.
  struct Case {
    const char* what;
    QByteArray bytes;
    int record;  // the card to start at
  };
  // Several of these records would look different if they were written again: an index gets its
  // full number or its 145 columns, a short record its full length. In the first case record 10000
  // is "Meier4" (10000 % 7 = 4) with an index that ends in " 1000"; a needless save would turn
  // that into " 10000".
  const Case cases[] = {
      {"cards from 10000 on as an older program stored them",
       Many(10001, [](int r) { return NameCard(r, "Meier" + QByteArray::number(r % 7)); }), 10000},
      {"a record of zero bytes", NameCard(1, "Anton") + QByteArray(714, '\0') + NameCard(3, "Berta"), 3},
      {"bytes outside Windows-1252",
       NameCard(1, "Anton") + Record({{1, "M\x81\x8D, , Bonn 2"}, {3, "M\x81\x8D"}, {8, "Bonn"}}), 2},
      {"an index that does not fit the card", NameCard(1, "Anton") + Record({{1, "Irgendwas 7"}, {3, "Berta"}}), 2},
      {"a short last record", NameCard(1, "Anton") + NameCard(2, "Berta").left(500), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.bytes);
    CardBrowser file;
    ASSERT_TRUE(Opened(file));
    LoadRecord(file, c.record);
    const int generation = file.ListGeneration();
    const QString shown = file.Fields()[Index];
    // One step on, two back, one on. Some start cards are the last in the list, such as Berta
    // after the zero bytes, so the first step already tries to go past the end; that must give no
    // message either. The unchanged generation shows that the list was not built again.
    for (const bool forward : {true, false, false, true}) {
      ASSERT_TRUE(Ok(file.Browse(forward)));
      EXPECT_EQ(file.ListGeneration(), generation);
    }
    // At an end of the list the four steps need not cancel out, so the start card is loaded again
    // before it is compared.
    LoadRecord(file, c.record);
    EXPECT_EQ(file.Fields()[Index], shown);
    ASSERT_TRUE(Ok(file.LeaveCard()));
    EXPECT_EQ(file.Fields()[Index], shown);  // the index as the file holds it
    EXPECT_EQ(FileBytes(), c.bytes);
    EXPECT_EQ(file.ListGeneration(), generation);
  }
}

TEST_F(CardFileTest, AFileLongerThanTheRecordNumbersReachIsShownButNeverWritten) {
  struct Case {
    const char* what;
    int records;    // written as cards
    qint64 length;  // made longer with nothing (a sparse file)
    int listed;     // nothing is no card
  };
  // The first file is 28,560,000 bytes of real cards. The second holds one card and then a hole
  // that reads as zero bytes, about 2.8 million records' worth, so only one entry is listed
  // although the card count stands at its limit.
  const Case cases[] = {
      {"40000 cards", 40000, 0, kMaxCardCount},
      {"one card and 2 GB of nothing", 1, 2000000000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    told_.clear();
    const QByteArray cards = Many(c.records, [](int r) { return NameCard(r, "N" + QByteArray::number(r)); });
    WriteFile(cards);
    if (c.length > 0) {
      ASSERT_EQ(::truncate(QFile::encodeName(Path()).constData(), c.length), 0);
    }
    const qint64 length = QFileInfo(Path()).size();

    // Never the whole file in memory: a few hundred megabytes more than now must do.
    rlimit old{};
    ::getrlimit(RLIMIT_DATA, &old);
    QFile status("/proc/self/status");
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray all = status.readAll();
    const qsizetype at = all.indexOf("VmData:");
    ASSERT_GE(at, 0);
    // VmData is given in kilobytes, hence the factor 1024. The seven characters skipped are
    // "VmData:" itself, and the first word after the blanks is the number.
    const qint64 used =
        all.mid(at + 7, all.indexOf('\n', at) - at - 7).trimmed().split(' ').value(0).toLongLong() * 1024;
    ASSERT_GT(used, 0);
    rlimit bounded = old;
    // The limit is what the process uses now plus 300 MB. Reading the 2 GB file as a whole would
    // exceed it, so opening has to work with a part at a time. Only the soft limit is lowered, so
    // it can be raised again afterwards.
    bounded.rlim_cur = static_cast<rlim_t>(used + 300LL * 1024 * 1024);
    ::setrlimit(RLIMIT_DATA, &bounded);
    {
      CardBrowser file;
      // Kept in a variable so that the limit is lifted before the assertion. A failing ASSERT
      // leaves the test at once and would otherwise leave the limit in force for the tests that
      // follow.
      const bool opened = Opened(file);
      ::setrlimit(RLIMIT_DATA, &old);
      ASSERT_TRUE(opened);
      EXPECT_TRUE(file.IsReadOnly());
      ASSERT_EQ(told_.size(), 1);
      EXPECT_EQ(told_[0].kind, CardFileMessage::Kind::Refusal);
      EXPECT_EQ(told_[0].text, "Die Adressen-Kartei " + QDir::toNativeSeparators(Path()) +
                                   " ist beschädigt: sie ist länger als 32767 Karteiblätter.\n"
                                   "Die ersten 32767 Adressen können angesehen, aber nicht geändert werden.");
      EXPECT_EQ(file.CardCount(), kMaxCardCount);
      EXPECT_EQ(file.IndexListSize(), c.listed);

      // Every way of writing is refused.
      ASSERT_TRUE(Ok(file.LoadSelectedCard()));
      // Moving on works while nothing is changed. After the edit below, the same call has to save
      // first, and that is refused.
      ASSERT_TRUE(Ok(file.Browse(true)));
      file.SetField(Telefon, "0228");
      EXPECT_FALSE(Ok(file.Browse(true)));
      EXPECT_TRUE(told_.last().text.startsWith("Die Adresse kann nicht gespeichert werden.\nDie Adressen-Kartei " +
                                               QDir::toNativeSeparators(Path()) + " ist beschädigt"));
      EXPECT_FALSE(Ok(file.DeleteCard()));
      EXPECT_FALSE(Ok(file.NewCard()) && Ok(file.SaveCard()));
      file.CloseCardFile();
    }
    // The size is checked in both cases, the content only where the file was not lengthened, which
    // spares reading 2 GB into memory.
    EXPECT_EQ(QFileInfo(Path()).size(), length);
    if (c.length == 0) {
      EXPECT_EQ(FileBytes(), cards);
    }
  }
}

TEST_F(CardFileTest, AShortLastRecordIsCompletedWithBlanks) {
  // 400 bytes are more than half a record, so Cesar counts as card 3 and the new card becomes
  // number 4.
  const QByteArray tail = NameCard(3, "Cesar").left(400);
  WriteFile(NameCard(1, "Anton") + NameCard(2, "Berta") + tail);
  CardBrowser file;
  ASSERT_TRUE(Opened(file));
  Ok(file.LoadSelectedCard());
  ASSERT_TRUE(Ok(file.NewCard()));
  file.SetField(Name, "Dora");
  ASSERT_TRUE(Ok(file.SaveCard()));
  const QByteArray bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 4 * 714);
  // Record 4 starts at byte 2142, but the file ended at 1828. The 314 bytes between are filled
  // with blanks; simply writing beyond the end would leave zero bytes there, inside Cesar's
  // record.
  EXPECT_EQ(bytes.mid(2 * 714), tail + QByteArray(314, ' ') + NameCard(4, "Dora", ""));
  Ok(file.SelectCurrentInList());
  EXPECT_EQ(file.IndexListSize(), 4);
}

// ---------------------------------------------------------------------------------------
// Randomized: any file and any sequence of operations

TEST_F(CardFileTest, RandomFilesAndOperationsChangeOnlyTheCardWorkedOn) {
  // A fixed seed and a plain remainder give the same sequence on each run and with any standard
  // library, which the distributions of <random> do not promise. The round in a failure message is
  // therefore enough to find the case again.
  std::mt19937 random(20261220);
  // Gives 0 to n - 1. n must not be 0, so a list that may be empty is drawn from with its size
  // plus one, or only after a check.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto noise = [&](int length) {
    QByteArray bytes(length, Qt::Uninitialized);
    for (char& b : bytes) b = static_cast<char>(pick(256));
    return bytes;
  };
  // Each text can upset something: "@x" as a name makes a live card count as deleted, 40 letters
  // are cut to 35 columns, two blanks count as empty, and "Łódź" has letters that the file cannot
  // hold.
  const QStringList texts = {"", "Meier", "@x", "Müller", "ß", QString(40, 'w'), "  ", "Łódź"};

  for (int round = 0; round < 60; ++round) {
    QByteArray bytes;
    const int records = pick(8);
    for (int r = 1; r <= records; ++r) {
      switch (pick(4)) {
        case 0:
          bytes += NameCard(r, "N" + QByteArray::number(pick(5)));
          break;
        case 1:
          bytes += Deleted(r);
          break;
        case 2:
          bytes += noise(714);
          break;
        default:
          bytes += "@" + noise(713);
          break;
      }
    }
    // Up to 713 stray bytes at the end, so some files finish in a part record that counts as a
    // card and others in one that does not.
    bytes += noise(pick(714));
    WriteFile(bytes);
    CardBrowser file;
    ASSERT_TRUE(Opened(file));

    for (int step = 0; step < 25; ++step) {
      QByteArray before = FileBytes();
      const int current = file.CurrentCard();
      int written = current;  // the only record this step may change
      switch (pick(6)) {
        case 0:
          // The draw can also give the position just past the last entry, or 0 for an empty list,
          // so selecting what is not there is tried as well.
          file.Select(pick(file.IndexListSize() + 1));
          Ok(file.LoadSelectedCard());
          break;
        case 1: {
          // One draw after the other: the order in which arguments are worked out is not fixed.
          const auto field = static_cast<Field>(1 + pick(kFieldCount - 1));
          file.SetField(field, texts[pick(static_cast<int>(texts.size()))]);
          break;
        }
        case 2:
          Ok(file.SaveCard());
          Ok(file.SelectCurrentInList());
          break;
        case 3:
          Ok(file.SaveCard());
          Ok(file.SelectCurrentInList());
          Ok(file.DeleteCard());
          break;
        case 4: {
          Ok(file.SaveCard());
          Ok(file.SelectCurrentInList());
          const QByteArray saved = FileBytes();
          before = saved;  // from here on only the slot of the new card may change
          Ok(file.NewCard());
          // A reused slot is the one now current or loaded; find what changed instead.
          written = 0;
          // Looks for the first byte that differs within the old length and turns it into a record
          // number: byte 1500 gives 1500 / 714 + 1 = 3. If none differs, written stays 0, as for a
          // card at the end that is not stored before its first save.
          const QByteArray now = FileBytes();
          for (qsizetype k = 0; k < saved.size(); ++k)
            if (k >= now.size() || saved[k] != now[k]) {
              written = static_cast<int>(k / 714) + 1;
              break;
            }
          // A slot may be taken only if it began with "@" before, so a new card can never land on
          // a live one.
          EXPECT_TRUE(written == 0 || written == current || (saved.mid((written - 1) * 714, 1) == "@"));
          break;
        }
        default:
          if (file.IndexListSize() > 0) {
            file.Select(pick(file.IndexListSize()));
            // Checks only that something is found. Equal texts can occur in such files, and then
            // the first record with the text is the answer, which need not be the selected one.
            EXPECT_NE(file.FindCard(Trimmed(file.IndexList()[file.Selected()])), 0);
          }
          break;
      }
      const QByteArray after = FileBytes();
      // Bytes outside the record worked on never change, and the file never shrinks.
      ASSERT_GE(after.size(), before.size());
      // The record worked on covers 714 bytes from here; outside them each old byte must still be
      // there. With written at 0 no range is exempt. The size check above comes first, so after[k]
      // exists for each k that is read.
      const qint64 from = qint64(written - 1) * 714;
      for (qsizetype k = 0; k < before.size(); ++k)
        if (written <= 0 || k < from || k >= from + 714) {
          ASSERT_EQ(before[k], after[k]) << "round " << round << " byte " << k;
        }
      // The list holds exactly the records of the file that are not deleted; a part record
      // at the end counts when it is longer than half a record.
      const qint64 records = after.size() / 714 + (after.size() % 714 > 357 ? 1 : 0);
      int live = 0;
      // Bounded by both counts: a new card that was never saved is in CardCount() but not in the
      // file. A part record passes with fewer than 714 bytes, but it is never empty, so its first
      // byte can be read.
      for (int r = 1; r <= file.CardCount() && r <= records; ++r) {
        const QByteArray record = after.mid((r - 1) * 714, 714);
        if (record[0] != '@' && record.count(' ') != record.size()) ++live;
      }
      ASSERT_EQ(file.IndexListSize(), live) << "round " << round;
      // Changed in place, the list is the one a rebuild from the file gives.
      CardBrowser rebuilt;
      (void)rebuilt.OpenCardFile();  // for reading only, while `file` holds it
      ASSERT_EQ(file.IndexList(), rebuilt.IndexList()) << "round " << round;
    }
  }
  // Messages from all rounds would have gathered here: neither damaged content nor odd input may
  // make one of the operations complain.
  EXPECT_TRUE(told_.empty());
}
