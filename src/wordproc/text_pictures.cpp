/*
 * Keeps each picture of a document in two forms: its encoded bytes in a hash stored as a property
 * of the document, and the decoded image as a Qt resource under the same name. AddPicture fills
 * both, EncodedPicture takes the bytes first and falls back on the resource, and loadResource
 * sends a picture file through AddPicture when Qt asks for one.
 */
#include "wordproc/text_pictures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QUrl>
#include <QVariantHash>

#include "platform/core/regular_file.h"

namespace werkbank::wordproc {

namespace {

constexpr char kCacheProperty[] = "werkbankPictureBytes";

QVariantHash Cache(const QTextDocument& document) { return document.property(kCacheProperty).toHash(); }

}  // namespace

QVariant TextDocument::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return {};
  const QUrl url = baseUrl().resolved(name);
  // A relative name with no base URL is used as a path as it stands; a URL of another scheme, such
  // as http, gives an empty path, so nothing is fetched for it.
  const QString path = url.isLocalFile() ? url.toLocalFile() : url.isRelative() ? url.path() : QString();
  if (path.isEmpty()) return {};
  platform::RegularFile file(path, platform::FileAccess::Read);
  if (!file.IsOpen()) return {};
  const std::optional<QByteArray> bytes = file.ReadAll(kMaxPictureFileSize);
  if (!bytes) return {};
  // Keep it under its name, so that the document carries it from now on.
  AddPicture(*this, name.toString(), *bytes);
  return resource(type, name);
}

QString PictureName(const QByteArray& encoded) {
  // The first 20 hex digits are 80 bits of the hash.
  return QStringLiteral("bild-%1").arg(
      QString::fromLatin1(QCryptographicHash::hash(encoded, QCryptographicHash::Sha1).toHex().left(20)));
}

bool AddPicture(QTextDocument& document, const QString& name, const QByteArray& encoded) {
  QBuffer buffer;
  buffer.setData(encoded);
  QImageReader reader(&buffer);
  const QImage image = reader.read();
  // toHash() returns a copy, so the changed hash has to be set as the property again.
  QVariantHash cache = Cache(document);
  cache.insert(name, encoded);
  document.setProperty(kCacheProperty, cache);
  // An unreadable picture is kept as its bytes; the document shows an empty frame for it.
  document.addResource(QTextDocument::ImageResource, QUrl(name), image.isNull() ? QVariant(QImage()) : QVariant(image));
  return !image.isNull();
}

QByteArray EncodedPicture(const QTextDocument& document, const QString& name) {
  const QVariantHash cache = Cache(document);
  if (const auto it = cache.constFind(name); it != cache.cend()) return it->toByteArray();
  const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
  if (resource.metaType().id() == QMetaType::QByteArray) return resource.toByteArray();
  const QImage image = resource.value<QImage>();
  // No bytes and no image under the name: the caller gets an empty array.
  if (image.isNull()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

void ClearPictureCache(QTextDocument& document) { document.setProperty(kCacheProperty, QVariant()); }

}  // namespace werkbank::wordproc
