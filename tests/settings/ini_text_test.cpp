/*
 * Pins down how IniLookup reads and IniAssign changes the bytes of an INI file, with no file on
 * disk involved. Two tables of lookups, one for ordinary content and one for damaged content, run
 * through the same test body. Writes are checked in two ways: CheckAssign tests general rules on
 * damaged content, and a table compares the whole result byte by byte. Non-ASCII content is
 * spelled as hex escapes, because the encoding of the stored bytes is part of what is tested.
 */
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "settings/ini_checks.h"

using namespace werkbank::settings;
using werkbank::testing::CheckAssign;

namespace {

// A byte string literal with its NUL bytes.
template <size_t N>
QByteArray Bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL, which is dropped. Passing the length keeps the inner NUL
  // bytes; a conversion from a plain char pointer would end "[A\0]" after the A.
  return QByteArray(literal, N - 1);
}

struct LookupCase {
  const char* what;
  QByteArray content;
  QString section;
  QString key;
  // nullopt stands for a missing entry, an empty string for a key that is there without a value;
  // the comparison keeps the two apart.
  std::optional<QString> expected;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. It shows the label in place of the raw parameter, which can hold a megabyte.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }

class IniLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniLookupTest, FindsWhatTheOldPlatformFound) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(IniLookup(c.content, c.section, c.key), c.expected);
}

const QByteArray kLong320 = "k=" + QByteArray(320, 'x') + "\r\n";

// Only the first of two sections with the same name is searched: j=3 under the second header is
// not found. Names match without regard to case, umlauts included, and blanks around them do not
// count. The tests are numbered because GoogleTest allows no blanks in names, and the labels have
// some.
INSTANTIATE_TEST_SUITE_P(
    Semantics, IniLookupTest,
    ::testing::Values(LookupCase{"plain", "[Start]\r\nStart1=1\r\n", "Start", "Start1", "1"},
                      LookupCase{"case of section and key", "[Start]\r\nStart1=1\r\n", "START", "start1", "1"},
                      LookupCase{"umlaut section upper", "[M\xE4rz]\r\n5=x\r\n", "MÄRZ", "5", "x"},
                      LookupCase{"umlaut section lower", "[M\xC4RZ]\r\n5=x\r\n", "märz", "5", "x"},
                      LookupCase{"blank before key", "[Mai]\r\n 5 =  Geburtstag  \r\n", "Mai", "5", "Geburtstag"},
                      LookupCase{"blank in asked key", "[Mai]\r\n5=a\r\n", "Mai", " 5", "a"},
                      LookupCase{"blanks in header", "[ Mai ]\r\n5=a\r\n", "Mai", "5", "a"},
                      LookupCase{"empty value is not missing", "[A]\r\nk=\r\n", "A", "k", ""},
                      LookupCase{"missing key", "[A]\r\nk=1\r\n", "A", "j", std::nullopt},
                      LookupCase{"missing section", "[A]\r\nk=1\r\n", "B", "k", std::nullopt},
                      LookupCase{"key of another section", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n", "B", "k", std::nullopt},
                      LookupCase{"key before any section", "k=1\r\n[A]\r\n", "A", "k", std::nullopt},
                      LookupCase{"equals sign in value", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
                      LookupCase{"quotes are kept", "[A]\r\nk=\"x\"\r\n", "A", "k", "\"x\""},
                      LookupCase{"value cut to 299", "[A]\r\n" + kLong320, "A", "k", QString(299, u'x')},
                      LookupCase{"first of duplicate keys", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "1"},
                      LookupCase{"first of duplicate sections", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "k", "1"},
                      LookupCase{"only the first duplicate section", "[A]\r\nk=1\r\n[a]\r\nj=3\r\n", "A", "j",
                                 std::nullopt},
                      LookupCase{"comment line is no key", "[A]\r\n;k=5\r\n", "A", ";k", std::nullopt},
                      LookupCase{"comment after header", "[A] ; Kalender\r\nk=1\r\n", "A", "k", "1"},
                      LookupCase{"Windows-1252 value", "[A]\r\nk=Gr\xFC\xDF\x65 \x80\r\n", "A", "k", "Grüße €"}),
    [](const auto& info) { return std::to_string(info.index); });

// A header counts only with its "]": "[A" opens no section, so the k=1 below it belongs to none,
// while "[B" inside [A] leaves the following key in A. A lone CR ends no line, so "[A]\rk=1" is a
// header with ignored text behind it. The byte-order mark switches the reading to UTF-8; without
// it \xC3\xA4 would be two characters.
INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, IniLookupTest,
    ::testing::Values(
        LookupCase{"garbage before", Bytes("\x01\xFF\xFE\x00\x80[]=]\n") + "[A]\nk=1\n", "A", "k", "1"},
        LookupCase{"NUL ends a value", Bytes("[A]\nk=ab\0cd\n"), "A", "k", "ab"},
        LookupCase{"NUL in section name", Bytes("[A\0]\nk=1\n"), "A", "k", std::nullopt},
        LookupCase{"1 MB line", QByteArray(1 << 20, 'x') + "\n[A]\nk=1\n", "A", "k", "1"},
        LookupCase{"1 MB value", "[A]\nk=" + QByteArray(1 << 20, 'v') + "\n", "A", "k", QString(299, u'v')},
        LookupCase{"line without =", "[A]\nfoo\nk=1\n", "A", "foo", std::nullopt},
        LookupCase{"after line without =", "[A]\nfoo\nk=1\n", "A", "k", "1"},
        LookupCase{"header without ]", "[A\nk=1\n[B]\nk=2\n", "A", "k", std::nullopt},
        LookupCase{"broken header stays in section", "[A]\n[B\nk=1\n", "A", "k", "1"},
        LookupCase{"LF only", "[A]\nk=1\nj=2\n", "A", "j", "2"},
        LookupCase{"lone CR", "[A]\rk=1\r\n", "A", "k", std::nullopt},
        LookupCase{"no final newline", "[A]\r\nk=1", "A", "k", "1"},
        LookupCase{"header is last", "[A]", "A", "k", std::nullopt},
        LookupCase{"empty file", "", "A", "k", std::nullopt},
        LookupCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF[M\xC3\xA4rz]\r\nk=\xC3\xBC\r\n", "MÄRZ", "k", "ü"},
        LookupCase{"only a byte-order mark", "\xEF\xBB\xBF", "A", "k", std::nullopt}),
    [](const auto& info) { return std::to_string(info.index); });

// Writing into any of the damaged files must find the written value again and keep every
// other line as it was.
TEST(IniAssignDamaged, ChangesOnlyTheOneEntry) {
  // With two sections named A, writing j must add it to the first one, although the second already
  // has j=3, since a lookup would not find it there.
  const QByteArray contents[] = {
      Bytes("\x01\xFF\xFE\x00\x80[]=]\n") + "[A]\nk=1\n",
      Bytes("[A]\nk=ab\0cd\n"),
      Bytes("[A\0]\nk=1\n"),
      QByteArray(1 << 20, 'x') + "\n[A]\nk=1\n",
      "[A]\nfoo\nk=1\n",
      "[A\nk=1\n[B]\nk=2\n",
      "[A]\n[B\nk=1\n",
      "[A]\rk=1\r\n",
      "[A]\r\nk=1",
      "[A]",
      "",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF[M\xC3\xA4rz]\r\nk=\xC3\xBC\r\n",
      "[A]\r\nk=1\r\n[a]\r\nj=3\r\n",
      "x=1",
  };
  // Depending on the content, these replace a value, add a key to a section or add a section.
  // "märz" meets an existing header only in the UTF-8 file, and "Neu" meets none.
  const std::pair<QString, QString> entries[] = {{"A", "k"}, {"A", "j"}, {"B", "k"}, {"märz", "k"}, {"Neu", "n"}};
  // Names the failing content by its position, as printing it could mean a megabyte.
  int n = 0;
  for (const QByteArray& content : contents) {
    for (const auto& [section, key] : entries) {
      EXPECT_EQ(CheckAssign(content, section, key, " neuer Wert "), "")
          << "content " << n << " " << section.toStdString();
      // An emptied entry must still be found, with an empty value.
      EXPECT_EQ(CheckAssign(content, section, key, ""), "") << "content " << n << " " << section.toStdString();
    }
    ++n;
  }
}

struct AssignCase {
  const char* what;
  QByteArray before;
  QString section;
  QString key;
  QString value;
  QByteArray after;
};

void PrintTo(const AssignCase& c, std::ostream* os) { *os << c.what; }

class IniAssignTest : public ::testing::TestWithParam<AssignCase> {};

// Stricter than CheckAssign, which leaves open where a new line goes and how it ends.
TEST_P(IniAssignTest, WritesExactlyTheseBytes) {
  const AssignCase& c = GetParam();
  EXPECT_EQ(IniAssign(c.before, c.section, c.key, c.value), c.after);
}

// A replacement keeps the line up to its "=" and drops the rest, so "Status = 0 " becomes "Status
// =1" and "; alt" goes with the old value. New lines take the line end the file uses, or CRLF if
// it has none yet. A new key goes behind the section's last entry, before the blank line; a new
// section gets a blank line in front unless one is there. Each line break character in a value
// becomes a blank, otherwise "b=c" would turn into an entry of its own.
INSTANTIATE_TEST_SUITE_P(
    Writes, IniAssignTest,
    ::testing::Values(
        AssignCase{"new file", "", "Start", "Status", "1", "[Start]\r\nStatus=1\r\n"},
        AssignCase{"replace keeps the key's spelling", "[Start]\r\nStatus = 0 \r\n", "START", "status", "1",
                   "[Start]\r\nStatus =1\r\n"},
        AssignCase{"a leading blank does not pile up", "[Kalender]\r\nTage= 5\r\n", "Kalender", "Tage", " 5",
                   "[Kalender]\r\nTage= 5\r\n"},
        AssignCase{"new key after last entry", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
                   "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        AssignCase{"new key at end without newline", "[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3\n"},
        AssignCase{"new key under bare header", "[A]", "A", "z", "3", "[A]\r\nz=3\r\n"},
        AssignCase{"new section after blank line", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        AssignCase{"new section keeps LF", "[A]\nx=1\n\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
        AssignCase{"empty value keeps key", "[A]\r\nk=alt\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
        AssignCase{"key with blank", "[Mai]\r\n", "Mai", " 5", "x", "[Mai]\r\n5=x\r\n"},
        AssignCase{"asked key with blank replaces", "[Mai]\r\n5=a\r\n", "Mai", " 5", "b", "[Mai]\r\n5=b\r\n"},
        AssignCase{"line break in value", "", "A", "k", "a\r\nb=c", "[A]\r\nk=a  b=c\r\n"},
        AssignCase{"umlauts as single bytes", "", "März", "höhe", "Grüße", "[M\xE4rz]\r\nh\xF6he=Gr\xFC\xDF\x65\r\n"},
        AssignCase{"unmappable character", "", "A", "k", "1 → 2", "[A]\r\nk=1 ? 2\r\n"},
        AssignCase{"first duplicate changes", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "9", "[A]\r\nk=9\r\nk=2\r\n"},
        AssignCase{"UTF-8 file stays UTF-8", "\xEF\xBB\xBF[M\xC3\xA4rz]\r\n", "MÄRZ", "k", "ü",
                   "\xEF\xBB\xBF[M\xC3\xA4rz]\r\nk=\xC3\xBC\r\n"},
        AssignCase{"comment and unknown lines stay", "; Einstellungen\n[A]\nunbekannt\nx=1 ; alt\n", "A", "x", "2",
                   "; Einstellungen\n[A]\nunbekannt\nx=2\n"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
