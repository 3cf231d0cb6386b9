#pragma once

#include "platform/core/drive_table.h"

namespace werkbank {

// The drive table of this moment, with the letters the user set in Werkbank.INI section
// "Laufwerke" (a key per letter, the folder as its value).
platform::DriveTable LoadDriveTable();

}  // namespace werkbank
