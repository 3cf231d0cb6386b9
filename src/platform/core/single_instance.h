#pragma once

#include <QString>

namespace werkbank::platform {

// Claims the one running instance of the named program for this user, for as long as the
// process lives. False when another running instance holds it.
bool ClaimSingleInstance(const QString& programName);

}  // namespace werkbank::platform
