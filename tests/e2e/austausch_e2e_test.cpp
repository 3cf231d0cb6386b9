// werkbank-export and werkbank-import as installed: two programs from one, told apart by
// their names, each finding the card file beside itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "addressbook/card_file_fixture.h"
#include "support/not_a_file.h"

namespace {

using werkbank::testing::NameCard;

// A folder with the two programs and, when given, a card file.
class ExchangeFolder {
 public:
  // Each folder gets its own copies of the programs, so two folders act as two installations. A
  // null byte array, the default, means no card file at all; an empty but non-null one creates a
  // file of zero bytes.
  explicit ExchangeFolder(const QByteArray& cards = {}) {
    for (const QString& program : {QStringLiteral(EXPORT_BIN), QStringLiteral(IMPORT_BIN)}) {
      const QString target = dir_.filePath(QFileInfo(program).fileName());
      QFile::copy(program, target);
      // The copies have to be executable for Run to start them.
      QFile::setPermissions(target, QFile::permissions(program));
    }
    if (!cards.isNull()) {
      QFile file(dir_.filePath("ADRESSEN.DAT"));
      if (file.open(QIODevice::WriteOnly)) file.write(cards);
    }
  }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  // A missing or unreadable file gives an empty array, the same as an empty file.
  QByteArray Cards() const {
    QFile file(dir_.filePath("ADRESSEN.DAT"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  struct Result {
    int code = -1;
    QString out;
    QString err;
  };
  // The arguments go to the program as a list, without a shell, so paths need no quoting. Output
  // is read as UTF-8.
  Result Run(const char* program, const QStringList& arguments) const {
    QProcess process;
    process.start(dir_.filePath(program), arguments);
    // Only a guard against a program that hangs, which must not happen.
    EXPECT_TRUE(process.waitForFinished(60000)) << program;
    // A program still running after the minute is ended here, having already failed the
    // expectation above.
    if (process.state() != QProcess::NotRunning) process.kill();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

 private:
  QTemporaryDir dir_;
};

TEST(AustauschPrograms, CardsMoveFromOneCardFileToAnotherThroughAVCardFile) {
  // The escapes are single Latin-1 bytes, ü, ß and ö, so the test covers the change of encoding to
  // the vCard and back.
  const QByteArray cards = NameCard(1, "M\xFCller") + NameCard(2, "Wei\xDF", "K\xF6ln");
  const ExchangeFolder from(cards);
  // Starts without a card file, so the import has to create it.
  const ExchangeFolder to;
  const QString vcf = from.FilePath("adressen.vcf");
  const auto exported = from.Run("werkbank-export", {"--vcard", vcf, "--version", "4.0"});
  ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
  EXPECT_EQ(exported.out, "2 Adressen nach " + vcf + " geschrieben.\n");

  const auto imported = to.Run("werkbank-import", {vcf});
  ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
  EXPECT_EQ(imported.out, "2 Adressen übernommen.\n");
  EXPECT_EQ(to.Cards(), cards);
}

TEST(AustauschPrograms, InputThatIsNoFileEndsAtOnceAndTouchesNothing) {
  const QByteArray cards = NameCard(1, "Da");
  const ExchangeFolder folder(cards);
  for (const werkbank::testing::NotAFile kind : werkbank::testing::kNotAFiles) {
    SCOPED_TRACE(werkbank::testing::Describe(kind));
    const QString input = folder.FilePath("eingabe.vcf");
    QFile::remove(input);
    ASSERT_TRUE(werkbank::testing::MakeNotAFile(kind, input));
    const auto result = folder.Run("werkbank-import", {input});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(werkbank::testing::kNotAFileText))) << result.err.toStdString();
    // Checked in every round, so a change shows up under the kind that caused it, named by the
    // trace.
    EXPECT_EQ(folder.Cards(), cards);
  }
}

}  // namespace

namespace {

TEST(AustauschPrograms, ACalendarThatCannotBeWrittenTakesNothingAndEndsWithExitCode1) {
  const ExchangeFolder folder;
  const QString calendar = folder.FilePath("Kalender.INI");
  // Kept to compare byte for byte after the failed import, line endings included.
  const QByteArray before = "[Start]\r\nStart1=1\r\n";
  {
    // The block closes the file, which writes it out, before the permissions change and the
    // program runs.
    QFile file(calendar);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
  }
  QFile::setPermissions(calendar, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QString ics = folder.FilePath("k.ics");
  {
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One complete all-day event, so the refusal comes from the calendar and not from the input.
    file.write(
        "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:1\nDTSTART;VALUE=DATE:20991231\nSUMMARY:Silvester\n"
        "END:VEVENT\nEND:VCALENDAR\n");
  }
  const auto result = folder.Run("werkbank-import", {ics});
  EXPECT_EQ(result.code, 1);
  // No success line may appear, not even a count of zero.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "werkbank-import: Der Kalender " + calendar +
                            " kann nicht geschrieben werden: Die Datei oder ihr Ordner ist schreibgeschützt.\n"
                            "Es wurde kein Termin übernommen.\n");
  QFile file(calendar);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

}  // namespace
