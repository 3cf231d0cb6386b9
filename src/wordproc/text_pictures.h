#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextDocument>

namespace werkbank::wordproc {

// The document of the editor. Pictures live inside it as resources under names of their
// own; a picture named by a path (in pasted or imported HTML) is read only from a regular
// file of sensible size, so a name that leads to a pipe or a device cannot stall the editor.
class TextDocument : public QTextDocument {
  Q_OBJECT
 public:
  explicit TextDocument(QObject* parent = nullptr) : QTextDocument(parent) {}

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

// The largest picture file that is taken into a document.
inline constexpr qint64 kMaxPictureFileSize = qint64(32) * 1024 * 1024;

// The resource name of a picture: the same bytes always give the same name.
QString PictureName(const QByteArray& encoded);

// Puts the encoded picture (PNG, JPEG, ...) into the document under the name. Its bytes are
// kept as they are, so saving writes them back unchanged. False when they are no picture
// that can be shown; it is kept all the same and shows as an empty frame.
bool AddPicture(QTextDocument& document, const QString& name, const QByteArray& encoded);

// The stored bytes of a picture of the document: as it came in, or as PNG for a picture
// that only exists in memory (pasted).
QByteArray EncodedPicture(const QTextDocument& document, const QString& name);

// Forgets the stored bytes, for a document that is replaced as a whole.
void ClearPictureCache(QTextDocument& document);

}  // namespace werkbank::wordproc
