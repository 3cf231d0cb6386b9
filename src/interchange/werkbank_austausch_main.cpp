// werkbank-export and werkbank-import: the calendar to and from iCalendar files.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "interchange/exchange_tool.h"
#include "platform/core/german_locale.h"

// Starts the import when the name the program was called by contains "import" in lower case, and
// the export under any other name. That name is taken off the arguments first, so the tools see
// only their own.
int main(int argc, char** argv) {
  werkbank::platform::SpeakGermanFromTheStart();
  QCoreApplication app(argc, argv);
  werkbank::platform::SpeakGerman(app);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList arguments = QCoreApplication::arguments();
  const QString program = QFileInfo(arguments.takeFirst()).fileName();
  if (program.contains(QLatin1String("import"))) return werkbank::interchange::RunImport(arguments, out, err);
  return werkbank::interchange::RunExport(arguments, out, err);
}
