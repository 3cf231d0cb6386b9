// setup-medienliste: the media of the install list for scripts/make-disks, one line per file:
// the medium's number, the name on the medium, the file of the application directory it holds.
#include <cstdio>

#include "setup/install_list.h"

int main() {
  using namespace werkbank::setup;
  int medium = 1;
  for (const QString& entry : InstallList()) {
    if (IsEndMarker(entry)) break;
    if (IsDiskMarker(entry)) {
      ++medium;
      continue;
    }
    std::printf("%d\t%s\t%s\n", medium, entry.toUtf8().constData(), BuildFileName(entry).toUtf8().constData());
  }
  return 0;
}
