#include "platform/core/german_locale.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <optional>

namespace werkbank::platform {
namespace {

// The variables as the program found them: Qt is given the German ones while it starts, and
// then the C library and child programs get the user's own back (see SpeakGerman).
QHash<QByteArray, std::optional<QByteArray>>& Found() {
  static QHash<QByteArray, std::optional<QByteArray>> found;
  return found;
}

void Set(const char* name, const QByteArray& value) {
  if (!Found().contains(name))
    Found().insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
  qputenv(name, value);
}

}  // namespace

void SpeakGermanFromTheStart() {
  // One setting for everything would override the categories below: what it said is the
  // language of the rest (the characters of file names among it).
  if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
    Set("LANG", all);
    Found().insert("LC_ALL", all);
    qunsetenv("LC_ALL");
  }
  for (const char* category : {"LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES"}) Set(category, "de_DE.UTF-8");
  Set("LANGUAGE", "de");
}

void SpeakGerman(QCoreApplication& app) {
  // Qt has taken its locale from the German variables by now. The C library would refuse the
  // whole setting where the system lacks the German locale, leaving even the characters to
  // plain ASCII, and programs started from here would inherit it: both get the user's own.
  (void)QLocale::system();
  for (auto found = Found().cbegin(); found != Found().cend(); ++found) {
    if (found.value())
      qputenv(found.key().constData(), *found.value());
    else
      qunsetenv(found.key().constData());
  }
  Found().clear();
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace werkbank::platform
