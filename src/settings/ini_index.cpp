#include "settings/ini_index.h"

#include <cstring>
#include <optional>

#include "platform/base/win1252_bytes.h"

namespace werkbank::settings {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool SameFoldedBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y && platform::FoldWin1252(x) != platform::FoldWin1252(y)) return false;
  }
  return true;
}

// One line of the content: its text runs from begin to end (without the line break);
// the next line starts at next.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

class LineReader {
 public:
  LineReader(std::string_view content, std::size_t start) : content_(content), pos_(start) {}

  bool Next(Line& line) {
    if (pos_ >= content_.size()) return false;
    const char* base = content_.data();
    const void* nl = std::memchr(base + pos_, '\n', content_.size() - pos_);
    line.begin = pos_;
    if (nl) {
      line.next = static_cast<std::size_t>(static_cast<const char*>(nl) - base) + 1;
      line.end = line.next - 1;
      if (line.end > line.begin && base[line.end - 1] == '\r') --line.end;
    } else {
      line.end = line.next = content_.size();
    }
    pos_ = line.next;
    return true;
  }

 private:
  std::string_view content_;
  std::size_t pos_;
};

// The name of a section header line, or nothing when the line is not one.
std::optional<std::string_view> SectionName(std::string_view text) {
  const std::string_view trimmed = TrimIniBlanks(text);
  if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimIniBlanks(trimmed.substr(1, close - 1));
}

}  // namespace

IniEncoding DetectIniEncoding(std::string_view content) {
  return content.starts_with(kUtf8Bom) ? IniEncoding::Utf8 : IniEncoding::Windows1252;
}

std::string_view TrimIniBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

IniByteIndex::IniByteIndex(std::string_view content) : content_(content), encoding_(DetectIniEncoding(content)) {
  Section* current = nullptr;
  Line line;
  LineReader lines(content, encoding_ == IniEncoding::Utf8 ? kUtf8Bom.size() : 0);
  while (lines.Next(line)) {
    const std::string_view text = content.substr(line.begin, line.end - line.begin);
    if (const auto name = SectionName(text)) {
      current = &sections_.emplace_back(Section{*name, static_cast<std::ptrdiff_t>(line.next), {}});
      continue;
    }
    const std::string_view trimmed = TrimIniBlanks(text);
    if (!current || trimmed.empty()) continue;  // lines before the first section belong to none
    current->insertAt = static_cast<std::ptrdiff_t>(line.next);
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos || trimmed[0] == ';') continue;
    // Everything after "=" is the value's: keeping old blanks there would let a value that
    // starts with a blank (" 5") grow by one blank with every write.
    current->entries.push_back({TrimIniBlanks(text.substr(0, eq)), static_cast<std::ptrdiff_t>(line.begin + eq + 1),
                                static_cast<std::ptrdiff_t>(line.end)});
  }
}

IniByteIndex::Place IniByteIndex::Find(std::string_view section, std::string_view key, TextMatch sameUtf8Text) const {
  const bool utf8 = encoding_ == IniEncoding::Utf8 && sameUtf8Text;
  auto matches = [&](std::string_view stored, std::string_view wanted) {
    return SameFoldedBytes(stored, wanted) || (utf8 && sameUtf8Text(stored, wanted));
  };
  Place place;
  // The first section of a name is the one, and the first key of a name in it.
  for (const Section& candidate : sections_) {
    if (!matches(candidate.name, section)) continue;
    place.sectionFound = true;
    place.insertAt = candidate.insertAt;
    for (const Entry& entry : candidate.entries) {
      if (!matches(entry.name, key)) continue;
      place.keyFound = true;
      place.valueBegin = entry.valueBegin;
      place.valueEnd = entry.valueEnd;
      break;
    }
    break;
  }
  return place;
}

std::string_view IniByteIndex::Value(const Place& place) const {
  if (!place.keyFound) return {};
  std::string_view value = content_.substr(static_cast<std::size_t>(place.valueBegin),
                                           static_cast<std::size_t>(place.valueEnd - place.valueBegin));
  if (const std::size_t nul = value.find('\0'); nul != std::string_view::npos) value = value.substr(0, nul);
  return TrimIniBlanks(value);
}

}  // namespace werkbank::settings
