#include "platform/core/german_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

namespace werkbank::platform {

void SpeakGermanFromTheStart() {
  // One setting for everything would override the categories below: what it said is the
  // language of the rest (the characters of file names among it).
  if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
    qputenv("LANG", all);
    qunsetenv("LC_ALL");
  }
  for (const char* category : {"LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES"}) qputenv(category, "de_DE.UTF-8");
  qputenv("LANGUAGE", "de");
}

void SpeakGerman(QCoreApplication& app) {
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
