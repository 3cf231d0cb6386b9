#pragma once

#include <QString>

namespace werkbank::platform {

// The folder the running program was started from, without a trailing separator.
// Every data file of the suite lives here.
QString AppDirectory();

// Tests point the programs at a temporary folder; an empty text restores the real one.
void SetAppDirectory(const QString& directory);

// The application directory, a separator and the given file name.
QString AppFilePath(const QString& fileName);

}  // namespace werkbank::platform
