/*
 * Checks the data behind the phone list: how an address card becomes the texts of an entry, and
 * how the list is paged through eight panels. The entry tests compare the name, address and number
 * texts exactly, blanks and commas included. The paging test replays sequences of opening, next
 * and previous on lists of different lengths and compares the whole visible state after each step.
 */
#include "addressbook/phone_list.h"

#include <gtest/gtest.h>

#include "phone_list_cards.h"

using namespace werkbank::addressbook;
using werkbank::testing::Card;

namespace {

// The order of the rules matters: a field standing alone is taken as it is, and only otherwise
// does the length of the salutation decide whether it or the addition is appended.
TEST(PhoneListEntry, NameLine) {
  struct Case {
    const char* anrede;
    const char* name;
    const char* vorname;
    const char* zusatz;
    const char* nameLine;
  };
  // An addition follows a first name after a comma ("Meier Hans, Dr.") but a bare name after a
  // blank ("Meier GmbH"); a long salutation takes the comma in both cases. An empty name beside a
  // salutation still leaves its blank, hence " Eva". The length counts characters, not bytes:
  // "Fräul." has six characters in seven UTF-8 bytes, and "Firma" without its trailing blanks has
  // five.
  const Case cases[] = {
      // a short salutation is left out; the addition follows name and first name
      {"Herr", "Meier", "Hans", "", "Meier Hans"},
      {"Herr", "Meier", "", "GmbH", "Meier GmbH"},
      {"Herr", "Meier", "Hans", "Dr.", "Meier Hans, Dr."},
      {"Herr", "Meier", "", "", "Meier"},
      {"Herrn", "Meier", "Hans", "", "Meier Hans"},  // five characters are still short
      {"Frau", "", "Eva", "", " Eva"},
      // a salutation of six characters or more takes the addition's place
      {"Firma AG", "Müller", "", "", "Müller, Firma AG"},
      {"Familie", "Meier", "Hans", "", "Meier Hans, Familie"},
      {"Familie", "Meier", "Hans", "Dr.", "Meier Hans, Familie"},
      {"Fräul.", "Meier", "", "Dr.", "Meier, Fräul."},
      {"Firma   ", "Meier", "", "GmbH", "Meier GmbH"},  // trailing blanks do not count
      // a field standing alone is the whole line, whatever its kind or length
      {"Herr", "", "", "", "Herr"},
      {"Firma AG", "", "", "", "Firma AG"},
      {"", "Meier   ", "", "", "Meier"},
      {"", "", "Hans", "", "Hans"},
      {"", "", "", "Stadtwerke", "Stadtwerke"},
      {"", "", "", "", ""},
      {"  Herr", "", "", "", "  Herr"},  // leading blanks stay
  };
  for (const Case& c : cases) {
    // The city is filled in for each case, which shows that "standing alone" concerns only the
    // four name fields.
    const AddressCard card = Card({{Anrede, QString::fromUtf8(c.anrede)},
                                   {Name, QString::fromUtf8(c.name)},
                                   {Vorname, QString::fromUtf8(c.vorname)},
                                   {Zusatz, QString::fromUtf8(c.zusatz)},
                                   {Ort, QStringLiteral("Bonn")}});
    EXPECT_EQ(PhoneListEntry::FromCard(card).nameLine, QString::fromUtf8(c.nameLine))
        << c.anrede << "|" << c.name << "|" << c.vorname << "|" << c.zusatz;
  }
}

TEST(PhoneListEntry, AddressLineAndNumbers) {
  const PhoneListEntry bonn = PhoneListEntry::FromCard(Card({{Ort, QStringLiteral("Bonn")}}));
  // An empty and a null QString compare equal, so either would pass here.
  EXPECT_EQ(bonn.nameLine, QString());
  EXPECT_EQ(bonn.addressLine, QStringLiteral(",  Bonn"));

  // The punctuation is fixed: street, comma and blank, postcode, blank, city. With all three
  // empty, the comma and both blanks remain.
  EXPECT_EQ(PhoneListEntry::FromCard(AddressCard{}).addressLine, QStringLiteral(",  "));

  // Trailing blanks are cut from each field before joining, while the leading blank of the second
  // number stays. The remark must not turn up in any of the texts.
  const PhoneListEntry full = PhoneListEntry::FromCard(Card({{Name, QStringLiteral("Meier")},
                                                             {Strasse, QStringLiteral("Hauptstr. 1  ")},
                                                             {Plz, QStringLiteral("53111 ")},
                                                             {Ort, QStringLiteral("Bonn ")},
                                                             {Telefon, QStringLiteral("0228/123 ")},
                                                             {Telefon2, QStringLiteral(" 0171/456")},
                                                             {Fax, QStringLiteral("0228/124   ")},
                                                             {Anmerkung1, QStringLiteral("nie anrufen")}}));
  EXPECT_EQ(full,
            (PhoneListEntry{QStringLiteral("Meier"), QStringLiteral("Hauptstr. 1, 53111 Bonn"),
                            QStringLiteral("0228/123"), QStringLiteral(" 0171/456"), QStringLiteral("0228/124")}));
}

// What a page of the phone list shows: the list positions in the panels (-1 hidden) and
// the page buttons.
struct Screen {
  int first;  // position in panel 1, -1 when no panel is shown
  int shown;  // panels shown, from panel 1 on
  bool previous;
  bool next;
};

// Checks all eight panels, the hidden ones too. With first 24 and shown 6, panels 1 to 6 hold
// positions 24 to 29 and the last two hold -1; the selection is then 29 and the page fill 5.
void ExpectScreen(const PhoneListPaging& paging, const Screen& screen, const std::string& where) {
  SCOPED_TRACE(where);
  for (int panel = 0; panel < PhoneListPaging::kPanels; ++panel)
    EXPECT_EQ(paging.Panels()[panel], panel < screen.shown ? screen.first + panel : -1) << "panel " << panel + 1;
  EXPECT_EQ(paging.PreviousEnabled(), screen.previous);
  EXPECT_EQ(paging.NextEnabled(), screen.next);
  // With no panel shown there is no last entry, so the selection and the page fill are left
  // unchecked.
  if (screen.shown > 0) {
    EXPECT_EQ(paging.Selection(), screen.first + screen.shown - 1);  // the last entry shown
    EXPECT_EQ(paging.PageFill(), screen.shown - 1);
  }
}

TEST(PhoneListPaging, WalksTheListEightEntriesAPage) {
  struct Step {
    char action;  // 'o' opening, 'n' next page, 'p' previous page
    Screen screen;
  };
  struct Case {
    int count;
    std::vector<Step> steps;
  };
  // Pages start at multiples of eight, so going back from the short page at 24 leads to 16,
  // however few panels were in use. A step past either end changes nothing, as the repeated 'n'
  // and 'p' with 9 entries show. A last page that is exactly full, as with 8 or 16 entries, has no
  // next page.
  const Case cases[] = {
      {0, {{'o', {-1, 0, false, false}}, {'n', {-1, 0, false, false}}, {'p', {-1, 0, false, false}}}},
      {1, {{'o', {0, 1, false, false}}}},
      {8, {{'o', {0, 8, false, false}}, {'n', {0, 8, false, false}}}},
      {9,
       {{'o', {0, 8, false, true}},
        {'n', {8, 1, true, false}},
        {'n', {8, 1, true, false}},
        {'p', {0, 8, false, true}},
        {'p', {0, 8, false, true}},
        {'n', {8, 1, true, false}}}},
      {16, {{'o', {0, 8, false, true}}, {'n', {8, 8, true, false}}, {'p', {0, 8, false, true}}}},
      {17,
       {{'o', {0, 8, false, true}},
        {'n', {8, 8, true, true}},
        {'n', {16, 1, true, false}},
        {'p', {8, 8, true, true}},
        {'p', {0, 8, false, true}}}},
      {30,
       {{'o', {0, 8, false, true}},
        {'n', {8, 8, true, true}},
        {'n', {16, 8, true, true}},
        {'n', {24, 6, true, false}},
        {'p', {16, 8, true, true}},
        {'n', {24, 6, true, false}}}},
  };
  for (const Case& c : cases) {
    // Empty until an 'o' step creates it, so each case has to begin with 'o'; the other steps use
    // it without a check.
    std::optional<PhoneListPaging> paging;
    // Collects the actions so far, so a failure names the path that led to it, such as "9 entries:
    // onn".
    std::string where = std::to_string(c.count) + " entries: ";
    for (const Step& step : c.steps) {
      where += step.action;
      if (step.action == 'o')
        paging.emplace(c.count);
      else if (step.action == 'n')
        paging->NextPage();
      else
        paging->PreviousPage();
      ExpectScreen(*paging, step.screen, where);
    }
  }
}

}  // namespace
