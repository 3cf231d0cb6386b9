/*
 * Checks spelling and offers suggestions through Hunspell's C interface, translating between
 * QString and the byte encoding each dictionary declares. Open tests the files and the library
 * first, creates the Hunspell handle, then builds the converter from the encoding that handle
 * reports. Spell, Suggest and Add share one path: take the mutex, convert the word, call Hunspell
 * with the bytes. The handle and the iconv descriptors are shared state, so no call may use them
 * without the lock.
 */
#include "platform/core/hunspell_dictionary.h"

#include <iconv.h>

#include <QFile>
#include <optional>

#include "platform/core/lazy_hunspell.h"
#include "platform/core/read_whole_file.h"

namespace werkbank::platform {

namespace {

// The German dictionary is about a megabyte; anything far larger is not a dictionary.
constexpr qint64 kMaxDictionaryFile = 64 * 1024 * 1024;

bool PlainFile(const QString& path) {
  const StampResult found = StampOf(path);
  return found.error == 0 && found.stamp.size <= kMaxDictionaryFile;
}

Hunhandle* Handle(void* handle) { return static_cast<Hunhandle*>(handle); }

// One direction of iconv; a text it cannot convert whole gives nothing.
class Iconv {
 public:
  // A failed iconv_open does not throw but leaves the value -1 in cd_, so Valid has to be asked
  // before the descriptor is used or closed.
  Iconv(const QByteArray& to, const QByteArray& from) : cd_(iconv_open(to.constData(), from.constData())) {}
  ~Iconv() {
    if (Valid()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<QByteArray> Convert(const QByteArray& in) {
    if (!Valid()) return std::nullopt;
    // Puts the descriptor back into its initial state, since an earlier conversion that broke off
    // may have left it in the middle of a sequence.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Room for four bytes per input byte: a one-byte "ü" from ISO8859-1 gets 8 bytes, fills 2 as
    // UTF-8 and leaves targetLeft at 6, so the result is cut to 2.
    QByteArray out(in.size() * 4 + 4, Qt::Uninitialized);
    char* source = const_cast<char*>(in.constData());
    size_t sourceLeft = static_cast<size_t>(in.size());
    char* target = out.data();
    size_t targetLeft = static_cast<size_t>(out.size());
    if (iconv(cd_, &source, &sourceLeft, &target, &targetLeft) == static_cast<size_t>(-1) || sourceLeft != 0)
      return std::nullopt;
    out.truncate(out.size() - static_cast<qsizetype>(targetLeft));
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

// UTF-8 needs no conversion; every other encoding goes through iconv, which knows the
// names Hunspell's dictionaries use ("ISO8859-1", "ISO8859-15", "KOI8-R").
struct HunspellDictionary::Converter {
  explicit Converter(const QByteArray& encoding)
      : utf8(encoding.compare("UTF-8", Qt::CaseInsensitive) == 0 || encoding.compare("UTF8", Qt::CaseInsensitive) == 0),
        toDictionary(utf8 ? "UTF-8" : encoding, "UTF-8"),
        fromDictionary("UTF-8", utf8 ? "UTF-8" : encoding) {}

  std::optional<QByteArray> To(const QString& word) {
    if (utf8) return word.toUtf8();
    return toDictionary.Convert(word.toUtf8());
  }
  QString From(const char* bytes) {
    if (utf8) return QString::fromUtf8(bytes);
    const std::optional<QByteArray> converted = fromDictionary.Convert(QByteArray(bytes));
    return converted ? QString::fromUtf8(*converted) : QString();
  }

  // Must stay declared before the two Iconv members, whose initialisers read it.
  bool utf8;
  Iconv toDictionary;
  Iconv fromDictionary;
};

bool HunspellDictionary::Available(const QString& affPath, const QString& dicPath) {
  // The files are tested first, so the library is loaded only when both pass. Open depends on this
  // check: a Hunspell call without the library would end the program in LazyLibrary::Function.
  return PlainFile(affPath) && PlainFile(dicPath) && lazy::Hunspell().Open();
}

std::unique_ptr<HunspellDictionary> HunspellDictionary::Open(const QString& affPath, const QString& dicPath) {
  if (!Available(affPath, dicPath)) return nullptr;
  Hunhandle* handle = Hunspell_create(QFile::encodeName(affPath).constData(), QFile::encodeName(dicPath).constData());
  if (!handle) return nullptr;
  std::unique_ptr<HunspellDictionary> dictionary(new HunspellDictionary);
  dictionary->handle_ = handle;
  const char* encoding = Hunspell_get_dic_encoding(handle);
  // A dictionary that names no encoding is taken as ISO8859-1.
  const QByteArray name = encoding && *encoding ? QByteArray(encoding) : QByteArray("ISO8859-1");
  dictionary->encoding_ = QString::fromLatin1(name);
  dictionary->converter_ = std::make_unique<Converter>(name);
  return dictionary;
}

HunspellDictionary::~HunspellDictionary() {
  if (handle_) Hunspell_destroy(Handle(handle_));
}

bool HunspellDictionary::Spell(const QString& word) {
  const std::lock_guard lock(mutex_);
  const std::optional<QByteArray> bytes = converter_->To(word);
  return bytes && Hunspell_spell(Handle(handle_), bytes->constData()) != 0;
}

QStringList HunspellDictionary::Suggest(const QString& word) {
  const std::lock_guard lock(mutex_);
  const std::optional<QByteArray> bytes = converter_->To(word);
  if (!bytes) return {};
  char** list = nullptr;
  const int count = Hunspell_suggest(Handle(handle_), &list, bytes->constData());
  QStringList suggestions;
  // A suggestion that cannot be converted comes back from From as an empty string and is left out.
  for (int i = 0; i < count; ++i)
    if (const QString s = converter_->From(list[i]); !s.isEmpty()) suggestions.append(s);
  // Hunspell allocated the list and frees it, with the full count, not the number of suggestions
  // kept.
  if (list) Hunspell_free_list(Handle(handle_), &list, count);
  return suggestions;
}

void HunspellDictionary::Add(const QString& word) {
  const std::lock_guard lock(mutex_);
  // A word the encoding cannot hold is dropped without notice, and Spell goes on returning false
  // for it.
  if (const std::optional<QByteArray> bytes = converter_->To(word)) Hunspell_add(Handle(handle_), bytes->constData());
}

}  // namespace werkbank::platform
