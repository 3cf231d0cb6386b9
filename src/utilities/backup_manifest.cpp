/*
 * Turns a manifest into lines of text closed by a SHA-256 of everything before them, and back
 * again. The decoder compares that sum first, then takes the lines apart field by field; the first
 * field that does not fit refuses the whole list.
 */
#include "utilities/backup_manifest.h"

#include <QCryptographicHash>
#include <QList>
#include <QUrl>

namespace werkbank::utilities {

namespace {

constexpr char kHeader[] = "WERKBANK-SICHERUNG 1";
constexpr int kMaxMedium = 999;
constexpr qint64 kMaxSize = 999999999999;

// Pads but does not cut: 7 at width 3 gives 007, while 1000 keeps its four digits and ReadNumber
// would refuse it.
QByteArray Number(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// The digit test refuses signs and blanks. The widths used here are 3 and 12, too short for
// toLongLong to overflow.
bool ReadNumber(const QByteArray& text, int width, qint64 max, qint64* value) {
  if (text.size() != width) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = text.toLongLong();
  return *value <= max;
}

QByteArray Check(const QByteArray& body) { return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex(); }

}  // namespace

QByteArray EncodeManifest(const Manifest& manifest) {
  QByteArray body;
  body += kHeader;
  body += "\nSatz: " + manifest.setId.toHex();
  body += "\nMedium: " + Number(manifest.medium, 3);
  // The blank after "offen" makes both states equally long, and the decoder insists on it.
  body += manifest.complete ? "\nStand: fertig" : "\nStand: offen ";
  for (const ManifestEntry& entry : manifest.files) {
    // A file not yet written has no hash; 64 zeros keep its place and decode to 32 zero bytes, not
    // to an empty array.
    const QByteArray hash = entry.sha256.size() == 32 ? entry.sha256.toHex() : QByteArray(64, '0');
    // Names are percent-encoded: blanks, umlauts and even line breaks stay on one line.
    body += "\nDatei: " + Number(entry.medium, 3) + ' ' + Number(entry.size, 12) + ' ' + hash + ' ' +
            QUrl::toPercentEncoding(entry.name);
  }
  body += '\n';
  return body + "Pruefung: " + Check(body) + '\n';
}

std::optional<Manifest> DecodeManifest(const QByteArray& text) {
  const qsizetype check = text.lastIndexOf("Pruefung: ");
  if (check < 0 || (check > 0 && text[check - 1] != '\n')) return std::nullopt;
  const QByteArray body = text.left(check);
  if (text.mid(check) != "Pruefung: " + Check(body) + '\n') return std::nullopt;

  QList<QByteArray> lines = body.split('\n');
  // The body ends in a line break, so the split leaves an empty last piece. With the four fixed
  // lines that makes five, and a list without files passes.
  if (lines.size() < 5 || !lines.last().isEmpty()) return std::nullopt;
  lines.removeLast();
  Manifest manifest;
  qint64 value = 0;
  if (lines[0] != kHeader || !lines[1].startsWith("Satz: ") || !lines[2].startsWith("Medium: ")) return std::nullopt;
  manifest.setId = QByteArray::fromHex(lines[1].mid(6));
  if (manifest.setId.isEmpty() || !ReadNumber(lines[2].mid(8), 3, kMaxMedium, &value) || value < 1) return std::nullopt;
  manifest.medium = static_cast<int>(value);
  if (lines[3] == "Stand: fertig")
    manifest.complete = true;
  else if (lines[3] != "Stand: offen ")
    return std::nullopt;
  for (qsizetype i = 4; i < lines.size(); ++i) {
    const QList<QByteArray> fields = lines[i].split(' ');
    if (fields.size() != 5 || fields[0] != "Datei:") return std::nullopt;
    ManifestEntry entry;
    if (!ReadNumber(fields[1], 3, kMaxMedium, &value)) return std::nullopt;
    entry.medium = static_cast<int>(value);
    if (!ReadNumber(fields[2], 12, kMaxSize, &entry.size)) return std::nullopt;
    entry.sha256 = QByteArray::fromHex(fields[3]);
    // fromHex skips characters that are no hex digits, so the result is encoded again and
    // compared; capital digits fail too.
    if (fields[3].size() != 64 || entry.sha256.toHex() != fields[3]) return std::nullopt;
    entry.name = QUrl::fromPercentEncoding(fields[4]);
    if (entry.name.isEmpty()) return std::nullopt;
    manifest.files.push_back(std::move(entry));
  }
  return manifest;
}

}  // namespace werkbank::utilities
