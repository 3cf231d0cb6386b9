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

bool NamesMatch(QByteArrayView stored, QByteArrayView wanted, IniEncoding encoding) {
  if (stored.size() == wanted.size()) {
    qsizetype i = 0;
    while (i < stored.size() && platform::FoldWin1252(static_cast<unsigned char>(stored[i])) ==
                                    platform::FoldWin1252(static_cast<unsigned char>(wanted[i])))
      ++i;
    if (i == stored.size()) return true;
  }
  // In UTF-8 a letter with an umlaut is two bytes, so its cases only compare as text.
  return encoding == IniEncoding::Utf8 &&
         QString::fromUtf8(stored).compare(QString::fromUtf8(wanted), Qt::CaseInsensitive) == 0;
}

// A name as the caller gave it, the way it is written into and compared with the file.
QByteArray StoredForm(QStringView text, IniEncoding encoding) {
  QString clean = text.toString();
  for (QChar& ch : clean)
    if (ch == u'\r' || ch == u'\n' || ch == QChar(0)) ch = u' ';
  return Encode(clean, encoding);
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

struct Location {
  bool sectionFound = false;
  qsizetype insertAt = 0;  // where a new key line of the section goes
  bool keyFound = false;
  qsizetype valueBegin = 0;  // just after the "="
  qsizetype valueEnd = 0;    // the end of the line's text
};

// The start of the first line at or after `from` (itself a line start) whose first
// non-blank character is "[". Headers are few, so jumping from bracket to bracket is much
// faster than reading every line of a full calendar.
qsizetype NextBracketLine(QByteArrayView content, qsizetype from) {
  const char* base = content.data();
  for (qsizetype pos = from; pos < content.size();) {
    const void* hit = std::memchr(base + pos, '[', static_cast<size_t>(content.size() - pos));
    if (!hit) return -1;
    const qsizetype bracket = static_cast<const char*>(hit) - base;
    qsizetype lineStart = bracket;
    while (lineStart > from && base[lineStart - 1] != '\n' && IsBlank(base[lineStart - 1])) --lineStart;
    if (lineStart == from || base[lineStart - 1] == '\n') return lineStart;
    pos = bracket + 1;
  }
  return -1;
}

Location Locate(QByteArrayView content, QByteArrayView section, QByteArrayView key, IniEncoding encoding) {
  Location where;
  Line line;
  qsizetype pos = encoding == IniEncoding::Utf8 && content.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (!where.sectionFound) {
    pos = NextBracketLine(content, pos);
    if (pos < 0) return where;
    LineReader(content, pos).Next(line);
    const auto name = SectionName(content.sliced(line.begin, line.end - line.begin));
    where.sectionFound = name && NamesMatch(*name, section, encoding);
    pos = where.insertAt = line.next;
  }

  LineReader lines(content, pos);
  while (lines.Next(line)) {
    const QByteArrayView text = content.sliced(line.begin, line.end - line.begin);
    if (SectionName(text)) break;  // the first section of that name is the one
    if (IsBlankLine(text)) continue;
    where.insertAt = line.next;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0 || Trimmed(text)[0] == ';') continue;
    if (NamesMatch(Trimmed(text.first(eq)), key, encoding)) {
      where.keyFound = true;
      // Everything after "=" is the value's: keeping old blanks there would let a value
      // that starts with a blank (" 5") grow by one blank with every write.
      where.valueBegin = line.begin + eq + 1;
      where.valueEnd = line.end;
      break;
    }
  }
  return where;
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

std::optional<QString> IniLookup(QByteArrayView content, QStringView section, QStringView key) {
  const IniEncoding encoding = DetectIniEncoding(content);
  const QByteArray wantedSection = StoredForm(section, encoding);
  const QByteArray wantedKey = StoredForm(key, encoding);
  const Location where = Locate(content, Trimmed(wantedSection), Trimmed(wantedKey), encoding);
  if (!where.keyFound) return std::nullopt;
  QByteArrayView value = content.sliced(where.valueBegin, where.valueEnd - where.valueBegin);
  // The old platform handed values over as C strings: a NUL byte ended them.
  if (const qsizetype nul = value.indexOf('\0'); nul >= 0) value = value.first(nul);
  value = Trimmed(value);
  if (encoding == IniEncoding::Windows1252)
    return platform::DecodeWin1252(value.first(std::min<qsizetype>(value.size(), kMaxSettingLength)));
  return Decode(value, encoding).left(kMaxSettingLength);
}

QByteArray IniAssign(QByteArrayView content, QStringView section, QStringView key, QStringView value) {
  const IniEncoding encoding = DetectIniEncoding(content);
  const QByteArray storedSection = Trimmed(StoredForm(section, encoding)).toByteArray();
  const QByteArray storedKey = Trimmed(StoredForm(key, encoding)).toByteArray();
  const QByteArray storedValue = StoredForm(value, encoding);
  const QByteArray eol = LineEndOf(content);
  const Location where = Locate(content, storedSection, storedKey, encoding);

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
