// settings_writer APPDIR FILE SECTION KEYPREFIX COUNT [FILESIZE_LIMIT]
// Writes COUNT keys KEYPREFIX0.. with their numbers as values; exits 1 when a write failed. With a file-size limit the
// process cannot write files larger than that many bytes, as on a nearly full disk.
#include <sys/resource.h>

#include <QCoreApplication>
#include <csignal>

#include "platform/core/app_directory.h"
#include "settings/settings_store.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 6) return 2;
  if (args.size() > 6) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing us
    const rlim_t limit = args[6].toULongLong();
    const rlimit r{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) return 3;
  }
  werkbank::platform::SetAppDirectory(args[1]);
  const int count = args[5].toInt();
  int failed = 0;
  for (int i = 0; i < count; ++i)
    failed += werkbank::WriteSetting(args[2], args[3], args[4] + QString::number(i), i) ? 0 : 1;
  return failed == 0 ? 0 : 1;
}
