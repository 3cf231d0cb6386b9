#pragma once

// What must hold for any content, however damaged: shared by the damaged-input table,
// the randomized test and the libFuzzer target.

#include <QByteArray>
#include <QString>
#include <string>

#include "platform/core/win1252.h"
#include "settings/ini_text.h"

namespace werkbank::testing {

// The value a read returns after the value was written: line breaks became blanks,
// surrounding blanks do not count, and reads stop at 299 characters.
inline QString ExpectedReadBack(QString value, settings::IniEncoding encoding) {
  for (QChar& ch : value)
    if (ch == u'\r' || ch == u'\n' || ch == QChar(0)) ch = u' ';
  // Characters outside the code page are stored as "?".
  if (encoding == settings::IniEncoding::Windows1252) value = platform::DecodeWin1252(platform::EncodeWin1252(value));
  const auto blank = [](QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\v' || ch == u'\f'; };
  while (!value.isEmpty() && blank(value.front())) value.remove(0, 1);
  while (!value.isEmpty() && blank(value.back())) value.chop(1);
  return value.left(settings::kMaxSettingLength);
}

// Empty when IniAssign behaved; otherwise what went wrong.
inline std::string CheckAssign(const QByteArray& content, const QString& section, const QString& key,
                               const QString& value) {
  (void)settings::IniLookup(content, section, key);
  const QByteArray after = settings::IniAssign(content, section, key, value);
  const auto read = settings::IniLookup(after, section, key);
  const QString expected = ExpectedReadBack(value, settings::DetectIniEncoding(content));
  if (!read) return "the written key is not found";
  if (*read != expected)
    return "read back \"" + read->toStdString() + "\" instead of \"" + expected.toStdString() + "\"";

  // Only the one entry may change: what was taken out of the old content lies within one
  // line (the old value), and nothing else was removed.
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(content.size(), after.size());
  while (prefix < shorter && content[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && content[content.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  const QByteArray removed = content.mid(prefix, content.size() - prefix - suffix);
  if (removed.contains('\n')) return "a line break of the old content was removed";
  return {};
}

}  // namespace werkbank::testing
