#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace werkbank::settings {

// A read returns at most this many characters of a value.
inline constexpr int kMaxSettingLength = 299;

// INI files hold Windows-1252 text; one that starts with a UTF-8 byte-order mark was saved
// by a modern editor and is read and written as UTF-8 instead.
enum class IniEncoding { Windows1252, Utf8 };
IniEncoding DetectIniEncoding(QByteArrayView content);

// Where the sections and entries of INI content lie, found in one pass, so that many keys
// can be looked up in the same content. The content must outlive the index.
class IniIndex {
 public:
  explicit IniIndex(QByteArrayView content);

  // The value of a key in a section: what stands between "=" and the end of the line, less
  // surrounding blanks, cut to kMaxSettingLength characters. Section and key names match
  // without regard to case and surrounding blanks; the first section of a name and the
  // first key of a name in it win. Nothing when the section or key is not there.
  std::optional<QString> Lookup(QStringView section, QStringView key) const;

  // Where an entry stands, or where it would go: a new key after the last line of its
  // section that is not blank.
  struct Place {
    bool sectionFound = false;
    qsizetype insertAt = 0;
    bool keyFound = false;
    qsizetype valueBegin = 0;  // just after the "="
    qsizetype valueEnd = 0;    // the end of the line's text
  };
  Place Find(QStringView section, QStringView key) const;

 private:
  struct Entry {
    QByteArrayView name;
    qsizetype valueBegin;
    qsizetype valueEnd;
  };
  struct Section {
    QByteArrayView name;
    qsizetype insertAt;
    std::vector<Entry> entries;
  };

  QByteArrayView content_;
  IniEncoding encoding_;
  std::vector<Section> sections_;
};

// IniIndex(content).Lookup(section, key), for a single look.
std::optional<QString> IniLookup(QByteArrayView content, QStringView section, QStringView key);

// The content with the key set to the value. Only the one entry changes: an existing key
// line keeps everything up to its "=", a new key goes after the last line of the section,
// a new section goes at the end. All other bytes, line ends included, stay as they were;
// new lines take the line-end style of the file (CRLF for a new file). Line breaks in the
// value would split the entry and become blanks.
QByteArray IniAssign(QByteArrayView content, QStringView section, QStringView key, QStringView value);

}  // namespace werkbank::settings
