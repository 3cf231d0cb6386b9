#include "media/picture_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>
#include <optional>

#include "platform/core/regular_file.h"

namespace werkbank::media {
namespace {

// Pictures and icons are far smaller; a file beyond this is not one the viewers show.
constexpr qint64 kMaxPictureBytes = 256LL * 1024 * 1024;
// Nor a picture of more points than this (8192 x 8192 take 256 MB in memory).
constexpr int kMaxPictureSide = 32768;
constexpr qint64 kMaxPicturePoints = 8192LL * 8192;

LoadedPicture Refused(const QString& cause) { return {{platform::MediaError::NotLoadable, cause}, {}}; }

// The content of the picture file, or why there is none to decode.
std::optional<QByteArray> ReadPictureFile(const QString& path, LoadedPicture& failure) {
  platform::RegularFile file(path, platform::FileAccess::Read);
  const qint64 size = file.IsOpen() ? file.Size() : -1;
  std::optional<QByteArray> bytes;
  if (size == 0)
    failure = Refused(QStringLiteral("Die Datei ist leer."));
  else if (size > kMaxPictureBytes)
    failure = Refused(QStringLiteral("Die Datei ist mit %1 MB zu groß für ein Bild; gezeigt werden Bilder bis %2 MB.")
                          .arg(size / (1024 * 1024))
                          .arg(kMaxPictureBytes / (1024 * 1024)));
  else if (size < 0 || !(bytes = file.ReadAll(kMaxPictureBytes)))
    static_cast<platform::MediaFailure&>(failure) = platform::FileOpenFailure(file.Error());
  return bytes;
}

// Qt shows a bitmap whose rows end early with the rest made up; the user is told instead.
bool BitmapCutShort(const QByteArray& bytes) {
  if (bytes.size() < 26 || !bytes.startsWith("BM")) return false;
  const char* b = bytes.constData();
  const qint64 offset = qFromLittleEndian<quint32>(b + 10);
  const quint32 header = qFromLittleEndian<quint32>(b + 14);
  qint64 width = 0;
  qint64 height = 0;
  int bits = 0;
  quint32 compression = 0;
  if (header == 12) {
    width = qFromLittleEndian<quint16>(b + 18);
    height = qFromLittleEndian<quint16>(b + 20);
    bits = qFromLittleEndian<quint16>(b + 24);
  } else if (header >= 40 && bytes.size() >= 34) {
    width = qFromLittleEndian<qint32>(b + 18);
    height = std::abs(qint64(qFromLittleEndian<qint32>(b + 22)));  // negative: rows from the top
    bits = qFromLittleEndian<quint16>(b + 28);
    compression = qFromLittleEndian<quint32>(b + 30);
  }
  // Only rows stored as they are have a length to check (not those coded in runs).
  if (width <= 0 || bits <= 0 || (compression != 0 && compression != 3)) return false;
  const qint64 row = (width * bits + 31) / 32 * 4;
  return offset + row * height > bytes.size();
}

}  // namespace

QStringList PicturePatterns() {
  return {QStringLiteral("*.bmp"),  QStringLiteral("*.png"), QStringLiteral("*.jpg"),
          QStringLiteral("*.jpeg"), QStringLiteral("*.gif"), QStringLiteral("*.svg")};
}

QStringList IconPatterns() { return {QStringLiteral("*.ico"), QStringLiteral("*.png"), QStringLiteral("*.svg")}; }

LoadedPicture LoadPicture(const QString& path) {
  LoadedPicture result;
  std::optional<QByteArray> bytes = ReadPictureFile(path, result);
  if (!bytes) return result;
  QBuffer buffer(&*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead())
    return Refused(
        QStringLiteral("Die Datei enthält kein Bild in einem bekannten Format (BMP, PNG, JPEG, GIF, SVG, ICO)."));
  // What the header claims, before anything is decoded: a renderer of drawings (SVG) would
  // take the memory for any size it is told.
  const QSize claimed = reader.size();
  if (claimed.width() > kMaxPictureSide || claimed.height() > kMaxPictureSide ||
      qint64(claimed.width()) * claimed.height() > kMaxPicturePoints)
    return Refused(QStringLiteral("Das Bild gibt eine unsinnige Größe an: %1 x %2 Punkte.")
                       .arg(claimed.width())
                       .arg(claimed.height()));
  if (BitmapCutShort(*bytes) || (result.image = reader.read()).isNull())
    return Refused(QStringLiteral("Die Bilddaten sind beschädigt oder unvollständig."));
  return result;
}

QString ProposedCopyName(const QString& savePath, const QString& shownPath) {
  const QString name = shownPath.mid(shownPath.lastIndexOf(QLatin1Char('/')) + 1);
  return savePath.endsWith(QLatin1Char('/')) ? savePath + name : savePath + QLatin1Char('/') + name;
}

QString SavePathAfterCopy(const QString& chosen) {
  const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
  return slash <= 0 ? QStringLiteral("/") : chosen.left(slash);
}

bool CopyFile(const QString& from, const QString& to) {
  platform::RegularFile source(from, platform::FileAccess::Read);
  if (!source.IsOpen()) return false;
  const std::optional<QByteArray> bytes = source.ReadAll(kMaxPictureBytes + 1);
  if (!bytes || bytes->size() > kMaxPictureBytes) return false;
  return platform::ReplaceFile(to, *bytes) == 0;
}

}  // namespace werkbank::media
