// libFuzzer target for label documents: any bytes load without a crash, and what loaded
// saves and loads again to the same document.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "labels/label_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace werkbank::labels;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const DecodedDocument first = DecodeLabelDocument(bytes);
  const EncodedDocument saved = EncodeLabelDocument(first.stock.value_or(StockHeader{}), first.elements);
  const DecodedDocument again = DecodeLabelDocument(saved.bytes);
  if (!saved.leftOut.isEmpty() || again.elements != first.elements ||
      again.stock != first.stock.value_or(StockHeader{})) {
    std::fprintf(stderr, "a loaded document does not survive a save\n");
    std::abort();
  }
  return 0;
}
