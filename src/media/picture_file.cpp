#include "media/picture_file.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/regular_file.h"

namespace werkbank::media {
namespace {

// Pictures and icons are far smaller; a file beyond this is not one the viewers show.
constexpr qint64 kMaxPictureBytes = 256LL * 1024 * 1024;

}  // namespace

QStringList PicturePatterns() {
  return {QStringLiteral("*.bmp"),  QStringLiteral("*.png"), QStringLiteral("*.jpg"),
          QStringLiteral("*.jpeg"), QStringLiteral("*.gif"), QStringLiteral("*.svg")};
}

QStringList IconPatterns() { return {QStringLiteral("*.ico"), QStringLiteral("*.png"), QStringLiteral("*.svg")}; }

LoadedPicture LoadPicture(const QString& path) {
  platform::RegularFile file(path, platform::FileAccess::Read);
  if (!file.IsOpen())
    return {
        {},
        file.Error() == platform::kNotARegularFile ? platform::MediaError::NotLoadable : platform::MediaError::Access};
  const std::optional<QByteArray> bytes = file.ReadAll(kMaxPictureBytes + 1);
  if (!bytes) return {{}, platform::MediaError::Access};
  if (bytes->size() > kMaxPictureBytes) return {{}, platform::MediaError::NotLoadable};
  QBuffer buffer;
  buffer.setData(*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return {{}, platform::MediaError::NotLoadable};
  return {std::move(image), platform::MediaError::None};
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
