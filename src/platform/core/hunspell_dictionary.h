#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

namespace werkbank::platform {

// One Hunspell dictionary (an .aff and a .dic file). Words go in and come out as Unicode
// text; on the way they are converted to the encoding the dictionary names for itself, so a
// dictionary in ISO-8859-1 reads umlauts as well as one in UTF-8. A word that the
// dictionary's encoding cannot hold is not in it. Safe to use from several threads: one
// word is looked up at a time.
class HunspellDictionary {
 public:
  // Nothing when the library is not installed or either file is missing or not a plain
  // file of a sensible size (Hunspell would block on a pipe).
  static std::unique_ptr<HunspellDictionary> Open(const QString& affPath, const QString& dicPath);
  // Whether Open would find the library and the files, without reading them.
  static bool Available(const QString& affPath, const QString& dicPath);
  ~HunspellDictionary();
  HunspellDictionary(const HunspellDictionary&) = delete;
  HunspellDictionary& operator=(const HunspellDictionary&) = delete;

  bool Spell(const QString& word);
  QStringList Suggest(const QString& word);
  // Known from now on, until the dictionary is closed.
  void Add(const QString& word);
  // The encoding the dictionary declares ("UTF-8", "ISO8859-1", ...).
  QString Encoding() const { return encoding_; }

 private:
  HunspellDictionary() = default;
  struct Converter;

  std::mutex mutex_;
  void* handle_ = nullptr;
  QString encoding_;
  std::unique_ptr<Converter> converter_;
};

}  // namespace werkbank::platform
