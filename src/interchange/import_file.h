#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace werkbank::interchange {

// The content of a file to be imported, of at most maxSize bytes; nothing, with the reason
// in German, when it cannot be read or is larger. A larger file is refused by its size
// before anything of it is read, and a pipe or a device never holds the reader up.
std::optional<QByteArray> ReadImportFile(const QString& path, qint64 maxSize, QString& why);

// A number of things in German: "1 Adresse", "2 Adressen".
inline QString Counted(qsizetype count, const char16_t* one, const char16_t* many) {
  return QString::number(count) + u' ' + QString::fromUtf16(count == 1 ? one : many);
}

}  // namespace werkbank::interchange
