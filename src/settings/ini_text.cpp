/*
 * Joins Qt strings to the byte-level INI index: names and values are converted into the file's own
 * encoding, searched or spliced as bytes, and decoded again only for a result. Lookups and writes
 * prepare names by the same StoredForm and Trimmed steps, so both search for the same bytes. The
 * encoding is settled from the content first, and the places the index returns are byte offsets
 * into that content. A write leaves its input alone and builds a new array from slices around the
 * changed part.
 */
#include "settings/ini_text.h"

#include <algorithm>

#include "platform/core/win1252.h"

namespace werkbank::settings {
namespace {

std::string_view Bytes(QByteArrayView text) { return {text.data(), static_cast<std::size_t>(text.size())}; }

QByteArrayView Trimmed(QByteArrayView text) {
  const std::string_view trimmed = TrimIniBlanks(Bytes(text));
  return QByteArrayView(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
}

bool IsBlankLine(QByteArrayView text) { return Trimmed(text).isEmpty(); }

QByteArray Encode(QStringView text, IniEncoding encoding) {
  return encoding == IniEncoding::Utf8 ? text.toUtf8() : platform::EncodeWin1252(text);
}

// In UTF-8 a letter with an umlaut is two bytes, so its cases only compare as text.
bool SameUtf8Text(std::string_view a, std::string_view b) {
  return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

// A name as the caller gave it, the way it is written into and compared with the file.
QByteArray StoredForm(QStringView text, IniEncoding encoding) {
  // Each of the three bytes becomes its own blank, so "a\r\nb" is stored as "a", two blanks and
  // "b".
  QByteArray stored = Encode(text, encoding);
  // Both encodings keep these three as the same single bytes, and use them for nothing else.
  for (char& byte : stored)
    if (byte == '\r' || byte == '\n' || byte == '\0') byte = ' ';
  return stored;
}

QByteArray LineEndOf(QByteArrayView content) {
  // The first line break decides for the whole content: "a\nb\r\n" gives "\n". Testing nl > 0
  // keeps the look at the byte before it in range.
  const qsizetype nl = content.indexOf('\n');
  if (nl > 0 && content[nl - 1] == '\r') return QByteArrayLiteral("\r\n");
  if (nl >= 0) return QByteArrayLiteral("\n");
  return QByteArrayLiteral("\r\n");
}

bool EndsWithBlankLine(QByteArrayView text) {
  // "a\n\n" loses one "\n" and its last line is then empty, so blank; "a\n" becomes "a", which is
  // not.
  QByteArrayView rest = text;
  if (rest.endsWith('\n')) rest.chop(1);
  const qsizetype nl = rest.lastIndexOf('\n');
  return IsBlankLine(nl < 0 ? rest : rest.sliced(nl + 1));
}

}  // namespace

IniEncoding DetectIniEncoding(QByteArrayView content) { return DetectIniEncoding(Bytes(content)); }

IniIndex::IniIndex(QByteArrayView content) : bytes_(Bytes(content)) {}

IniIndex::Place IniIndex::Find(QStringView section, QStringView key) const {
  const QByteArray storedSection = StoredForm(section, bytes_.Encoding());
  const QByteArray storedKey = StoredForm(key, bytes_.Encoding());
  return bytes_.Find(Bytes(Trimmed(storedSection)), Bytes(Trimmed(storedKey)), SameUtf8Text);
}

std::optional<QString> IniIndex::Lookup(QStringView section, QStringView key) const {
  const Place place = Find(section, key);
  if (!place.keyFound) return std::nullopt;
  const std::string_view value = bytes_.Value(place);
  const auto size = static_cast<qsizetype>(value.size());
  // One byte is one character here, so the cut can come before decoding. In UTF-8 it comes after,
  // as a byte cut could split a letter.
  if (bytes_.Encoding() == IniEncoding::Windows1252)
    return platform::DecodeWin1252(QByteArrayView(value.data(), std::min<qsizetype>(size, kMaxSettingLength)));
  return QString::fromUtf8(value.data(), size).left(kMaxSettingLength);
}

std::optional<QString> IniLookup(QByteArrayView content, QStringView section, QStringView key) {
  return IniIndex(content).Lookup(section, key);
}

QByteArray IniAssign(QByteArrayView content, QStringView section, QStringView key, QStringView value) {
  const IniEncoding encoding = DetectIniEncoding(content);
  // Trimmed only views the temporary array, which ends with this statement, so the bytes are
  // copied out.
  const QByteArray storedSection = Trimmed(StoredForm(section, encoding)).toByteArray();
  const QByteArray storedKey = Trimmed(StoredForm(key, encoding)).toByteArray();
  const QByteArray storedValue = StoredForm(value, encoding);
  const QByteArray eol = LineEndOf(content);
  const IniIndex::Place where = IniIndex(content).Find(section, key);

  QByteArray out;
  out.reserve(content.size() + storedSection.size() + storedKey.size() + storedValue.size() + 16);
  if (where.keyFound) {
    out.append(content.first(where.valueBegin));
    out.append(storedValue);
    out.append(content.sliced(where.valueEnd));
    return out;
  }

  const QByteArray entry = storedKey + '=' + storedValue + eol;
  if (where.sectionFound) {
    out.append(content.first(where.insertAt));
    // Without this, "[A]\nk=1" and a new key j would run together as "k=1j=2".
    if (where.insertAt == content.size() && !content.isEmpty() && !content.endsWith('\n')) out.append(eol);
    out.append(entry);
    out.append(content.sliced(where.insertAt));
    return out;
  }

  out.append(content);
  // Content that is only a byte-order mark counts as empty, so its first section gets no blank
  // line above it.
  const qsizetype bom = encoding == IniEncoding::Utf8 ? static_cast<qsizetype>(kUtf8Bom.size()) : 0;
  if (content.size() > bom) {
    if (!content.endsWith('\n')) out.append(eol);
    if (!EndsWithBlankLine(content.sliced(bom))) out.append(eol);  // a blank line between sections
  }
  out.append('[' + storedSection + ']' + eol);
  out.append(entry);
  return out;
}

}  // namespace werkbank::settings
