#include "setup/install_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

using namespace werkbank::setup;

namespace {

struct NameCase {
  const char* source;
  const char* installedAs;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.source; }

class Destination : public ::testing::TestWithParam<NameCase> {};

TEST_P(Destination, FollowsTheExtensionMap) {
  EXPECT_EQ(DestinationName(QString::fromUtf8(GetParam().source)), QString::fromUtf8(GetParam().installedAs));
}

INSTANTIATE_TEST_SUITE_P(
    Names, Destination,
    ::testing::Values(NameCase{"alarm.wa_", "alarm.wav"}, NameCase{"walkin.mi_", "walkin.mid"},
                      NameCase{"Liesmich.do_", "Liesmich.doc"}, NameCase{"bild.bm_", "bild.bmp"},
                      NameCase{"text.tx_", "text.txt"}, NameCase{"bild.ic_", "bild.ico"},
                      NameCase{"lib.dl_", "lib.dll"}, NameCase{"ctl.oc_", "ctl.ocx"}, NameCase{"im.di_", "im.dil"},
                      NameCase{"label.ne_", "label.neu"}, NameCase{"testtext.he_", "testtext.hed"},
                      NameCase{"aufklebe.lb_", "aufklebe.lbl"}, NameCase{"briefkop.dr_", "briefkop.dru"},
                      NameCase{"libtermin_window.so_", "libtermin_window.so"},
                      // Programs have no extension here.
                      NameCase{"werkbank.ex_", "werkbank"}, NameCase{"werkbank-etiketten.ex_", "werkbank-etiketten"},
                      // Only a whole ".ex_" is a program; "ex_" alone is an extension like any other.
                      NameCase{"index_", "indexe"},
                      // An unknown pair and an uncompressed name keep their names.
                      NameCase{"daten.zz_", "daten.zz_"}, NameCase{"visitenkarte.png", "visitenkarte.png"},
                      NameCase{"WA_", "WA_"}));

TEST(InstallList, MarkersAreToldFromFiles) {
  EXPECT_TRUE(IsDiskMarker("Diskette 2"));
  EXPECT_TRUE(IsDiskMarker("Disk"));
  EXPECT_FALSE(IsDiskMarker("disk1.wa_"));
  EXPECT_FALSE(IsDiskMarker("Dis"));
  EXPECT_TRUE(IsEndMarker("Fertig"));
  EXPECT_FALSE(IsFileEntry("Fertig"));
  EXPECT_FALSE(IsFileEntry("Diskette 3"));
  EXPECT_TRUE(IsFileEntry("fertig.lb_"));
  EXPECT_EQ(FileCount({"a.wa_", "Diskette 2", "b.wa_", "Fertig"}), 2);
}

// The list as the media are made from it: it ends with the end marker, every marker is
// followed by a file (which the disk change looks for), and no two entries land on one name.
TEST(InstallList, IsWellFormed) {
  const QStringList list = InstallList();
  ASSERT_FALSE(list.isEmpty());
  EXPECT_EQ(list.back(), "Fertig");
  EXPECT_EQ(list.count("Fertig"), 1);
  QSet<QString> destinations;
  for (qsizetype i = 0; i + 1 < list.size(); ++i) {
    if (IsDiskMarker(list[i])) {
      EXPECT_TRUE(IsFileEntry(list[i + 1])) << qPrintable(list[i]);
      continue;
    }
    EXPECT_FALSE(destinations.contains(DestinationName(list[i]))) << qPrintable(list[i]);
    destinations.insert(DestinationName(list[i]));
  }
  EXPECT_EQ(FileCount(list), destinations.size());
  for (const char* program : {"werkbank", "termin", "libtermin_window.so", "werkbank-etiketten"})
    EXPECT_TRUE(destinations.contains(program)) << program;
  for (const LongName& layout : LabelLayoutNames())
    EXPECT_TRUE(destinations.contains(layout.installedAs)) << qPrintable(layout.installedAs);
}

// Every file the suite ships beside its programs is on the media, under the name the
// programs look for once installed.
TEST(InstallList, CarriesEveryDataFileOfTheSuite) {
  QSet<QString> carried;
  for (const QString& entry : InstallList())
    if (IsFileEntry(entry)) carried.insert(BuildFileName(entry));
  for (const QString& name : QDir(WERKBANK_DATA_DIR).entryList(QDir::Files))
    EXPECT_TRUE(carried.contains(name)) << qPrintable(name);
}

TEST(InstallList, ProgramsAreInstalledExecutable) {
  EXPECT_TRUE(IsProgram("termin.ex_"));
  EXPECT_TRUE(IsProgram("libtermin_window.so_"));
  EXPECT_FALSE(IsProgram("Liesmich.do_"));
  EXPECT_FALSE(IsProgram("visitenkarte.png"));
  EXPECT_TRUE(IsCompressed("glas.wa_"));
  EXPECT_FALSE(IsCompressed("visitenkarte.png"));
}

}  // namespace

#include "setup/title_shadow.h"

namespace {

TEST(TitleShadow, ColoursFallFromWhiteAndAreRotatedTwice) {
  const std::array<long long, 10> expected = {
      0xFFFFFF - 8 * 15, 0xFFFFFF - 9 * 15, 0xFFFFFF,          0xFFFFFF - 15,     0xFFFFFF - 2 * 15,
      0xFFFFFF - 3 * 15, 0xFFFFFF - 4 * 15, 0xFFFFFF - 5 * 15, 0xFFFFFF - 6 * 15, 0xFFFFFF - 7 * 15};
  EXPECT_EQ(werkbank::setup::TitleShadowColours(), expected);
}

}  // namespace
