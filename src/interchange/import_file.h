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

}  // namespace werkbank::interchange
