#pragma once

#include <QString>

namespace werkbank::platform {

// The folder every data file of the suite lives in, without a trailing separator: the
// running program's own folder, or the user's data folder when the programs lie in a folder
// the user may not write to (see ChooseAppFolder).
QString AppDirectory();

// The folder of the running program and of the suite's other programs.
QString ProgramDirectory();

// Tests point the programs at a temporary folder; an empty text restores the real one.
void SetAppDirectory(const QString& directory);

// The application directory, a separator and the given file name.
QString AppFilePath(const QString& fileName);

}  // namespace werkbank::platform
