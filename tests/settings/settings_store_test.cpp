#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/app_directory.h"
#include "support/temp_app_dir.h"

using namespace werkbank;
using werkbank::testing::TempAppDir;

class SettingsStore : public ::testing::Test {
 protected:
  TempAppDir dir_;
};

TEST_F(SettingsStore, ReadingAMissingFileGivesTheDefaultAndCreatesNothing) {
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "1");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", 8), "8");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1"), "");
  EXPECT_TRUE(dir_.Entries().isEmpty());
}

TEST_F(SettingsStore, WritingCreatesTheFileInWindowsForm) {
  WriteSetting("Werkbank", "Farbe", "Hinter", 12640511);
  WriteSetting("Werkbank", "Position", "höhe", "4500");
  EXPECT_EQ(dir_.Entries(), QStringList{"Werkbank.INI"});
  EXPECT_EQ(dir_.Read("Werkbank.INI"), "[Farbe]\r\nHinter=12640511\r\n\r\n[Position]\r\nh\xF6he=4500\r\n");
  EXPECT_EQ(ReadSetting("Werkbank", "farbe", "HINTER", "0"), "12640511");
}

TEST_F(SettingsStore, AnEmptyValueIsNotAMissingOne) {
  WriteSetting("Kalender", "Mai", "5", "J 05.05.1950 12 Geburtstag");
  WriteSetting("Kalender", "Mai", "5", "");
  EXPECT_EQ(ReadSetting("Kalender", "Mai", "5", "Vorgabe"), "");
  EXPECT_EQ(dir_.Read("Kalender.INI"), "[Mai]\r\n5=\r\n");
}

TEST_F(SettingsStore, KeysWithBlanksAreTheSameKey) {
  WriteSetting("Kalender", "Juni", " 5", "a");
  EXPECT_EQ(ReadSetting("Kalender", "Juni", "5"), "a");
  WriteSetting("Kalender", "Juni", "5", "b");
  EXPECT_EQ(ReadSetting("Kalender", "Juni", " 5"), "b");
  EXPECT_EQ(dir_.Read("Kalender.INI"), "[Juni]\r\n5=b\r\n");
}

TEST_F(SettingsStore, LongValuesReadBackCutTo299Characters) {
  const QString value = QString(300, u'x') + QString(20, u'y');
  WriteSetting("Werkbank", "Musik", "Musikname", value);
  EXPECT_EQ(ReadSetting("Werkbank", "Musik", "Musikname"), value.left(299));
}

TEST_F(SettingsStore, UmlautSectionsMatchInEveryCase) {
  WriteSetting("Kalender", "März", "5", "Termin");
  EXPECT_EQ(ReadSetting("Kalender", "MÄRZ", "5"), "Termin");
  EXPECT_EQ(ReadSetting("Kalender", "märz", "5"), "Termin");
  WriteSetting("Kalender", "MÄRZ", "6", "zwei");
  EXPECT_EQ(dir_.Read("Kalender.INI"), "[M\xE4rz]\r\n5=Termin\r\n6=zwei\r\n");
}

TEST_F(SettingsStore, AWriteChangesOnlyItsOneEntry) {
  const QByteArray before =
      "; von Hand bearbeitet\n"
      "[Position]\n"
      "hauptleft=1200\n"
      "unbekannte Zeile\n"
      "pic3left=300\n"
      "\n"
      "[Farbe]\r\n"  // mixed line ends, as an editor may leave them
      "Hinter=12640511\r\n"
      "[Sound]\n"
      "Ton=-1";
  dir_.Write("Werkbank.INI", before);
  WriteSetting("Werkbank", "position", "PIC3LEFT", "450");
  QByteArray expected = before;
  expected.replace("pic3left=300", "pic3left=450");
  EXPECT_EQ(dir_.Read("Werkbank.INI"), expected);
  WriteSetting("Werkbank", "Sound", "Neu", "1");
  EXPECT_EQ(dir_.Read("Werkbank.INI"), expected + "\nNeu=1\n");
}

TEST_F(SettingsStore, AFileCopiedFromWindowsIsFoundWhateverTheCaseOfItsName) {
  dir_.Write("KALENDER.ini", "[Start]\r\nStart1=0\r\n");
  EXPECT_EQ(ReadSetting("Kalender", "Start", "Start1", "1"), "0");
  WriteSetting("Kalender", "Start", "Start2", "0");
  EXPECT_EQ(dir_.Entries(), QStringList{"KALENDER.ini"});
  EXPECT_EQ(dir_.Read("KALENDER.ini"), "[Start]\r\nStart1=0\r\nStart2=0\r\n");
}

TEST_F(SettingsStore, AReadOnlyFileIsLeftAloneAndStillRead) {
  dir_.Write("Werkbank.INI", "[Sound]\r\nTon=0\r\n");
  QFile::setPermissions(dir_.FilePath("Werkbank.INI"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  WriteSetting("Werkbank", "Sound", "Ton", "-1");
  EXPECT_EQ(dir_.Read("Werkbank.INI"), "[Sound]\r\nTon=0\r\n");
  EXPECT_EQ(ReadSetting("Werkbank", "Sound", "Ton", "-1"), "0");
  EXPECT_EQ(dir_.Entries(), QStringList{"Werkbank.INI"});
}

TEST_F(SettingsStore, AMissingApplicationDirectoryIsNotCreated) {
  platform::SetAppDirectory(dir_.FilePath("weg"));
  WriteSetting("Werkbank", "Sound", "Ton", "-1");
  EXPECT_EQ(ReadSetting("Werkbank", "Sound", "Ton", "0"), "0");
  EXPECT_FALSE(QFileInfo::exists(dir_.FilePath("weg")));
}

namespace {

QProcess* StartWriter(const TempAppDir& dir, const QString& prefix, int count, const QString& sizeLimit = {}) {
  auto* p = new QProcess;
  QStringList args{dir.Path(), "Kalender", "Dezember", prefix, QString::number(count)};
  if (!sizeLimit.isEmpty()) args << sizeLimit;
  p->start(SETTINGS_WRITER, args);
  return p;
}

}  // namespace

// A disk that fills up during the write: the file must stay as it was, with no leftovers.
TEST_F(SettingsStore, AWriteThatRunsOutOfSpaceLeavesTheFileAsItWas) {
  QByteArray before = "[Dezember]\r\n";
  for (int day = 1; day <= 31; ++day)
    before += QByteArray::number(day) + "=J 24.12.2026 14 Ein ziemlich langer Termintext Nummer " +
              QByteArray::number(day) + "\r\n";
  dir_.Write("Kalender.INI", before);
  ASSERT_GT(before.size(), 1024);  // larger than the writer may write
  std::unique_ptr<QProcess> writer(StartWriter(dir_, "neu", 1, "1024"));
  ASSERT_TRUE(writer->waitForFinished(20000));
  EXPECT_EQ(writer->exitCode(), 0);
  EXPECT_EQ(dir_.Read("Kalender.INI"), before);
  EXPECT_EQ(dir_.Entries(), QStringList{"Kalender.INI"});
}

// werkbank and termin may write Kalender.INI at the same moment; no update may get lost,
// and a reader in between never sees a torn file.
TEST_F(SettingsStore, ProgramsWritingAtOnceLoseNoUpdate) {
  WriteSetting("Kalender", "Start", "Start1", "1");
  constexpr int kWriters = 4;
  constexpr int kKeys = 25;
  std::vector<std::unique_ptr<QProcess>> writers;
  for (int w = 0; w < kWriters; ++w) writers.emplace_back(StartWriter(dir_, QStringLiteral("w%1_").arg(w), kKeys));
  const auto anyRunning = [&] {
    bool any = false;
    for (auto& w : writers) {
      w->waitForFinished(0);
      any = any || w->state() != QProcess::NotRunning;
    }
    return any;
  };
  int reads = 0;
  do {
    ASSERT_EQ(ReadSetting("Kalender", "Start", "Start1", "weg"), "1") << "after " << reads << " reads";
    ++reads;
  } while (anyRunning());
  for (auto& w : writers) {
    EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w->exitCode(), 0);
  }
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(ReadSetting("Kalender", "Dezember", QStringLiteral("w%1_%2").arg(w).arg(k)), QString::number(k));
  EXPECT_EQ(dir_.Entries(), QStringList{"Kalender.INI"});
}
