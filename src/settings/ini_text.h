#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "settings/ini_index.h"

namespace werkbank::settings {

// A read returns at most this many characters of a value.
inline constexpr int kMaxSettingLength = 299;

// The file's encoding, as DetectIniEncoding(std::string_view) of ini_index.h tells it.
IniEncoding DetectIniEncoding(QByteArrayView content);

// The entries of INI content (see IniByteIndex), looked up with the texts of the program.
// The content must outlive the index.
class IniIndex {
 public:
  explicit IniIndex(QByteArrayView content);

  // The value of a key in a section: what stands between "=" and the end of the line, less
  // surrounding blanks, cut to kMaxSettingLength characters. Section and key names match
  // without regard to case and surrounding blanks; the first section of a name and the
  // first key of a name in it win. Nothing when the section or key is not there.
  std::optional<QString> Lookup(QStringView section, QStringView key) const;

  using Place = IniByteIndex::Place;
  Place Find(QStringView section, QStringView key) const;

 private:
  IniByteIndex bytes_;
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
