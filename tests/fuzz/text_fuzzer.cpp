// libFuzzer target for text documents: any bytes load without a crash, hang or runaway
// memory, and what loaded saves and loads again to the same bytes.
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "wordproc/text_document_format.h"
#include "wordproc/text_pictures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace werkbank::wordproc;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TextDocument first;
  const DecodedTextDocument decoded = DecodeTextDocument(bytes, first);
  if (!decoded.ok) return 0;
  const QByteArray saved = EncodeTextDocument(first, decoded.page);
  TextDocument second;
  const DecodedTextDocument again = DecodeTextDocument(saved, second);
  if (!again.ok || EncodeTextDocument(second, again.page) != saved) {
    std::fprintf(stderr, "a loaded document does not survive a save\n");
    std::abort();
  }
  return 0;
}
