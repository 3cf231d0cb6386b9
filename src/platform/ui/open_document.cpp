/*
 * Hands a path to the installed opener, or to the desktop while none is installed.
 */
#include "platform/ui/open_document.h"

#include <QDesktopServices>
#include <QUrl>

namespace werkbank::platform {
namespace {

std::function<bool(const QString&)>& Opener() {
  static std::function<bool(const QString&)> opener;
  return opener;
}

}  // namespace

bool OpenDocument(const QString& path) {
  if (Opener()) return Opener()(path);
  // Built as a file URL, so a "#" in the file name stays part of the path.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetDocumentOpener(std::function<bool(const QString&)> opener) { Opener() = std::move(opener); }

}  // namespace werkbank::platform
