/*
 * Checks the way of address cards between the fixed-width card file ADRESSEN.DAT and vCard files
 * of versions 2.1, 3.0 and 4.0. Cards are built as 714-byte records, sent through RunExport or
 * RunImport in a temporary program directory, and compared byte for byte, so that lost, shifted or
 * overwritten data shows. Python's vobject reads the exports as a second opinion. Later tests turn
 * to trouble: damaged or huge input, files in use, killed imports, and full or limited storage.
 * Those that bound memory or end the process do so in a child process, so the test program itself
 * goes on.
 */
#include "interchange/card_vcard.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTextStream>
#include <csignal>

#include "addressbook/card_file_fixture.h"
#include "calendar/calendar_store.h"
#include "interchange/debian_python.h"
#include "interchange/exchange_tool.h"
#include "interchange/vcard.h"
#include "platform/core/app_directory.h"
#include "platform/core/clock.h"
#include "platform/core/record_file.h"
#include "platform/core/win1252.h"
#include "settings/settings_store.h"
#include "support/child_process.h"
#include "support/not_a_file.h"
#include "support/temp_app_dir.h"

using namespace werkbank;
using namespace werkbank::interchange;
using werkbank::testing::Record;
using werkbank::testing::StoredIndex;

namespace {

// Bounds the address space of this (child) process to what it has now and `more` bytes: an
// import that reads a whole huge file into memory runs out of it. False when the process
// could not say what it has.
bool LimitMemoryToNowAnd(qint64 more) {
  // The kernel gives this size as text in kilobytes, so "VmSize:   20000 kB" becomes 20000 times
  // 1024, or 20480000 bytes, before the allowance is added.
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = status.readAll();
  const qsizetype at = all.indexOf("VmSize:");
  // Gives up instead of going on with a size of zero, which would set a limit below what the
  // process already uses.
  if (at < 0) return false;
  rlimit bounded{};
  ::getrlimit(RLIMIT_AS, &bounded);
  // The seven skipped characters are the label itself; what is left of the line is trimmed and its
  // first word is the number. Beyond this limit further memory is refused, which an import holding
  // too much runs into.
  bounded.rlim_cur = static_cast<rlim_t>(
      all.mid(at + 7, all.indexOf('\n', at) - at - 7).trimmed().split(' ').value(0).toLongLong() * 1024 + more);
  return ::setrlimit(RLIMIT_AS, &bounded) == 0;
}

// Windows-1252 bytes from readable text, so that the cards below can be written as text.
QByteArray Ansi(const char16_t* text) { return platform::EncodeWin1252(QString::fromUtf16(text)); }

// The cards of a card file, one a line, for readable failures.
std::string Describe(const QByteArray& file) {
  // Steps through the file in records of 714 bytes and shrinks the runs of blanks that pad the
  // fields, so a difference can be seen in a line of normal length.
  std::string text;
  for (qsizetype at = 0; at < file.size(); at += 714) text += file.mid(at, 714).simplified().toStdString() + "\n";
  return text;
}

// The card file lives in app_, the vCard files in a separate scratch directory, so a check of the
// program directory sees only what the programs themselves put there. Tests that need a second
// installation create another TempAppDir, which the programs then use, while Cards and SetCards go
// on working with app_.
class CardVCard : public ::testing::Test {
 protected:
  // What the tools answer.
  struct Run {
    int code = 0;
    QString out;
    QString err;
  };
  static Run Export(const QStringList& arguments) {
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = RunExport(arguments, out, err);
    return run;
  }
  static Run Import(const QString& file) {
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = RunImport({file}, out, err);
    return run;
  }

  static void WriteFile(const QString& path, const QByteArray& bytes) {
    // A failed ASSERT in here leaves only this helper, not the test that called it; the test then
    // goes on and fails at its own checks.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty. A test that must tell a missing file from an
    // empty one has to ask in another way.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QByteArray Cards() const { return app_.Read("ADRESSEN.DAT"); }
  void SetCards(const QByteArray& bytes) const { app_.Write("ADRESSEN.DAT", bytes); }
  // Imports vCard text given here; the answer of the program.
  Run ImportText(const QByteArray& vcf) {
    // The same name is used for each import and the file is overwritten, so nothing of an earlier
    // text remains.
    const QString file = scratch_.filePath("eingabe.vcf");
    WriteFile(file, vcf);
    return Import(file);
  }

  QTemporaryDir scratch_;
  werkbank::testing::TempAppDir app_;
};

// The record with some of its fields replaced.
QByteArray With(QByteArray record, std::initializer_list<std::pair<int, QByteArray>> fields) {
  // Builds a record holding just the new fields, already padded to their widths, and copies these
  // over the old one; other fields keep their bytes. Field numbers start at 1 and the tables at 0.
  // Field 1 is the index, which does not follow by itself: a test that changes the name this way
  // must give the index too.
  const QByteArray changes = Record(fields);
  for (const auto& [number, bytes] : fields) {
    const qsizetype offset = werkbank::testing::kOffsets[number - 1];
    const qsizetype width = werkbank::testing::kWidths[number - 1];
    record.replace(offset, width, changes.mid(offset, width));
  }
  return record;
}

// The index at the front repeats name, street and town and ends in the record's number, so the
// same person in another place of the file has different bytes there.
QByteArray JoergMueller(int record) {
  return werkbank::testing::Live(record, Ansi(u"Müller Jörg, Hauptstraße 5, Köln"), "Herr", Ansi(u"Müller"),
                                 Ansi(u"Jörg"), Ansi(u"Hauptstraße 5"), Ansi(u"Köln"));
}

// A card file of cards that stay within Windows-1252, each a record as the address window
// stores it, numbered from 1.
QByteArray SampleCards() {
  // The third card fills its fields to the last byte: 35 letters for names and places, 80 for each
  // remark line. The ü at the end of the 80 is one byte in Windows-1252 but two in UTF-8, so an
  // export that measured in the wrong encoding would cut it off.
  const QByteArray full35(35, 'W');
  const QByteArray full80 = QByteArray(79, 'x') + Ansi(u"ü");
  // Each card brings its own difficulty. The first has characters that vCard must escape and an
  // empty remark line between two full ones; the second has no name, only the addition; the fourth
  // has a title but no given name; the fifth has accents and two remark lines. The last repeats
  // the first within the same file.
  return With(JoergMueller(1), {{7, "50667"},
                                {9, "0221 12345"},
                                {10, "0171 555"},
                                {11, "0221 12346"},
                                {12, Ansi(u"Kennt „Struktur“; hat, Komma \\ und 5 €")},
                                {14, "dritte Zeile nach einer leeren"}}) +
         Record({{1, StoredIndex("Stadtwerke, , Bonn", 2)}, {5, "Stadtwerke"}, {8, "Bonn"}, {10, "0228 1"}}) +
         Record({{1, StoredIndex(full35 + " " + full35 + ", " + full35 + ", " + full35 + ", " + full35, 3)},
                 {2, "Frau"},
                 {3, full35},
                 {4, full35},
                 {5, full35},
                 {6, full35},
                 {7, "123456789"},
                 {8, full35},
                 {9, full35},
                 {10, full35},
                 {11, full35},
                 {12, full80},
                 {13, full80},
                 {14, full80}}) +
         Record({{1, StoredIndex("Meier, Familie, , ", 4)}, {2, "Familie"}, {3, "Meier"}, {11, "030 99"}}) +
         Record({{1, StoredIndex(Ansi(u"Éloïse, Rue de l'Église 3, Genève"), 5)},
                 {4, Ansi(u"Éloïse")},
                 {6, Ansi(u"Rue de l'Église 3")},
                 {8, Ansi(u"Genève")},
                 {12, "erste"},
                 {13, "zweite"}}) +
         JoergMueller(6);  // the same person twice: both stay
}

// What Python's vobject, an independent parser, reads from a vCard file: one line a card,
// "FN|family|given|prefix|extended|street|code|city|types=number,...|note".
QStringList ReadByPython(const QByteArray& vcf) {
  // Phone types are put into capitals and joined by slashes, because the two versions may write
  // them differently. Line breaks in a note become slashes as well, so one card stays one line; a
  // card without an address gets an empty one.
  return werkbank::testing::RunDebianPython(R"(
import sys, vobject
for card in vobject.readComponents(sys.stdin.buffer.read().decode('utf-8')):
    n = card.n.value
    adr = card.adr.value if hasattr(card, 'adr') else vobject.vcard.Address()
    tels = ','.join('/'.join(t.params.get('TYPE', [])).upper() + '=' + t.value
                    for t in card.contents.get('tel', []))
    note = card.note.value.replace('\n', '/') if hasattr(card, 'note') else ''
    print('|'.join([card.fn.value, n.family, n.given, n.prefix, adr.extended, adr.street, adr.code,
                    adr.city, tels, note]))
)",
                                            vcf);
}

}  // namespace

// Equality of bytes is the strongest demand: padding, record numbers in the index, the order of
// cards and the empty remark line must all survive, in both versions. A second import then has to
// find each card already present.
TEST_F(CardVCard, TheCardFileGoesThroughVCardAndComesBackByteForByte) {
  const QByteArray original = SampleCards();
  for (const char* version : {"3.0", "4.0"}) {
    SCOPED_TRACE(version);
    // The second program directory of the previous pass became the current one. Without this line
    // the next pass would not be sure to export from app_.
    platform::SetAppDirectory(app_.Path());
    SetCards(original);
    const QString vcf = scratch_.filePath(QStringLiteral("karten-%1.vcf").arg(version));
    const Run exported = Export({"--vcard", vcf, "--version", version});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, "6 Adressen nach " + vcf + " geschrieben.\n");

    // Lines of at most 75 octets, none of them cutting a character in two.
    const QByteArray bytes = ReadFile(vcf);
    EXPECT_TRUE(bytes.contains("VERSION:" + QByteArray(version) + "\r\n"));
    for (const QByteArray& line : bytes.split('\n')) {
      // The limit of 75 bytes holds without the line end. Splitting at the line feed leaves the
      // carriage return on the line, hence 76.
      EXPECT_LE(line.size(), 76) << line.toStdString();  // with its CR
      // A new decoder for each line, since one carried on would quietly join a character cut in
      // two. This way its first half, followed by the carriage return, or its second half in the
      // next line is an error.
      QStringDecoder utf8(QStringConverter::Utf8);
      (void)QString(utf8(line));
      EXPECT_FALSE(utf8.hasError()) << line.toStdString();
    }

    // An empty installation takes the cards, so they land in the same places as in the original
    // and even the record numbers agree.
    werkbank::testing::TempAppDir other;
    const Run imported = Import(vcf);
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, "6 Adressen übernommen.\n");
    const QByteArray back = other.Read("ADRESSEN.DAT");
    // The first and the sixth card are the same person and both come back. Duplicates that the
    // user keeps in the card file are no repetition to be dropped.
    EXPECT_EQ(back, original) << Describe(back) << "---\n" << Describe(original);

    // The same file again adds nothing.
    const Run again = Import(vcf);
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.startsWith("0 Adressen übernommen.\n6 Adressen waren schon in der Kartei"))
        << again.out.toStdString();
    // The repeated import must leave the file as it is, not merely report zero while rewriting it.
    EXPECT_EQ(other.Read("ADRESSEN.DAT"), original);
  }
}

TEST_F(CardVCard, AnIndependentParserReadsTheExportedCards) {
  SetCards(SampleCards());
  for (const char* version : {"3.0", "4.0"}) {
    SCOPED_TRACE(version);
    const QString vcf = scratch_.filePath("karten.vcf");
    ASSERT_EQ(Export({"--vcard", vcf, "--version", version}).code, 0);
    const QStringList cards = ReadByPython(ReadFile(vcf));
    ASSERT_EQ(cards.size(), 6);
    // The two slashes before the last remark are the empty line between the first and the third.
    // The backslash, comma and semicolon arrive as plain text, so the escaping is the one another
    // program expects.
    EXPECT_EQ(cards[0].toStdString(),
              "Jörg Müller|Müller|Jörg|Herr||Hauptstraße 5|50667|Köln|HOME/VOICE=0221 12345,WORK/VOICE=0171 555,"
              "FAX=0221 12346|Kennt „Struktur“; hat, Komma \\ und 5 €//dritte Zeile nach einer leeren");
    // Without a family or given name the displayed name comes from the addition, which also stays
    // in its own place in the address. The name fields themselves remain empty, so a reader does
    // not take the firm for a person.
    EXPECT_EQ(cards[1].toStdString(), "Stadtwerke||||Stadtwerke|||Bonn|WORK/VOICE=0228 1|");
    EXPECT_EQ(cards[3].toStdString(), "Meier|Meier||Familie|||||FAX=030 99|");
    // Only two of the three remark lines are filled; the empty last one is not written as a
    // trailing line break.
    EXPECT_EQ(cards[4].toStdString(), "Éloïse||Éloïse|||Rue de l'Église 3||Genève||erste/zweite");
  }
}

TEST_F(CardVCard, ASearchTextExportsOnlyTheCardsWhoseIndexHoldsIt) {
  // Two records more than the sample, one deleted and one blank. Neither holds an address, so they
  // may not come out even when the search matches all others.
  SetCards(SampleCards() + werkbank::testing::Deleted(7) + Record({{1, StoredIndex("*****  LEER *****", 8)}}));
  const QString vcf = scratch_.filePath("auswahl.vcf");
  struct Case {
    const char16_t* search;
    QStringList names;
  };
  // Lower-case letters find Köln, umlaut included. The empty text lets all six through, and a text
  // found nowhere still ends with code 0 and a file without cards.
  const Case cases[] = {
      {u"köln", {"Jörg Müller", "Jörg Müller"}},
      {u"Bonn", {"Stadtwerke"}},
      {u"nirgends", {}},
      {u"",
       {"Jörg Müller", "Stadtwerke", QString(35, u'W') + " " + QString(35, u'W'), "Meier", "Éloïse",
        "Jörg Müller"}},  // neither the deleted nor the blank card
  };
  for (const Case& c : cases) {
    const QString search = QString::fromUtf16(c.search);
    const Run run = Export({"--vcard", vcf, "--suche", search});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QStringList names;
    for (const QString& card : ReadByPython(ReadFile(vcf))) names.append(card.section(u'|', 0, 0));
    EXPECT_EQ(names, c.names) << search.toStdString();
  }
}

// Version 2.1 names an encoding and a character set for each line, so one card can mix several.
// Each value has to be decoded with its own before it is stored in Windows-1252.
TEST_F(CardVCard, OldPhonesCardsWithQuotedPrintableAndCodePagesComeInRight) {
  // The byte FC is ü in Windows-1252, while C3 BC is the same letter in UTF-8. In ISO-8859-15 the
  // bytes A4 and A6 are € and Š, which have other codes in Windows-1252, so copying them unchanged
  // would give wrong signs. The last card writes its encoding as a bare word without ENCODING=.
  const QByteArray vcf =
      "BEGIN:VCARD\r\n"
      "VERSION:2.1\r\n"
      "N;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:M=FCller;J=F6rg;;Herr\r\n"
      "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=B6rg M=C3=BCller\r\n"
      "ADR;HOME;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=DFe 5;K=F6ln;;50667;\r\n"
      "TEL;CELL:0171 5\r\n"
      "TEL;HOME;VOICE:0221 123\r\n"
      "TEL;WORK;FAX:0221 9\r\n"
      "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Erste Zeile=0D=0AZweite =\r\n"
      "Zeile mit =C3=A4 und =E2=82=AC\r\n"
      "END:VCARD\r\n"
      "BEGIN:VCARD\r\n"
      "VERSION:2.1\r\n"
      "N;QUOTED-PRINTABLE;CHARSET=ISO-8859-15:=A4uro;=A6imon\r\n"
      "END:VCARD\r\n";
  const Run run = ImportText(vcf);
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "2 Adressen übernommen.\n");
  // The mobile number takes the second phone field and the fax its own. The encoded line break in
  // the note starts a new remark line, while the equals sign at the line's end only joins two
  // pieces of the same line.
  EXPECT_EQ(Cards(),
            With(JoergMueller(1), {{7, "50667"},
                                   {9, "0221 123"},
                                   {10, "0171 5"},
                                   {11, "0221 9"},
                                   {12, "Erste Zeile"},
                                   {13, Ansi(u"Zweite Zeile mit ä und €")}}) +
                Record({{1, StoredIndex(Ansi(u"€uro Šimon, , "), 2)}, {3, Ansi(u"€uro")}, {4, Ansi(u"Šimon")}}))
      << Describe(Cards());
}

// A modern card holds more than a record can. The rule seen throughout the cases is that the most
// useful value takes the field, further ones move to remark lines where possible, and what is lost
// is named or counted for the user.
TEST_F(CardVCard, TodaysCardsAreFittedIntoTheCardsFields) {
  struct Case {
    const char* name;
    QByteArray vcard;      // between BEGIN and END
    QByteArray card;       // the card's fields 2 to 14; the index is the card window's business
    const char16_t* told;  // a part of the summary
  };
  // Of two addresses the one marked home wins, although it comes second. Germany as the country is
  // dropped, Switzerland stays: "Genève, GE, Schweiz" fits the town field of 35, while the longer
  // British town leaves its country to a remark line and its region is counted as lost. Long notes
  // break at blanks, and a word of 90 letters is cut at 80. In a quoted-printable note the blank
  // after a soft line break belongs to the text.
  const Case cases[] = {
      {"a company, its name only as a whole",
       "VERSION:3.0\r\nN:;;;;\r\nFN:Stadtwerke Bonn GmbH\r\nORG:Stadtwerke Bonn GmbH;Kundendienst\r\n"
       "item1.TEL;TYPE=WORK:0228 1\r\nitem1.X-ABLabel:Zentrale\r\n",
       Record({{3, "Stadtwerke Bonn GmbH"}, {5, "Stadtwerke Bonn GmbH, Kundendienst"}, {10, "0228 1"}}),
       u"1 Adresse übernommen."},
      {"version 4 with quoted lists and telephone addresses",
       "VERSION:4.0\r\nFN:Anna Schmidt\r\nN:Schmidt;Anna;Maria;Dr.;\r\n"
       "TEL;VALUE=uri;TYPE=\"cell\":tel:+49-171-1\r\nTEL;VALUE=uri;TYPE=\"home,voice\":tel:+49-30-2\r\n"
       "ADR;TYPE=work:;;Büroweg 1;Berlin;;10115;Deutschland\r\nADR;TYPE=home:;;Heimweg 2;Potsdam;;14467;\r\n",
       Record({{2, "Dr."},
               {3, "Schmidt"},
               {4, "Anna Maria"},
               {6, "Heimweg 2"},
               {7, "14467"},
               {8, "Potsdam"},
               {9, "+49-30-2"},
               {10, "+49-171-1"}}),
       u"Schmidt Anna Maria: weitere Anschriften"},
      {"letters beyond the code page", "VERSION:3.0\r\nN:Dąbrowski;Łukasz;;;\r\nFN:x\r\nNOTE:Café 🎉 漢\r\n",
       Record({{3, Ansi(u"Dabrowski")}, {4, Ansi(u"Lukasz")}, {12, Ansi(u"Café ? ?")}}),
       u"4 Zeichen, die die Kartei nicht speichern kann"},
      {"too long for the fields",
       "VERSION:3.0\r\nN:" + QByteArray(40, 'N') +
           ";Eva;;;\r\nADR:;;Weg 1;Ort;;1234567890;\r\n"
           "NOTE:1\\n2\\n\\n3\\n4\\n\\n\r\nTEL:1\r\nTEL:2\r\nTEL:3\r\n",
       Record({{3, QByteArray(35, 'N')},
               {4, "Eva"},
               {6, "Weg 1"},
               {7, "123456789"},
               {8, "Ort"},
               {9, "1"},
               {10, "2"},
               {12, "1"},
               {13, "2"},
               {14, "3 4"}}),
       u": Zeilen der Anmerkung zusammengefasst, Name, Plz., weitere Telefonnummern"},
      {"a note in long lines",
       "VERSION:3.0\r\nN:Lang;;;;\r\nNOTE:" + QByteArray(70, 'a') + " " + QByteArray(70, 'b') + " " +
           QByteArray(90, 'c') + "\r\n",
       Record({{3, "Lang"}, {12, QByteArray(70, 'a')}, {13, QByteArray(70, 'b')}, {14, QByteArray(80, 'c')}}),
       u"Lang: Anmerkung"},
      {"a webmail card: what has a place goes into the remark lines, the rest is counted",
       "VERSION:3.0\r\nN:Berger;Karin;;;\r\nFN:Karin "
       "Berger\r\nBDAY:1960-02-29\r\nEMAIL;TYPE=INTERNET:karin@example.org\r\n"
       "EMAIL:k.berger@example.com\r\nTITLE:Einkaufsleiterin\r\nURL:https://example.org/karin\r\n"
       "ADR;TYPE=HOME:;;Ringstr. 4;Mainz;Rheinland-Pfalz;55116;Deutschland\r\nNICKNAME:Kiki\r\n",
       Record({{3, "Berger"},
               {4, "Karin"},
               {6, "Ringstr. 4"},
               {7, "55116"},
               {8, "Mainz"},
               {12, "Position: Einkaufsleiterin; E-Mail: karin@example.org"},
               {13, "Web: https://example.org/karin; Geburtstag: 29.02.1960"}}),
       u"Ohne Platz auf dem Karteiblatt, nicht übernommen (Anzahl):\n  Region: 1\n  E-Mail: 1\n  Spitzname: 1\n"
       u"Nicht ganz übernommen, weil das Karteiblatt nicht mehr fasst:\n  Berger Karin: Region, E-Mail, Spitzname"},
      {"an address abroad keeps its country with the town",
       "VERSION:3.0\r\nN:Favre;Luc;;;\r\nADR:;;Rue du Lac 2;Genève;GE;1201;Schweiz\r\nBDAY:--0315\r\n",
       Record({{3, "Favre"},
               {4, "Luc"},
               {6, "Rue du Lac 2"},
               {7, "1201"},
               {8, Ansi(u"Genève, GE, Schweiz")},
               {12, "Geburtstag: 15.03."}}),
       u"1 Adresse übernommen."},
      {"a country too long for the town line goes on a line of its own",
       "VERSION:3.0\r\nN:Jones;Gwen;;;\r\nADR:;;1 High St;Llanfairpwllgwyngyll;Anglesey;LL61 5UJ;Vereinigtes "
       "Königreich\r\n",
       Record({{3, "Jones"},
               {4, "Gwen"},
               {6, "1 High St"},
               {7, "LL61 5UJ"},
               {8, "Llanfairpwllgwyngyll"},
               {12, Ansi(u"Land: Vereinigtes Königreich")}}),
       u"  Region: 1\n"},
      {"a note filling the remark lines leaves no room",
       "VERSION:3.0\r\nN:Voll;;;;\r\nNOTE:a\\nb\\nc\r\nEMAIL:v@example.org\r\nORG:Voll AG\r\nORG:Verein\r\n",
       Record({{3, "Voll"}, {5, "Voll AG"}, {12, "a"}, {13, "b"}, {14, "c"}}), u"  weitere Firmen: 1\n  E-Mail: 1\n"},
      {"an organisation beside the addition, a name suffix",
       "VERSION:3.0\r\nN:Roth;Eva;;Dr.;jun.\r\nADR:;Gebäude B;Werkstr. 1;Ulm;;89073;\r\nORG:Roth GmbH\r\n",
       Record({{2, "Dr."},
               {3, "Roth"},
               {4, "Eva"},
               {5, Ansi(u"Gebäude B")},
               {6, "Werkstr. 1"},
               {7, "89073"},
               {8, "Ulm"},
               {12, "Firma: Roth GmbH"}}),
       u"  Namenszusatz: 1\n"},
      {"a quoted-printable soft line break keeps the blank after it",
       "VERSION:2.1\r\nN:Lied;;;;\r\nNOTE;ENCODING=QUOTED-PRINTABLE:Now is the time for all good men to come=\r\n"
       " to the aid of their party\r\n",
       Record({{3, "Lied"}, {12, "Now is the time for all good men to come to the aid of their party"}}),
       u"1 Adresse übernommen."},
      {"a street over two lines and control characters",
       "VERSION:3.0\r\nN:Roth;Ida;;;\r\nADR:;;Hof 1\\nHinterhaus;Ulm\tSüd;;;\r\n",
       Record({{3, "Roth"}, {4, "Ida"}, {6, "Hof 1, Hinterhaus"}, {8, Ansi(u"Ulm Süd")}}), u"1 Adresse übernommen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty card file, so the card sits in the first record and is not mistaken for
    // one from the case before.
    SetCards({});
    const Run run = ImportText("BEGIN:VCARD\r\n" + c.vcard + "END:VCARD\r\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf16(c.told))) << run.out.toStdString();
    const QByteArray card = Cards();
    // Exactly one record: a value that did not fit may not spill over into a second card.
    ASSERT_EQ(card.size(), 714) << Describe(card);
    QByteArray expected = c.card;
    // The first 150 bytes are the index. They are taken over from the result, so that the
    // comparison speaks of fields 2 to 14 alone.
    expected.replace(0, 150, card.left(150));
    EXPECT_EQ(card, expected) << Describe(card);
  }
}

// New cards first fill the places of deleted ones and then go to the end. Cards of the file are
// otherwise not moved, since their place is their number.
TEST_F(CardVCard, CardsComeIntoThePlacesOfDeletedOnesAndNothingPresentIsTouched) {
  using werkbank::testing::NameCard;
  // The blank card every new card file starts with, and an "@" record that still holds an
  // address: both keep their places.
  const QByteArray present =
      Record({{1, StoredIndex("*****  LEER *****", 1)}}) + NameCard(2, "Alt") + Record({{1, "@3"}, {3, "Seltsam"}});
  // Place 4 is free. Place 1 looks empty and place 3 looks deleted by its index, but both must be
  // left as they are.
  SetCards(present + werkbank::testing::Deleted(4) + NameCard(5, "Auch alt"));
  const QByteArray vcf =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Neu;;;;\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Neuer;;;;\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Alt;;;;\r\nADR:;;;Bonn;;;\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:@home;;;;\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:0228 7\r\nEND:VCARD\r\n";  // no name: not the blank card
  Run run = ImportText(vcf);
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // Five cards in the file: Neu and Neuer and the one with only a phone number are taken, Alt in
  // Bonn is already there, and @home is left out.
  EXPECT_TRUE(run.out.startsWith("3 Adressen übernommen.\n1 Adresse war schon in der Kartei")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(u"@home: beginnt mit „@“")) << run.out.toStdString();
  // Neu goes to the free place 4; Neuer follows at 6, after the last card; and the card without a
  // name at 7, with the index text of a blank card but its phone number in field 9. The first
  // three records and the fifth are unchanged.
  const QByteArray after = present + NameCard(4, "Neu", "") + NameCard(5, "Auch alt") + NameCard(6, "Neuer", "") +
                           Record({{1, StoredIndex("*****  LEER *****", 7)}, {9, "0228 7"}});
  EXPECT_EQ(Cards(), after) << Describe(Cards());

  // The four other cards are now recognised, including the one that has just a phone number. @home
  // is refused again and not counted among them.
  run = ImportText(vcf);
  EXPECT_TRUE(run.out.startsWith("0 Adressen übernommen.\n4 Adressen waren schon in der Kartei"))
      << run.out.toStdString();
  EXPECT_EQ(Cards(), after) << Describe(Cards());
}

// One broken card may not cost the others. A card counts only if its END line is there; what was
// dropped or replaced is told, and a file without a single card is refused with code 1.
TEST_F(CardVCard, DamagedFilesImportWhatIsWholeAndSayWhatWasNot) {
  const QByteArray photo = "PHOTO;ENCODING=b;TYPE=JPEG:" + QByteArray(200000, 'A').toBase64();
  QByteArray folded;  // the photo folded as writers do
  // The first piece has 74 bytes and no blank; each following one begins with a blank and has 75.
  // The encoded picture is 266668 characters long, so this makes thousands of continuation lines
  // before the name is reached.
  for (qsizetype at = 0; at < photo.size(); at += 74) folded += QByteArray(at ? " " : "") + photo.mid(at, 74) + "\r\n";
  struct Case {
    const char* name;
    QByteArray vcf;
    QList<QByteArray> names;  // the Name fields of the cards that came in
    const char16_t* told;     // a part of what the user is told
    int code;
  };
  // A new BEGIN closes an unfinished card without taking it. The ö whose two bytes stand on either
  // side of a fold shows that lines are joined before they are decoded. With an unknown character
  // set, valid UTF-8 is kept, and otherwise each byte beyond ASCII becomes a question mark: FC 81
  // gives two. A card nested as an agent is passed over, and its END line does not end the outer
  // card.
  const Case cases[] = {
      {"END missing in the middle",
       "BEGIN:VCARD\nN:Eins;;;;\nBEGIN:VCARD\nN:Zwei;;;;\nEND:VCARD\n",
       {"Zwei"},
       u"Adresse „Eins“: END:VCARD fehlt",
       0},
      {"END missing at the end of the file",
       "BEGIN:VCARD\nN:Eins;;;;\nEND:VCARD\nBEGIN:VCARD\nN:Zwei;;;;\nNOTE:abgeschnit",
       {"Eins"},
       u"Adresse „Zwei“: END:VCARD fehlt",
       0},
      {"a fold inside a character and a folded name",
       "BEGIN:VCARD\r\nN:J\xC3\r\n \xB6rg;;;;\r\nFN:a\r\n\tb\r\nEND:VCARD\r\n",
       {"J\xF6rg"},
       u"1 Adresse übernommen.",
       0},
      {"a continuation without its blank",
       "BEGIN:VCARD\nN:Lang;;;;\nNOTE:erste Zeile\nzweite Zeile ohne Einrückung\nEND:VCARD\n",
       {"Lang"},
       u"Adresse „Lang“: 1 Zeilen ohne Eigenschaft ausgelassen.",
       0},
      {"character sets beyond Windows-1252, known and unknown",
       "BEGIN:VCARD\nN;CHARSET=SHIFT_JIS:Yamada;\x91\xbe\x98\x59;;;\nEND:VCARD\n"
       "BEGIN:VCARD\nN;CHARSET=KOI8-R:\xf7\xcf\xc4\xcb\xc9\xce;;;;\nEND:VCARD\n"
       "BEGIN:VCARD\nN;CHARSET=x-unbekannt:Gr\xC3\xBCn;Zwei;;;\nEND:VCARD\n"
       "BEGIN:VCARD\nN;CHARSET=x-unbekannt:Gr\xFC\x81n;Drei;;;\nEND:VCARD\n",
       {"Yamada", "??????", "Gr\xFCn", "Gr??n"},
       u"Unbekannter Zeichensatz „X-UNBEKANNT“: als UTF-8 gelesen, wo es UTF-8 ist, sonst nur die ASCII-Zeichen "
       u"und „?“ für die übrigen.\nNicht ganz übernommen, weil das Karteiblatt nicht mehr fasst:\n"
       u"  Yamada ??: 2 Zeichen ersetzt\n  ??????: 6 Zeichen ersetzt\n  Gr??n Drei: 2 Zeichen ersetzt",
       0},
      {"a binary photo",
       "BEGIN:VCARD\r\nVERSION:3.0\r\n" + folded + "N:Bild;;;;\r\nEND:VCARD\r\n",
       {"Bild"},
       u"1 Adresse übernommen",
       0},
      {"a photo in a file of version 2.1",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nPHOTO;JPEG;ENCODING=BASE64:\r\n " + QByteArray(5000, 'A') +
           "\r\n\r\nN:Alt;;;;\r\nEND:VCARD\r\n",
       {"Alt"},
       u"1 Adresse übernommen",
       0},
      {"in UTF-16",
       QByteArray("\xFF\xFE") +
           [] {
             // Copies the characters as two bytes each in the order of the machine. Together with
             // the mark FF FE in front this is valid on a little-endian machine.
             const QString text = QStringLiteral("BEGIN:VCARD\r\nN:Wei\u00DF;;;;\r\nEND:VCARD\r\n");
             return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
           }(),
       {"Wei\xDF"},
       u"1 Adresse übernommen",
       0},
      {"a card with another inside as its agent",
       "BEGIN:VCARD\nVERSION:2.1\nN:Chef;;;;\nAGENT:\nBEGIN:VCARD\nVERSION:2.1\nN:Sekret\xE4r;;;;\nEND:VCARD\n"
       "TEL:1\nEND:VCARD\nBEGIN:VCARD\nN:Danach;;;;\nEND:VCARD\n",
       {"Chef", "Danach"},
       u"2 Adressen",
       0},
      {"lines ended by CR alone", "BEGIN:VCARD\rN:Mac;;;;\rEND:VCARD\r", {"Mac"}, u"1 Adresse übernommen", 0},
      {"no vCard at all", "BEGIN:VCALENDAR\nEND:VCALENDAR\n", {}, u"keine vCard-Datei", 1},
      {"empty", "", {}, u"keine vCard-Datei", 1},
      {"binary noise", QByteArray(100000, '\xff'), {}, u"keine vCard-Datei", 1},
  };
  const QByteArray present = werkbank::testing::NameCard(1, "Da");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCards(present);
    const Run run = ImportText(c.vcf);
    EXPECT_EQ(run.code, c.code) << run.err.toStdString();
    // Accepted files report on the normal output and refused ones on the error output, so both are
    // searched.
    EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf16(c.told))) << (run.out + run.err).toStdString();
    const QByteArray cards = Cards();
    // The card that was there before must survive each case, also those in which the file is
    // refused.
    ASSERT_EQ(cards.left(714), present);
    QList<QByteArray> names;
    // The name field begins at 185, after the index of 150 bytes and the title of 35. The loop
    // starts behind the card that was already there.
    for (qsizetype at = 714; at < cards.size(); at += 714) names.append(cards.mid(at + 185, 35).trimmed());
    EXPECT_EQ(names, c.names) << Describe(cards);
  }
}

// Goes to the size limits: many cards in one import, a second import that has to find each of them
// again, and a card file with room for fewer cards than are offered.
TEST_F(CardVCard, TenThousandCardsComeInOnceAndAFullFileTakesNoMore) {
  QByteArray vcf;
  for (int n = 1; n <= 10000; ++n)
    vcf += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Name " + QByteArray::number(n) + ";Vor;;;\r\nTEL:" + QByteArray::number(n) +
           "\r\nEND:VCARD\r\n";
  SetCards({});
  Run run = ImportText(vcf);
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "10000 Adressen übernommen.\n");
  ASSERT_EQ(Cards().size(), 10000 * 714);
  // The number takes as many digits as it needs. With five digits and a blank before it, 144 bytes
  // remain for the text, which again gives an index of 150.
  EXPECT_EQ(Cards().mid(9999 * 714, 714),
            Record({{1, QByteArray("Name 10000 Vor, , ").leftJustified(144, ' ') + " 10000"},  // the whole number
                    {3, "Name 10000"},
                    {4, "Vor"},
                    {9, "10000"}}));
  run = ImportText(vcf);
  EXPECT_TRUE(run.out.startsWith("0 Adressen übernommen.")) << run.out.toStdString();
  EXPECT_EQ(Cards().size(), 10000 * 714);
  // Out again, each card with a UID of its own.
  const QString exported = scratch_.filePath("aus.vcf");
  ASSERT_EQ(Export({"--vcard", exported}).code, 0);
  // A set keeps equal UIDs once, so 10000 entries mean that no two cards share one.
  QSet<QByteArray> uids;
  for (const QByteArray& line : ReadFile(exported).split('\n'))
    if (line.startsWith("UID:")) uids.insert(line);
  EXPECT_EQ(uids.size(), 10000);

  // Two places left of the 32767 the file holds.
  const QByteArray nearlyFull = QByteArray(32765 * 714, ' ');
  // Completely blank records are not free places. They count as cards in the file and must come
  // through unchanged, which leaves the new cards only the end.
  SetCards(nearlyFull);
  // Finds the third card and cuts before the next BEGIN. The semicolon is needed: without it the
  // search could also stop at a name such as "Name 30".
  run = ImportText(vcf.left(vcf.indexOf("BEGIN:VCARD", vcf.indexOf("Name 3;"))));  // three cards
  // The code is 1 although two cards were stored, because the import could not be completed. The
  // message says how many came in and how many did not, so the user knows that the file has
  // changed.
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.contains(u"2 Adressen übernommen.")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(u"1 Adresse nicht übernommen:\nDie Adressen-Kartei ist voll")) << run.err.toStdString();
  // 32767 records and no more; it is also the largest value of a signed 16-bit number.
  EXPECT_EQ(Cards().size(), 32767 * 714);
  EXPECT_EQ(Cards().left(nearlyFull.size()), nearlyFull);
}

// Things that have a name in the directory but are not ordinary files, tried once as the input and
// once in the place of the card file. Opening some of them could wait for ever, so both programs
// must notice this beforehand and end with an error.
TEST_F(CardVCard, NoInputOrCardFileThatIsNoFileHoldsThingsUp) {
  SetCards(werkbank::testing::NameCard(1, "Da"));
  for (const werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles) {
    SCOPED_TRACE(werkbank::testing::Describe(kind));
    const QString input = scratch_.filePath("pipe.vcf");
    // The kinds are created under the same name one after another, so the one before has to go
    // first.
    QFile::remove(input);
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, input));
    const Run run = Import(input);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(werkbank::testing::kNotAFileText))) << run.err.toStdString();
    EXPECT_EQ(Cards(), werkbank::testing::NameCard(1, "Da"));
  }
  const QString vcf = scratch_.filePath("gut.vcf");
  WriteFile(vcf, "BEGIN:VCARD\nN:Neu;;;;\nEND:VCARD\n");
  for (const werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles) {
    SCOPED_TRACE(werkbank::testing::Describe(kind));
    // A directory of its own for each kind, since the card file of app_ is an ordinary one and
    // must stay so.
    werkbank::testing::TempAppDir other;
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, other.FilePath("ADRESSEN.DAT")));
    EXPECT_EQ(Import(vcf).code, 1);
    EXPECT_EQ(Export({"--vcard", scratch_.filePath("aus.vcf")}).code, 1);
  }
}

// The ending .txt says nothing, so the contents decide. The byte order mark, the empty first line
// and the small letters must not hide the BEGIN line.
TEST_F(CardVCard, VCardsUnderAnotherNameAreKnownByWhatTheyHold) {
  const QString text = scratch_.filePath("kontakte.txt");
  WriteFile(text, "\xEF\xBB\xBF\r\nbegin:vcard\r\nn:Klein;;;;\r\nend:vcard\r\n");
  const Run run = Import(text);
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(Cards(), Record({{1, StoredIndex("Klein, , ", 1)}, {3, "Klein"}}));
}

// An import changes the file and needs it for itself; an export only reads it. An open address
// window therefore stops the first but not the second.
TEST_F(CardVCard, ACardFileInUseTakesNothingButCanBeExported) {
  const QByteArray cards = werkbank::testing::NameCard(1, "Da");
  SetCards(cards);
  // Stays open until the test ends, so both programs below meet a card file in use.
  addressbook::CardStore window(addressbook::CardStore::DefaultPath());  // as the address window holds it
  ASSERT_TRUE(window.Open().isEmpty());
  const QString vcf = scratch_.filePath("gut.vcf");
  WriteFile(vcf, "BEGIN:VCARD\nN:Neu;;;;\nEND:VCARD\n");
  const Run run = Import(vcf);
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.contains(u"anderen Programm benutzt")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(u"Es wurde nichts übernommen.")) << run.err.toStdString();
  // Refused means untouched: the card offered may not be added behind the window's back.
  EXPECT_EQ(Cards(), cards);
  const Run exported = Export({"--vcard", scratch_.filePath("aus.vcf")});
  EXPECT_EQ(exported.code, 0) << exported.err.toStdString();
  EXPECT_TRUE(exported.out.startsWith("1 Adresse nach ")) << exported.out.toStdString();
}

TEST_F(CardVCard, BadArgumentsAreToldAndWriteNothing) {
  struct Case {
    QStringList arguments;
    int code;
    const char* says;
  };
  // As with the calendar, code 2 is a wrong call and 1 a file that cannot be used. Version 2.1 can
  // be imported but is not offered for export.
  const Case cases[] = {
      {{"--vcard"}, 2, "Zu --vcard fehlt der Wert"},
      {{"--vcard", "x.vcf", "--version", "2.1"}, 2, "--version ist 3.0 oder 4.0."},
      {{"--suche", "Bonn"}, 2, "Keine Ausgabedatei"},
      {{"--vcard", "/nirgends/x.vcf"}, 1, "kann nicht geschrieben werden"},
  };
  SetCards(werkbank::testing::NameCard(1, "Da"));
  for (const Case& c : cases) {
    const Run run = Export(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
  }
  // Without a card file there is nothing to export, and none is made.
  werkbank::testing::TempAppDir empty;
  // The second directory is the current one now and has no card file. Exporting must not create
  // one just by looking for it.
  const Run run = Export({"--vcard", scratch_.filePath("leer.vcf")});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.contains(u"Es gibt keine Adressen-Kartei")) << run.err.toStdString();
  EXPECT_FALSE(empty.Exists("ADRESSEN.DAT"));
}

// ---------------------------------------------------------------------------------------
// An import is one change

namespace {

// A card file with a deleted card's place, and a vCard file with a card it holds, two new
// ones and one of them again.
QByteArray CardsBeforeImport() {
  return werkbank::testing::NameCard(1, "Da") + werkbank::testing::Deleted(2) + werkbank::testing::NameCard(3, "Dort");
}
const QByteArray kImportedVCards =
    "BEGIN:VCARD\nN:Da;;;;\nADR:;;;Bonn;;;\nEND:VCARD\n"
    "BEGIN:VCARD\nN:Neu;Anna;;;\nADR:;;Weg 1;K\xC3\xB6ln;;50667;\nTEL:0221 1\nEND:VCARD\n"
    "BEGIN:VCARD\nN:Auch neu;;;;\nNOTE:eine Anmerkung\\, lang genug\nEND:VCARD\n"
    "BEGIN:VCARD\nN:Neu;Anna;;;\nADR:;;Weg 1;K\xC3\xB6ln;;50667;\nTEL:0221 1\nEND:VCARD\n";

}  // namespace

// The process is ended after a growing number of written bytes, as a power cut might do it.
// Whatever the moment, opening the card file afterwards must show either the state before or the
// complete import, never some of the cards.
TEST_F(CardVCard, AnImportKilledAnywhereLandsWholeOrNotAtAllAndARunAfterwardsFinishesIt) {
  const QString vcf = scratch_.filePath("neu.vcf");
  WriteFile(vcf, kImportedVCards);
  SetCards(CardsBeforeImport());
  ASSERT_EQ(Import(vcf).code, 0);
  const QByteArray whole = Cards();
  // Three places before, four afterwards: two cards are new, one is already present and one is a
  // repetition.
  ASSERT_EQ(whole.size(), 4 * 714);  // one card into the deleted one's place, one at the end

  // Every byte of the journal's head, then every 97th.
  qint64 kills = 0;
  // Goes through 0 to 47 one by one, then 48, 145, 242 and so on. There is no upper end in the
  // loop; it stops when a child finishes its import without reaching the limit.
  for (qint64 bytes = 0;; bytes += bytes < 48 ? 1 : 97) {
    SCOPED_TRACE(bytes);
    SetCards(CardsBeforeImport());
    // In a child process, because reaching the limit ends the whole process, and the test still
    // has to look at what is left.
    const werkbank::testing::ChildResult child = werkbank::testing::RunInChild([&](QByteArray&) {
      platform::EndProcessAfterWrittenBytes(bytes);
      return Import(vcf).code;
    });
    ASSERT_TRUE(child.code == 0 || child.code == platform::kEndedAtWrittenBytes) << child.code;
    {
      // Opening brings an interrupted change to an end, with the help of the journal, before the
      // bytes are looked at. The block closes the store again, which the next import needs because
      // a card file in use is refused.
      addressbook::CardStore store(app_.FilePath("ADRESSEN.DAT"));
      ASSERT_TRUE(store.Open().isEmpty());
      const QByteArray found = Cards();
      EXPECT_TRUE(found == CardsBeforeImport() || found == whole) << Describe(found);
    }
    EXPECT_FALSE(app_.Exists("ADRESSEN.DAT-journal"));
    // The import run again gives the file one whole run gives.
    EXPECT_EQ(Import(vcf).code, 0);
    // Run once more, the import leads to the same bytes whether the first attempt was lost or
    // completed. It may neither add cards twice nor put them in other places.
    EXPECT_EQ(Cards(), whole) << Describe(Cards());
    if (child.code == 0) break;
    ++kills;
  }
  // Guards the test itself: if writing no longer passed through the counter, the first child would
  // succeed and nothing would have been tested. More than 60 kills mean 48 in the head and at
  // least 13 in what follows.
  EXPECT_GT(kills, 60);
}

TEST_F(CardVCard, ACardGivenAgainInTheSameFileIsTakenOnceAndNamed) {
  SetCards(CardsBeforeImport());
  // The second part begins with the first new card, so the file holds Neu four times and Auch neu
  // twice, which is three repetitions and one. Da appears once and is told as already present, a
  // different thing from being repeated in the file.
  const Run run = ImportText(kImportedVCards + kImportedVCards.mid(kImportedVCards.indexOf("BEGIN:VCARD\nN:Neu")));
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out,
            "2 Adressen übernommen.\n"
            "1 Adresse war schon in der Kartei und wurde nicht noch einmal übernommen.\n"
            "Mehrfach in der Datei, nur einmal übernommen:\n"
            "  Neu Anna (3-mal wiederholt)\n"
            "  Auch neu (1-mal wiederholt)\n");
  EXPECT_EQ(Cards().size(), 4 * 714);
  // Cards without anything a card holds are counted, not listed one by one.
  const Run empty = ImportText(QByteArray("BEGIN:VCARD\nVERSION:3.0\nEND:VCARD\n").repeated(3));
  EXPECT_EQ(empty.out, "0 Adressen übernommen.\nÜbersprungen:\n  3 Adressen ohne Name, Anschrift und Telefon\n");
}

TEST_F(CardVCard, AnImportTheCardFileCannotTakeWritesNothingAndSaysWhy) {
  SetCards(CardsBeforeImport());
  // The file may grow by two cards only: one card would fit into the deleted one's place
  // and one more at the end, but the import is three cards.
  const QByteArray three = kImportedVCards + "BEGIN:VCARD\nN:Dritte;;;;\nEND:VCARD\n";
  // Limit and signal handler are set for the whole process, so both are kept and put back right
  // after the import, before any check is made.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Ignored, the signal no longer ends the process and the write fails with an error that the
  // import can name.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // The card file has 2142 bytes before. Two new cards make it 2856 and would fit under the limit
  // of 2956; the third needs 3570 and does not.
  small.rlim_cur = static_cast<rlim_t>(3 * 714 + 714 + 100);
  ::setrlimit(RLIMIT_FSIZE, &small);
  const Run run = ImportText(three);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(run.out.contains(u"übernommen")) << run.out.toStdString();
  EXPECT_TRUE(run.err.contains("Es wurde keine Adresse übernommen.\nDie Adressen-Kartei\n" +
                               QDir::toNativeSeparators(app_.FilePath("ADRESSEN.DAT")) +
                               "\nkann nicht geschrieben werden.\nDie Datei ist zu groß."))
      << run.err.toStdString();
  // The card that would have fitted into the free place is not there either, and no journal
  // remains that a later start could act on.
  EXPECT_EQ(Cards(), CardsBeforeImport());
  EXPECT_FALSE(app_.Exists("ADRESSEN.DAT-journal"));
}

TEST_F(CardVCard, AFileTooLargeOrUnreadableIsRefusedWithoutReadingIt) {
  SetCards(CardsBeforeImport());
  const QString huge = scratch_.filePath("riesig.vcf");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins like a real vCard file, so it is the size and not the contents that leads to the
    // refusal.
    file.write("BEGIN:VCARD\n");
    ASSERT_TRUE(file.resize(2000000000));  // made longer with nothing: no room on the disk taken
  }
  // A few megabytes more than now: the file must be refused before anything of it is read.
  Run run;
  const werkbank::testing::ChildResult child = werkbank::testing::RunInChild([&](QByteArray& text) {
    // Code 99 is none of the program's own and tells a test that could not set its limit from an
    // import that failed.
    if (!LimitMemoryToNowAnd(32LL * 1024 * 1024)) return 99;
    run = Import(huge);
    // What the child stores in run stays in its own memory. The text handed over here is what the
    // test gets to see.
    text = run.err.toUtf8();
    return run.code;
  });
  EXPECT_EQ(child.code, 1);
  EXPECT_EQ(QString::fromUtf8(child.text),
            "werkbank-import: Die Datei " + huge + " ist zu groß: eingelesen werden Dateien bis 64 MB.\n");

  // No permission to read it: said so, not called write-protected.
  const QString locked = scratch_.filePath("gesperrt.vcf");
  WriteFile(locked, kImportedVCards);
  // The contents are valid and the size is small, so the missing permission is the only reason
  // left for the refusal.
  QFile::setPermissions(locked, {});
  const werkbank::testing::ChildResult unreadable = werkbank::testing::RunInChild(
      [&](QByteArray& text) {
        const Run denied = Import(locked);
        text = denied.err.toUtf8();
        return denied.code;
      },
      true);
  EXPECT_EQ(unreadable.code, 1);
  EXPECT_TRUE(QString::fromUtf8(unreadable.text)
                  .endsWith(u"kann nicht gelesen werden: Die Datei oder ihr Ordner darf nicht gelesen werden: es "
                            u"fehlt die Leseberechtigung.\n"))
      << unreadable.text.toStdString();
  EXPECT_EQ(Cards(), CardsBeforeImport());
}

// Repetitions have to be recognised while reading. An import that first collected the cards and
// sorted them out later would break through the memory limit.
TEST_F(CardVCard, AFileOfOneCardRepeatedFillsNeitherMemoryNorTheCardFile) {
  const QByteArray card =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Meier;Hans;;Herr;\r\nADR:;;Hauptstr. 1;Berlin;;10115;\r\nEND:VCARD\r\n";
  const QString vcf = scratch_.filePath("wiederholt.vcf");
  // One card is 92 bytes long, so 16 MB hold 182361 of them. The first is taken and the other
  // 182360 are repetitions, named in one line and not one by one.
  WriteFile(vcf, card.repeated(16 * 1024 * 1024 / card.size()));
  SetCards({});
  // The file's bytes and a little more: one card at a time, never all of them.
  const werkbank::testing::ChildResult child = werkbank::testing::RunInChild([&](QByteArray& text) {
    // Enough for the file, which has just under 16 MB, and some working space, but not for fully
    // decoded cards in such numbers.
    if (!LimitMemoryToNowAnd(100LL * 1024 * 1024)) return 99;
    const Run run = Import(vcf);
    text = run.out.toUtf8();
    return run.code;
  });
  EXPECT_EQ(child.code, 0);
  EXPECT_EQ(QString::fromUtf8(child.text),
            QStringLiteral("1 Adresse übernommen.\nMehrfach in der Datei, nur einmal übernommen:\n  Meier Hans "
                           "(%1-mal wiederholt)\n")
                .arg(16 * 1024 * 1024 / card.size() - 1));
  EXPECT_EQ(Cards().size(), 714);
}

// A card counts as known in two ways: by name and address, or by the UID that an earlier export
// gave it. In both cases the differences are only reported, and the stored card is not changed.
TEST_F(CardVCard, ACardAlreadyThereIsNamedWithWhatDiffersAndKnownByItsUidWhenEditedElsewhere) {
  const QByteArray jörg = With(JoergMueller(1), {{7, "50667"}, {9, "0221 1"}});
  SetCards(jörg);
  const QByteArray otherPhone =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Müller;Jörg;;Herr;\r\nADR:;;Hauptstraße 5;Köln;;50667;\r\nTEL:0221 2\r\n"
      "END:VCARD\r\n";
  Run run = ImportText(otherPhone);
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  // Name, street and town agree and only the phone number differs, so it is the same person and
  // the message names the field.
  EXPECT_EQ(run.out,
            "0 Adressen übernommen.\n1 Adresse war schon in der Kartei und wurde nicht noch einmal übernommen.\n"
            "Schon in der Kartei, aber mit anderen Angaben (nichts wurde überschrieben):\n"
            "  Müller Jörg: schon vorhanden, Telefon abweichend\n");
  EXPECT_EQ(Cards(), jörg);

  // Exported, edited elsewhere and brought back: known by its UID, not added a second time.
  const QString vcf = scratch_.filePath("aus.vcf");
  ASSERT_EQ(Export({"--vcard", vcf}).code, 0);
  const QByteArray exported = ReadFile(vcf);
  ASSERT_TRUE(exported.contains("\r\nUID:werkbank-adresse-")) << exported.toStdString();
  struct Case {
    const char* name;
    QList<std::pair<QByteArray, QByteArray>> edits;
    bool otherInstallation;
    const char* told;  // nothing: added as a card of its own
  };
  // The UID alone is not enough. After a move the name still agrees, after a marriage the given
  // name and the address do; each is recognised. If both name and street are different, the record
  // was used for someone else and the card is added. A UID from another installation says nothing
  // about the records here, so there a changed street also makes a new card.
  const Case cases[] = {
      {"moved",
       {{"Hauptstraße 5", "Neuweg 1"}, {"50667", "50670"}},
       false,
       "Müller Jörg: schon vorhanden, Straße/Postfach, Plz. abweichend"},
      {"married", {{"N:Müller;", "N:Schulz;"}}, false, "Schulz Jörg: schon vorhanden, Name abweichend"},
      {"someone else in the same record",
       {{"N:Müller;Jörg", "N:Kurz;Ute"}, {"Hauptstraße 5", "Neuweg 1"}},
       false,
       nullptr},
      {"moved, from another installation's file", {{"Hauptstraße 5", "Neuweg 1"}}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray edited = exported;
    for (const auto& [from, to] : c.edits) edited.replace(from, to);
    // Changes the part of the UID behind the fixed beginning, so it has the form of this program's
    // UIDs but no longer belongs to this card file.
    if (c.otherInstallation) edited.replace("UID:werkbank-adresse-", "UID:werkbank-adresse-x");
    // Puts back the single stored card, since some cases add a second one.
    SetCards(jörg);
    run = ImportText(edited);
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    if (c.told) {
      EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.told))) << run.out.toStdString();
      EXPECT_EQ(Cards(), jörg);
    } else {
      EXPECT_TRUE(run.out.startsWith("1 Adresse übernommen.")) << run.out.toStdString();
      EXPECT_EQ(Cards().size(), 2 * 714);
    }
  }
}

TEST_F(CardVCard, EveryExportedCardHasAReadableNameAndComesBackAsItWas) {
  // Four cards without a name. For the displayed name, which vCard demands, the export falls back
  // on the phone number, the title, street and town, and a remark, whichever the card has.
  const QByteArray cards = Record({{1, StoredIndex("*****  LEER *****", 1)}, {9, "0221 123"}}) +
                           Record({{1, StoredIndex("Frau Dr., , ", 2)}, {2, "Frau Dr."}}) +
                           Record({{1, StoredIndex(", Hauptstr. 1, Bonn", 3)}, {6, "Hauptstr. 1"}, {8, "Bonn"}}) +
                           Record({{1, StoredIndex("*****  LEER *****", 4)}, {13, "nur eine Anmerkung"}});
  SetCards(cards);
  const QString vcf = scratch_.filePath("aus.vcf");
  ASSERT_EQ(Export({"--vcard", vcf}).code, 0);
  QStringList names;
  for (const QByteArray& line : ReadFile(vcf).split('\n'))
    if (line.startsWith("FN:")) names.append(QString::fromUtf8(line.trimmed()));
  // The comma in the third name is escaped, as vCard requires for text, and does not separate two
  // values.
  EXPECT_EQ(names, (QStringList{"FN:0221 123", "FN:Frau Dr.", "FN:Hauptstr. 1\\, Bonn", "FN:nur eine Anmerkung"}));
  SetCards({});
  const Run run = Import(vcf);
  EXPECT_EQ(run.out, "4 Adressen übernommen.\n");
  // The substitute names must not come back as real ones. If "0221 123" landed in the name field,
  // the card and its index would differ from the original.
  EXPECT_EQ(Cards(), cards) << Describe(Cards());
}

TEST_F(CardVCard, BirthdaysGoIntoTheCalendarWhenAskedForAndNeverOverAnEntry) {
  // The clock is stopped at the end of 2026, so the birthdays are entered for 2027. The calendar
  // functions take the date from there.
  platform::SetFixedNow(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
  // Sets how many days ahead reminders ring. The birthday entries expected below carry this 3.
  ASSERT_TRUE(WriteSetting(kWerkbankSettings, "Kalender", "Tage", "3"));
  // Occupies the day of the first birthday with an appointment, which the import may not replace.
  ASSERT_TRUE(calendar::WriteCalendarEntry(1, 7, calendar::FormatCalendarEntry(true, true, 7, 1, 0, 2027, "Zahnarzt")));
  const QString vcf = scratch_.filePath("geburtstage.vcf");
  // Three spellings of a birthday: with hyphens, without them, and without a year. A calendar
  // entry needs only day and month, so the missing year does no harm. The fourth card has none and
  // must not be reported.
  WriteFile(vcf,
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Schmidt;Anna;;;\r\nBDAY:1980-01-07\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berger;Karin;;;\r\nBDAY:19600229\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Kurz;Peter;;;\r\nBDAY:--0503\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ohne;;;;\r\nEND:VCARD\r\n");
  Run run;
  {
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = RunImport({vcf}, out, err);
  }
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(calendar::ReadCalendarEntry(2, 29), "");  // not asked for: the calendar stays as it was
  const auto withBirthdays = [&] {
    Run done;
    QTextStream out(&done.out);
    QTextStream err(&done.err);
    done.code = RunImport({"--geburtstage", vcf}, out, err);
    return done;
  };
  // The four cards were stored by the run before and are known by now. Their birthdays are entered
  // nevertheless, so the option can be used later on cards already imported.
  run = withBirthdays();
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.endsWith(
      "2 Geburtstage in den Kalender eingetragen.\nNicht eingetragen, weil der Tag schon einen Eintrag hat:\n"
      "  07.01.: Geburtstag Anna Schmidt\n"))
      << run.out.toStdString();
  EXPECT_EQ(calendar::ReadCalendarEntry(1, 7), calendar::FormatCalendarEntry(true, true, 7, 1, 0, 2027, "Zahnarzt"));
  // The entry is yearly, with its reminder on, and uses given name before family name. 29 February
  // is kept as the day although 2027 has none.
  EXPECT_EQ(calendar::ReadCalendarEntry(2, 29),
            calendar::FormatCalendarEntry(false, true, 29, 2, 3, 2027, "Geburtstag Karin Berger"));
  EXPECT_EQ(calendar::ReadCalendarEntry(5, 3),
            calendar::FormatCalendarEntry(false, true, 3, 5, 3, 2027, "Geburtstag Peter Kurz"));
  // Two birthdays are recognised by the entries made before. The third day still belongs to the
  // dentist and stays as it is.
  run = withBirthdays();  // again: nothing twice
  EXPECT_TRUE(run.out.contains("0 Geburtstage in den Kalender eingetragen.\n2 Geburtstage waren schon im Kalender."))
      << run.out.toStdString();
  // Lets the clock run again, because it is shared by the whole process and later tests would
  // otherwise stay in 2026.
  platform::SetFixedNow({});
}

// Built to stay just under the size that is accepted, so the files are really read. What counts is
// that the import comes to an end with a message, within a memory limit set by the size of the
// file.
TEST_F(CardVCard, HostileFilesEndWithoutHangingOrFillingMemory) {
  struct Case {
    const char* name;
    QByteArray vcf;
    const char16_t* told;
  };
  // About 60 MB, below the limit of 64 MB for imports, made of pieces of 1000 letters. There is no
  // END line, so the card is dropped after all that joining.
  QByteArray endless = "BEGIN:VCARD\r\nN:Lang;;;;\r\nNOTE:";
  while (endless.size() < 60 * 1024 * 1024) endless += QByteArray(1000, 'x') + "\r\n ";
  QByteArray softBreaks = "BEGIN:VCARD\r\nN:Weich;;;;\r\nNOTE;ENCODING=QUOTED-PRINTABLE:";
  while (softBreaks.size() < 60 * 1024 * 1024) softBreaks += QByteArray(1000, 'y') + "=\r\n";
  // The first two differ in how a line goes on, by a leading blank or by an equals sign at its
  // end. The third has a character set name of one megabyte, which also has to appear in a
  // message.
  const Case cases[] = {
      {"a line folded on and on, never ended", endless, u"END:VCARD fehlt"},
      {"soft line breaks to the end of the file", softBreaks, u"END:VCARD fehlt"},
      {"a huge character set name",
       "BEGIN:VCARD\r\nN;CHARSET=" + QByteArray(1 << 20, 'Q') + ":Zeichen;;;;\r\nEND:VCARD\r\n",
       u"Unbekannter Zeichensatz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCards({});
    const QString file = scratch_.filePath("feindlich.vcf");
    WriteFile(file, c.vcf);
    // What the process has now and room for a few copies of the file, no more.
    const werkbank::testing::ChildResult child = werkbank::testing::RunInChild([&](QByteArray& text) {
      // For a file of 60 MB this allows about 460 MB more than now. Were the limit not set, the
      // child would end without text and the search below would fail.
      if (!LimitMemoryToNowAnd(6 * c.vcf.size() + 100LL * 1024 * 1024)) return 99;
      const Run done = Import(file);
      text = (done.out + done.err).toUtf8();
      return done.code;
    });
    EXPECT_TRUE(QString::fromUtf8(child.text).contains(QString::fromUtf16(c.told)))
        << child.text.left(500).toStdString();
  }
}
