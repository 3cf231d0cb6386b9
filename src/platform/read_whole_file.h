#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace werkbank::platform {

// The whole content of a file, or nothing when it cannot be opened or read. Lean on
// system calls: ageing reads the calendar file hundreds of times in a row.
std::optional<QByteArray> ReadWholeFile(const QString& path);

}  // namespace werkbank::platform
