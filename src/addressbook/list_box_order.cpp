#include "addressbook/list_box_order.h"

#include <algorithm>
#include <array>

namespace werkbank::addressbook {
namespace {

// Weight bands of the first level; every weight is above zero, so a shorter text that is
// a prefix of a longer one sorts first.
constexpr char16_t kSymbolBand = 0x0100;       // + code point: blanks and punctuation
constexpr char16_t kDigitBand = 0x3000;        // + digit value
constexpr char16_t kLetterBand = 0x4000;       // + base letter a-z
constexpr char16_t kOtherLetterBand = 0x5000;  // + folded code point: letters without a base a-z

constexpr char16_t kPlain = 1;         // second level of a character without accent
constexpr char16_t kExpanded = 0x200;  // second level of the second half of ß, æ, œ

bool IsIgnorable(char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == u'-' || u == u'\'' || u == 0x00AD; }

void AddLetter(ListBoxKey& key, char16_t base, char16_t accent) {
  key.primary.push_back(static_cast<char16_t>(kLetterBand + base));
  key.secondary.push_back(accent);
}

void AddCharacter(ListBoxKey& key, QChar ch) {
  const char16_t u = ch.unicode();
  if (IsIgnorable(u)) return;
  const QChar folded = ch.toCaseFolded();
  const char16_t f = folded.unicode();
  if (f >= u'a' && f <= u'z') return AddLetter(key, f, kPlain);
  if (f == 0x00DF) {  // ß: "ss", after a written "ss"
    AddLetter(key, u's', kPlain);
    return AddLetter(key, u's', kExpanded);
  }
  if (f == 0x00E6 || f == 0x0153) {  // æ, œ
    AddLetter(key, f == 0x0153 ? u'o' : u'a', kPlain);
    return AddLetter(key, u'e', kExpanded);
  }
  if (folded.isLetter()) {
    if (folded.decompositionTag() == QChar::Canonical) {
      const QString parts = folded.decomposition();
      const char16_t base = parts.isEmpty() ? 0 : parts.at(0).unicode();
      if (base >= u'a' && base <= u'z') {
        // The first combining mark tells the accents apart: é, è, ê, ë.
        const char16_t mark = parts.size() > 1 ? parts.at(1).unicode() : 0;
        return AddLetter(key, base, static_cast<char16_t>(kPlain + 1 + (mark & 0xFF)));
      }
    }
    key.primary.push_back(static_cast<char16_t>(kOtherLetterBand + (f & 0x0FFF)));
    key.secondary.push_back(kPlain);
    return;
  }
  const int digit = ch.digitValue();
  if (digit >= 0) {
    key.primary.push_back(static_cast<char16_t>(kDigitBand + digit));
    key.secondary.push_back(ch.isDigit() ? kPlain : static_cast<char16_t>(kPlain + 1));  // ² after 2
    return;
  }
  key.primary.push_back(static_cast<char16_t>(kSymbolBand + std::min<char16_t>(u, 0x2EFF)));
  key.secondary.push_back(kPlain);
}

int CompareU16(const std::u16string& a, const std::u16string& b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The weights of the first 256 code points, worked out once: card files hold Windows-1252
// text, so nearly every character is one of these.
struct Latin1Weights {
  std::array<std::array<char16_t, 2>, 256> primary{};
  std::array<std::array<char16_t, 2>, 256> secondary{};
  std::array<unsigned char, 256> count{};

  Latin1Weights() {
    for (int u = 0; u < 256; ++u) {
      ListBoxKey key;
      AddCharacter(key, QChar(static_cast<char16_t>(u)));
      count[u] = static_cast<unsigned char>(key.primary.size());
      for (size_t k = 0; k < key.primary.size(); ++k) {
        primary[u][k] = key.primary[k];
        secondary[u][k] = key.secondary[k];
      }
    }
  }
};

// Writes the weights of the text, the second level only when asked for, as far as
// `capacity` weights go; a character is never cut in two. Returns how many were written,
// and whether that is the whole text.
size_t FillWeights(QStringView text, char16_t* primary, char16_t* secondary, size_t capacity, bool& whole) {
  static const Latin1Weights latin1;
  size_t filled = 0;
  ListBoxKey other;
  whole = false;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    const char16_t* fromPrimary = nullptr;
    const char16_t* fromSecondary = nullptr;
    size_t count = 0;
    if (u < 256) {
      fromPrimary = latin1.primary[u].data();
      fromSecondary = latin1.secondary[u].data();
      count = latin1.count[u];
    } else {
      other.primary.clear();
      other.secondary.clear();
      AddCharacter(other, ch);
      fromPrimary = other.primary.data();
      fromSecondary = other.secondary.data();
      count = other.primary.size();
    }
    if (filled + count > capacity) return filled;
    // One or two weights: a loop, where a copy routine would cost more than the copying.
    for (size_t k = 0; k < count; ++k) {
      primary[filled + k] = fromPrimary[k];
      if (secondary) secondary[filled + k] = fromSecondary[k];
    }
    filled += count;
  }
  whole = true;
  return filled;
}

}  // namespace

ListBoxKey MakeListBoxKey(QStringView text) {
  ListBoxKey key;
  // No character gives more than two weights.
  const size_t most = 2 * static_cast<size_t>(text.size());
  key.primary.resize(most);
  key.secondary.resize(most);
  bool whole = false;
  const size_t filled = FillWeights(text, key.primary.data(), key.secondary.data(), most, whole);
  key.primary.resize(filled);
  key.secondary.resize(filled);
  key.text = text.toString();
  return key;
}

ListBoxPrefix MakeListBoxPrefix(QStringView text) {
  ListBoxPrefix prefix;
  prefix.length = FillWeights(text, prefix.weights.data(), nullptr, prefix.weights.size(), prefix.whole);
  return prefix;
}

int CompareListBoxPrefixes(const ListBoxPrefix& a, const ListBoxPrefix& b) {
  const size_t common = std::min(a.length, b.length);
  for (size_t k = 0; k < common; ++k)
    if (a.weights[k] != b.weights[k]) return a.weights[k] < b.weights[k] ? -1 : 1;
  // A whole key that is the beginning of another sorts first; anything else is open.
  if (a.length < b.length && a.whole) return -1;
  if (b.length < a.length && b.whole) return 1;
  return 0;
}

int CompareListBoxKeys(const ListBoxKey& a, const ListBoxKey& b) {
  if (const int c = CompareU16(a.primary, b.primary)) return c;
  if (const int c = CompareU16(a.secondary, b.secondary)) return c;
  const int c = QStringView(a.text).compare(QStringView(b.text));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareListBox(QStringView a, QStringView b) { return CompareListBoxKeys(MakeListBoxKey(a), MakeListBoxKey(b)); }

}  // namespace werkbank::addressbook
