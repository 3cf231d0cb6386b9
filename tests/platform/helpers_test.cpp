/*
 * Covers the small platform helpers one by one: text padding, file lookup, colour numbers, twips,
 * the application folder, the clock, the mouse pointer and libraries loaded on demand. The
 * application folder, the fixed time and the pointer are state of the whole process, so the tests
 * that change them set them back before they end.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/core/app_directory.h"
#include "platform/core/clock.h"
#include "platform/core/file_exists.h"
#include "platform/core/lazy_library.h"
#include "platform/core/pad_to_width.h"
#include "platform/ui/colour.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"

using namespace werkbank::platform;

TEST(PadToWidth, CutsOrPadsToTheWidth) {
  struct Case {
    QString text;
    int width;
    QString expected;
  };
  // The width counts characters, not UTF-8 bytes: "Müller" fills six places. Zero and negative
  // widths give an empty text.
  const Case cases[] = {
      {"Müller", 10, "Müller    "},
      {"Müller", 3, "Mül"},
      {"Müller", 6, "Müller"},
      {"", 3, "   "},
      {"abc", 0, ""},
      {"abc", -2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PadToWidth(c.text, c.width), c.expected) << c.text.toStdString() << c.width;
}

TEST(FileExists, FindsFilesOnlyAndForgivesDoubledSeparators) {
  QTemporaryDir dir;
  // The temporary QFile closes at the end of the statement and leaves an empty file behind; being
  // there is enough for FileExists.
  QFile(dir.filePath("a.txt")).open(QIODevice::WriteOnly);
  QDir(dir.path()).mkdir("sub");
  const QString base = dir.path();
  EXPECT_TRUE(FileExists(base + "/a.txt"));
  EXPECT_TRUE(FileExists(base + "//a.txt"));
  EXPECT_FALSE(FileExists(base + "/b.txt"));
  EXPECT_FALSE(FileExists(base + "/sub"));
  EXPECT_FALSE(FileExists(base + "/a.txt/x"));
  EXPECT_FALSE(FileExists(""));
}

TEST(FindFileIgnoringCase, PrefersTheExactNameThenAnyCase) {
  QTemporaryDir dir;
  // Two of the names differ just in case, so the test needs a file system that tells them apart.
  for (const char* name : {"adressen.dat", "Werkbank.INI", "WERKBANK.INI"})
    QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
  QDir(dir.path()).mkdir("kalender.ini");
  const std::pair<const char*, const char*> cases[] = {
      {"ADRESSEN.DAT", "adressen.dat"},  // a copy from Windows in other letters
      {"adressen.dat", "adressen.dat"},
      {"WERKBANK.INI", "WERKBANK.INI"},  // the exact name wins
      {"Werkbank.INI", "Werkbank.INI"},
      {"Kalender.INI", "Kalender.INI"},  // a folder is no file: where it would be created
      {"Fehlt.INI", "Fehlt.INI"},
  };
  // With no match the wanted name comes back unchanged inside the folder, so the caller gets a
  // path it can create.
  for (const auto& [wanted, found] : cases)
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), wanted), dir.filePath(found)) << wanted;
}

TEST(Colour, NumbersKeepRedInTheLowestByte) {
  // 12640511 is 0xC0E0FF: the lowest byte 0xFF is red, then 0xE0 green and 0xC0 blue. Pure blue is
  // therefore 0xFF0000.
  const QColor launcher = ColourFromNumber(12640511);
  EXPECT_EQ(launcher, QColor(0xFF, 0xE0, 0xC0));
  EXPECT_EQ(NumberFromColour(launcher), 12640511);
  EXPECT_EQ(NumberFromColour(Qt::blue), 0xFF0000);
  EXPECT_EQ(ColourFromText(" 255 "), QColor(Qt::red));
  EXPECT_FALSE(ColourFromText("rot").has_value());
  EXPECT_FALSE(ColourFromText("-1").has_value());
  // 16777216 is 0x1000000, one more than three bytes hold; it is refused, not cut down to black.
  EXPECT_FALSE(ColourFromText("16777216").has_value());
}

TEST(Twips, ConvertAtTheGivenResolution) {
  // An inch has 1440 twips, so at 96 dots per inch a pixel is 15 twips. 567 twips make 37.8 pixels
  // and round to 38.
  EXPECT_EQ(TwipsToPixels(1440, 96), 96);
  EXPECT_EQ(TwipsToPixels(15, 96), 1);
  EXPECT_EQ(TwipsToPixels(567, 96), 38);
  EXPECT_EQ(TwipsToPixels(1440, 192), 192);
  EXPECT_EQ(PixelsToTwips(96, 96), 1440);
  EXPECT_EQ(PixelsToTwips(1, 120), 12);
  // A resolution of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(PixelsToTwips(10, 0), 0);
  EXPECT_EQ(ScreenToTwipsX(TwipsToScreenX(2880)), 2880);
}

TEST(AppDirectory, IsTheProgramsFolderUnlessSet) {
  EXPECT_EQ(AppDirectory(), QCoreApplication::applicationDirPath());
  SetAppDirectory("/tmp/werkbank-test/");
  EXPECT_EQ(AppDirectory(), "/tmp/werkbank-test");
  EXPECT_EQ(AppFilePath("Kalender.INI"), "/tmp/werkbank-test/Kalender.INI");
  // The root keeps its slash, yet joining a name must not give "//message.wav".
  SetAppDirectory("/");
  EXPECT_EQ(AppFilePath("message.wav"), "/message.wav");
  // An empty value returns to the program's own folder; without this, later tests would see "/".
  SetAppDirectory({});
  EXPECT_EQ(AppDirectory(), QCoreApplication::applicationDirPath());
}

TEST(Clock, CanBeFixedForATest) {
  SetFixedNow(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
  EXPECT_EQ(Today(), QDate(2026, 12, 20));
  SetFixedNow({});
  EXPECT_LE(qAbs(Now().secsTo(QDateTime::currentDateTime())), 1);
}

TEST(MousePointer, HourglassDoesNotNest) {
  // Qt keeps override cursors on a stack. Set twice here, the hourglass must still go away with a
  // single Normal, so the second call may not push another.
  SetMousePointer(MousePointer::Hourglass);
  SetMousePointer(MousePointer::Hourglass);
  EXPECT_EQ(CurrentMousePointer(), MousePointer::Hourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Another pointer takes the place of the one shown; Normal still ends both.
  SetMousePointer(MousePointer::UpArrow);
  EXPECT_EQ(CurrentMousePointer(), MousePointer::UpArrow);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::UpArrowCursor);
  SetMousePointer(MousePointer::Normal);
  EXPECT_EQ(CurrentMousePointer(), MousePointer::Normal);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A library opened on first use: found by its soname, its functions callable; a missing
// one is refused with the loader's reason instead of ending the program.
TEST(LazyLibrary, OpensByItsSonameOrSaysWhyNot) {
  LazyLibrary present("libz.so.1");
  ASSERT_TRUE(present.Open()) << present.Error().toStdString();
  using Version = const char* (*)();
  // Function hands out an untyped address, so the cast has to match zlib's real signature, which
  // takes nothing and returns a C string.
  const auto zlibVersion = reinterpret_cast<Version>(present.Function("zlibVersion"));
  EXPECT_STRNE(zlibVersion(), "");

  LazyLibrary missing("libwerkbank-nirgends.so.7");
  EXPECT_FALSE(missing.Open());
  EXPECT_FALSE(missing.Open());  // asked again, still no
  EXPECT_TRUE(missing.Error().contains("libwerkbank-nirgends.so.7")) << missing.Error().toStdString();
}
