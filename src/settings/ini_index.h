#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where the sections and entries of INI content lie, without Qt: termin looks at the
// calendar with it before any Qt library is loaded, and ini_text.h builds the texts on it.

namespace werkbank::settings {

// INI files hold Windows-1252 text; one that starts with a UTF-8 byte-order mark was saved
// by a modern editor and is read and written as UTF-8 instead.
enum class IniEncoding { Windows1252, Utf8 };
IniEncoding DetectIniEncoding(std::string_view content);
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Blanks as the INI reader skips them around names and values.
std::string_view TrimIniBlanks(std::string_view text);

// The sections and entries of content, found in one pass, so that many keys can be looked
// up in the same content. The content must outlive the index.
class IniByteIndex {
 public:
  explicit IniByteIndex(std::string_view content);

  IniEncoding Encoding() const { return encoding_; }

  // Where an entry stands, or where it would go: a new key after the last line of its
  // section that is not blank.
  struct Place {
    bool sectionFound = false;
    std::ptrdiff_t insertAt = 0;
    bool keyFound = false;
    std::ptrdiff_t valueBegin = 0;  // just after the "="
    std::ptrdiff_t valueEnd = 0;    // the end of the line's text
  };
  // Section and key as stored in the file's encoding, without surrounding blanks. Names
  // match without regard to case (Windows-1252 letters byte by byte; in UTF-8 content also
  // when sameUtf8Text says so); the first section of a name and the first key of a name in
  // it win.
  using TextMatch = bool (*)(std::string_view stored, std::string_view wanted);
  Place Find(std::string_view section, std::string_view key, TextMatch sameUtf8Text = nullptr) const;

  // The value of a found entry as the old platform handed it over: up to a NUL byte (it
  // passed C strings), without surrounding blanks, in the file's encoding.
  std::string_view Value(const Place& place) const;

 private:
  struct Entry {
    std::string_view name;
    std::ptrdiff_t valueBegin;
    std::ptrdiff_t valueEnd;
  };
  struct Section {
    std::string_view name;
    std::ptrdiff_t insertAt;
    std::vector<Entry> entries;
  };

  std::string_view content_;
  IniEncoding encoding_;
  std::vector<Section> sections_;
};

}  // namespace werkbank::settings
