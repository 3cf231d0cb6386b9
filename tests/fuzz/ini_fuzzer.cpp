// libFuzzer target for the INI parser and writer. The first bytes choose section, key and
// value from small pools (so they hit what the content holds); the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "settings/ini_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const QString kSections[] = {"A", "a", " A ", "März", "MÄRZ", "B"};
  static const QString kKeys[] = {"k", "K", " 5", "5", "höhe"};
  static const QString kValues[] = {"", "1", " 2 ", "Grüße €", "a\r\nb", QString(320, u'v')};
  const QString& section = kSections[data[0] % std::size(kSections)];
  const QString& key = kKeys[data[1] % std::size(kKeys)];
  const QString& value = kValues[data[2] % std::size(kValues)];
  const QByteArray content(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));
  const std::string failure = werkbank::testing::CheckAssign(content, section, key, value);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
