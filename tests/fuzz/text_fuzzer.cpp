// libFuzzer target for text documents: any bytes load without a crash, hang or runaway
// memory, and what loaded saves and loads again to the same bytes; the words spelling takes
// from it lie in order within their paragraphs.
#include <QGuiApplication>
#include <QTextBlock>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "wordproc/spell_check.h"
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
  for (QTextBlock block = first.begin(); block.isValid(); block = block.next()) {
    const QString text = CheckableText(block);
    qsizetype end = 0;
    for (const WordSpan& word : WordsToCheck(text)) {
      if (word.start < end || word.length < 2 || word.start + word.length > text.size() ||
          !CheckForm(text, word).startsWith(text.sliced(word.start, word.length))) {
        std::fprintf(stderr, "a word of spelling lies outside its paragraph or overlaps another\n");
        std::abort();
      }
      end = word.start + word.length;
    }
  }
  const QByteArray saved = EncodeTextDocument(first, decoded.page);
  TextDocument second;
  const DecodedTextDocument again = DecodeTextDocument(saved, second);
  if (!again.ok || EncodeTextDocument(second, again.page) != saved) {
    std::fprintf(stderr, "a loaded document does not survive a save\n");
    std::abort();
  }
  return 0;
}
