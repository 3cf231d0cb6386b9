#include "settings/ini_text.h"

#include <cstring>

#include "platform/win1252.h"

namespace werkbank::settings {
namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

QByteArrayView Trimmed(QByteArrayView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

bool IsBlankLine(QByteArrayView text) { return Trimmed(text).isEmpty(); }

QByteArray Encode(QStringView text, IniEncoding encoding) {
  return encoding == IniEncoding::Utf8 ? text.toUtf8() : platform::EncodeWin1252(text);
}

QString Decode(QByteArrayView bytes, IniEncoding encoding) {
  return encoding == IniEncoding::Utf8 ? QString::fromUtf8(bytes) : platform::DecodeWin1252(bytes);
}

bool SameFoldedBytes(QByteArrayView a, QByteArrayView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y && platform::FoldWin1252(x) != platform::FoldWin1252(y)) return false;
  }
  return true;
}

// In UTF-8 a letter with an umlaut is two bytes, so its cases only compare as text.
Q_NEVER_INLINE bool SameUtf8Text(QByteArrayView a, QByteArrayView b) {
  return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

inline bool NamesMatch(QByteArrayView stored, QByteArrayView wanted, IniEncoding encoding) {
  return SameFoldedBytes(stored, wanted) || (encoding == IniEncoding::Utf8 && SameUtf8Text(stored, wanted));
}

// A name as the caller gave it, the way it is written into and compared with the file.
QByteArray StoredForm(QStringView text, IniEncoding encoding) {
  QByteArray stored = Encode(text, encoding);
  // Both encodings keep these three as the same single bytes, and use them for nothing else.
  for (char& byte : stored)
    if (byte == '\r' || byte == '\n' || byte == '\0') byte = ' ';
  return stored;
}

// One line of the content: its text runs from begin to end (without the line break);
// the next line starts at next.
struct Line {
  qsizetype begin = 0;
  qsizetype end = 0;
  qsizetype next = 0;
};

class LineReader {
 public:
  LineReader(QByteArrayView content, qsizetype start) : content_(content), pos_(start) {}

  bool Next(Line& line) {
    if (pos_ >= content_.size()) return false;
    const char* base = content_.data();
    const void* nl = std::memchr(base + pos_, '\n', static_cast<size_t>(content_.size() - pos_));
    line.begin = pos_;
    if (nl) {
      line.next = static_cast<const char*>(nl) - base + 1;
      line.end = line.next - 1;
      if (line.end > line.begin && base[line.end - 1] == '\r') --line.end;
    } else {
      line.end = line.next = content_.size();
    }
    pos_ = line.next;
    return true;
  }

 private:
  QByteArrayView content_;
  qsizetype pos_;
};

// The name of a section header line, or nothing when the line is not one.
std::optional<QByteArrayView> SectionName(QByteArrayView text) {
  const QByteArrayView trimmed = Trimmed(text);
  if (trimmed.isEmpty() || trimmed[0] != '[') return std::nullopt;
  const qsizetype close = trimmed.indexOf(']');
  if (close < 0) return std::nullopt;
  return Trimmed(trimmed.sliced(1, close - 1));
}

QByteArray LineEndOf(QByteArrayView content) {
  const qsizetype nl = content.indexOf('\n');
  if (nl > 0 && content[nl - 1] == '\r') return QByteArrayLiteral("\r\n");
  if (nl >= 0) return QByteArrayLiteral("\n");
  return QByteArrayLiteral("\r\n");
}

bool EndsWithBlankLine(QByteArrayView text) {
  QByteArrayView rest = text;
  if (rest.endsWith('\n')) rest.chop(1);
  const qsizetype nl = rest.lastIndexOf('\n');
  return IsBlankLine(nl < 0 ? rest : rest.sliced(nl + 1));
}

}  // namespace

IniEncoding DetectIniEncoding(QByteArrayView content) {
  return content.startsWith(kUtf8Bom) ? IniEncoding::Utf8 : IniEncoding::Windows1252;
}

IniIndex::IniIndex(QByteArrayView content) : content_(content), encoding_(DetectIniEncoding(content)) {
  Section* current = nullptr;
  Line line;
  LineReader lines(content, encoding_ == IniEncoding::Utf8 ? kUtf8Bom.size() : 0);
  while (lines.Next(line)) {
    const QByteArrayView text = content.sliced(line.begin, line.end - line.begin);
    if (const auto name = SectionName(text)) {
      current = &sections_.emplace_back(Section{*name, line.next, {}});
      continue;
    }
    if (!current || IsBlankLine(text)) continue;  // lines before the first section belong to none
    current->insertAt = line.next;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0 || Trimmed(text)[0] == ';') continue;
    // Everything after "=" is the value's: keeping old blanks there would let a value that
    // starts with a blank (" 5") grow by one blank with every write.
    current->entries.push_back({Trimmed(text.first(eq)), line.begin + eq + 1, line.end});
  }
}

IniIndex::Place IniIndex::Find(QStringView section, QStringView key) const {
  const QByteArray storedSection = StoredForm(section, encoding_);
  const QByteArray storedKey = StoredForm(key, encoding_);
  const QByteArrayView wantedSection = Trimmed(storedSection);
  const QByteArrayView wantedKey = Trimmed(storedKey);
  Place place;
  // The first section of a name is the one, and the first key of a name in it.
  for (const Section& candidate : sections_) {
    if (!NamesMatch(candidate.name, wantedSection, encoding_)) continue;
    place.sectionFound = true;
    place.insertAt = candidate.insertAt;
    for (const Entry& entry : candidate.entries) {
      if (!NamesMatch(entry.name, wantedKey, encoding_)) continue;
      place.keyFound = true;
      place.valueBegin = entry.valueBegin;
      place.valueEnd = entry.valueEnd;
      break;
    }
    break;
  }
  return place;
}

std::optional<QString> IniIndex::Lookup(QStringView section, QStringView key) const {
  const Place place = Find(section, key);
  if (!place.keyFound) return std::nullopt;
  QByteArrayView value = content_.sliced(place.valueBegin, place.valueEnd - place.valueBegin);
  // The old platform handed values over as C strings: a NUL byte ended them.
  if (const qsizetype nul = value.indexOf('\0'); nul >= 0) value = value.first(nul);
  value = Trimmed(value);
  if (encoding_ == IniEncoding::Windows1252)
    return platform::DecodeWin1252(value.first(std::min<qsizetype>(value.size(), kMaxSettingLength)));
  return Decode(value, encoding_).left(kMaxSettingLength);
}

std::optional<QString> IniLookup(QByteArrayView content, QStringView section, QStringView key) {
  return IniIndex(content).Lookup(section, key);
}

QByteArray IniAssign(QByteArrayView content, QStringView section, QStringView key, QStringView value) {
  const IniEncoding encoding = DetectIniEncoding(content);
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
    if (where.insertAt == content.size() && !content.isEmpty() && !content.endsWith('\n')) out.append(eol);
    out.append(entry);
    out.append(content.sliced(where.insertAt));
    return out;
  }

  out.append(content);
  const qsizetype bom = encoding == IniEncoding::Utf8 ? kUtf8Bom.size() : 0;
  if (content.size() > bom) {
    if (!content.endsWith('\n')) out.append(eol);
    if (!EndsWithBlankLine(content.sliced(bom))) out.append(eol);  // a blank line between sections
  }
  out.append('[' + storedSection + ']' + eol);
  out.append(entry);
  return out;
}

}  // namespace werkbank::settings
