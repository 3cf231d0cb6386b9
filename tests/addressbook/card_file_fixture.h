#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "addressbook/card_browser.h"
#include "support/scripted_dialogs.h"
#include "support/temp_app_dir.h"

namespace werkbank::testing {

// The card layout written out by hand (offset and width of fields 1 to 14), so that the
// byte checks do not lean on the code under test.
inline constexpr int kOffsets[] = {0, 150, 185, 220, 255, 290, 325, 334, 369, 404, 439, 474, 554, 634};
inline constexpr int kWidths[] = {150, 35, 35, 35, 35, 35, 9, 35, 35, 35, 35, 80, 80, 80};

// 714 bytes: blanks, with the given Windows-1252 bytes in fields 1 to 14.
inline QByteArray Record(std::initializer_list<std::pair<int, QByteArray>> fields) {
  QByteArray record(714, ' ');
  for (const auto& [number, bytes] : fields) {
    const QByteArray cut = bytes.left(kWidths[number - 1]);
    record.replace(kOffsets[number - 1], cut.size(), cut);
  }
  return record;
}

// The stored Index of a live card: the composed text in 145 columns, a blank and the number.
inline QByteArray StoredIndex(const QByteArray& composed, int record) {
  return composed.leftJustified(145, ' ', true) + ' ' + QByteArray::number(record);
}

// A live card with Anrede, Name, Vorname, Strasse and Ort (Windows-1252 bytes) and its index.
inline QByteArray Live(int record, const QByteArray& composed, const QByteArray& anrede, const QByteArray& name,
                       const QByteArray& vorname, const QByteArray& strasse, const QByteArray& ort) {
  return Record({{1, StoredIndex(composed, record)}, {2, anrede}, {3, name}, {4, vorname}, {6, strasse}, {8, ort}});
}

// A card with Name and Ort only, stored as record n: index "Name, , Ort".
inline QByteArray NameCard(int record, const QByteArray& name, const QByteArray& ort = "Bonn") {
  return Record({{1, StoredIndex(name + ", , " + ort, record)}, {3, name}, {8, ort}});
}

inline QByteArray Deleted(int record) { return Record({{1, "@" + QByteArray::number(record)}}); }

// What the card file asked of its window.
class RecordingHooks final : public addressbook::CardWindowHooks {
 public:
  void CaptionChanged(const QString& caption) override { captions << caption; }
  void FieldsChanged() override { ++fieldsShown; }
  void SetBackwardEnabled(bool enabled) override { backward = enabled ? 1 : 0; }
  void SetForwardEnabled(bool enabled) override { forward = enabled ? 1 : 0; }
  void FocusAnrede() override { ++focusAnrede; }

  QStringList captions;
  int fieldsShown = 0;
  int backward = -1;  // -1: never set
  int forward = -1;
  int focusAnrede = 0;
};

class CardFileTest : public ::testing::Test {
 protected:
  // What the card file has to tell is kept, as the window would show it.
  bool Ok(const addressbook::CardFileMessages& messages) {
    told_ += messages;
    return messages.isEmpty();
  }
  bool Opened(addressbook::CardBrowser& file) {
    told_ += file.OpenCardFile();
    return file.IsOpen();
  }
  QList<addressbook::AddressCard> CardsOf(addressbook::CardBrowser& file) {
    QList<addressbook::AddressCard> cards;
    EXPECT_TRUE(Ok(file.CardsInIndexOrder(cards)));
    return cards;
  }

  QString Path() const { return app_.FilePath("ADRESSEN.DAT"); }
  void WriteFile(const QByteArray& bytes) const { app_.Write("ADRESSEN.DAT", bytes); }
  QByteArray FileBytes() const { return app_.Read("ADRESSEN.DAT"); }
  QByteArray RecordBytes(int record) const { return FileBytes().mid((record - 1) * 714, 714); }

  TempAppDir app_;
  platform::ScriptedDialogs dialogs_;
  addressbook::CardFileMessages told_;
};

}  // namespace werkbank::testing
