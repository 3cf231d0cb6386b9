#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <string>

namespace werkbank::addressbook {

// The order in which a sorted list box of the system shows its entries: alphabetical
// without regard to letter case, the way a German user expects a card index to run.
//
// The comparison has three levels, each consulted only when the ones before are equal:
// 1. Base characters. Case is folded; a letter with an accent or umlaut counts as its base
//    letter (Ä as A, é as e), ß as "ss", æ and œ as "ae" and "oe". Blanks and punctuation
//    come before digits, digits before letters, a-z before other letters. Hyphens,
//    apostrophes, the soft hyphen and control characters carry no weight here ("Meier-Lang"
//    sorts as "MeierLang"), as in the system's word sort.
// 2. Accents: an unaccented letter before the accented one ("Muller" before "Müller"
//    when nothing else differs), "ss" before "ß".
// 3. The characters themselves, by code: a total order, so that the list is the same
//    whichever order the cards come in.
// So "Müller, Bonn" sorts between "Mueller" and "Mullerova", not after "Mz".
struct ListBoxKey {
  std::u16string primary;
  std::u16string secondary;
  QString text;
};

ListBoxKey MakeListBoxKey(QStringView text);

// The first few weights of the first level: they order nearly every pair of index texts at
// a small part of the cost of whole keys, without taking memory of their own.
struct ListBoxPrefix {
  std::array<char16_t, 32> weights{};
  size_t length = 0;
  bool whole = false;  // the weights are those of the whole text
};
ListBoxPrefix MakeListBoxPrefix(QStringView text);
// Negative or positive, as a sorts before or after b; zero where the prefixes cannot tell,
// and CompareListBox must decide.
int CompareListBoxPrefixes(const ListBoxPrefix& a, const ListBoxPrefix& b);

// Negative, zero or positive, as a before, equal to or after b.
int CompareListBoxKeys(const ListBoxKey& a, const ListBoxKey& b);
int CompareListBox(QStringView a, QStringView b);

}  // namespace werkbank::addressbook
