#pragma once

#include <QString>
#include <functional>

namespace werkbank::platform {

// Opens a document with the program the desktop associates with its type, never through a
// command line. False when the desktop could not open it.
bool OpenDocument(const QString& path);

// Tests see what would have been opened instead; an empty function restores the desktop.
void SetDocumentOpener(std::function<bool(const QString&)> opener);

}  // namespace werkbank::platform
