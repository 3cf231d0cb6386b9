// Every stored format against frozen sample files in tests/data: each file is read with the
// suite's reader and written back with its writer, and the bytes must be those of the
// expected file. A change of a format shows as a failing test naming the file, and the bytes
// written are kept under the build folder for a diff (copied over the golden file when the
// change is meant).

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <utility>

#include "addressbook/address_card.h"
#include "addressbook/card_store.h"
#include "calendar/calendar_store.h"
#include "labels/label_store.h"
#include "platform/core/win1252.h"
#include "platform/install/install_file.h"
#include "settings/settings_store.h"
#include "support/temp_app_dir.h"
#include "utilities/backup_manifest.h"
#include "wordproc/text_document_format.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_pictures.h"

using namespace werkbank;
using werkbank::testing::TempAppDir;

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString GoldenPath(const QString& name) { return QStringLiteral(WERKBANK_GOLDEN_DIR "/") + name; }

// The section and key names of an INI file in their order, each once: what a hand-edited
// file holds, as a person reading it would list it.
QList<std::pair<QString, QString>> IniKeys(const QByteArray& content) {
  QList<std::pair<QString, QString>> keys;
  QString section;
  for (QString line : platform::DecodeWin1252(content).split(u'\n')) {
    line = line.trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      section = line.mid(1, line.size() - 2).trimmed();
    } else if (const qsizetype equals = line.indexOf(u'='); equals > 0 && !line.startsWith(u';')) {
      const std::pair<QString, QString> key{section, line.left(equals).trimmed()};
      if (!keys.contains(key)) keys << key;
    }
  }
  return keys;
}

// One way of a format through the suite: the file at `input`, a copy of the golden file
// under its name in the application directory, read and written back; returns the path of
// what was written, or an empty text after a failed expectation.
using WriteBack = std::function<QString(const QString& input, const TempAppDir& app)>;

QString LabelDocument(const QString& input, const TempAppDir&) {
  labels::LabelDocument document;
  document.fileName = input;
  const labels::LoadResult loaded = labels::LoadLabelDocument(document);
  EXPECT_TRUE(loaded.read) << loaded.error;
  document.fileName = input + QStringLiteral(".neu.lbl");
  const labels::SaveResult saved = labels::SaveLabelDocument(document);
  EXPECT_EQ(saved.outcome, labels::SaveOutcome::Saved) << saved.error;
  return document.fileName;
}

QString CardFile(const QString& input, const TempAppDir& app) {
  addressbook::CardStore from(input);
  addressbook::CardStore to(app.FilePath(QStringLiteral("NEU.DAT")));
  if (!from.Open().isEmpty() || !to.Open().isEmpty()) return ADD_FAILURE() << "not opened", QString();
  int count = 0;
  EXPECT_TRUE(from.Count(count).isEmpty());
  for (int record = 1; record <= count; ++record) {
    QByteArray bytes;
    EXPECT_TRUE(from.Read(record, bytes).isEmpty());
    const addressbook::AddressCard card = addressbook::AddressCard::FromRecord(bytes);
    EXPECT_TRUE(to.Write(record, card.ToRecord()).isEmpty()) << record;
  }
  to.Close();
  return to.Path();
}

// Every key set again to the value read, through the settings store.
QString SettingsFile(const QString& input, const TempAppDir&) {
  const QString name = QFileInfo(input).completeBaseName();
  for (const auto& [section, key] : IniKeys(ReadBytes(input)))
    EXPECT_TRUE(WriteSetting(name, section, key, ReadSetting(name, section, key, QString()))) << key.toStdString();
  return input;
}

// Every day that has an entry written again as read, in one change of the calendar, and
// Christmas added to a month the file does not have yet.
QString CalendarFile(const QString& input, const TempAppDir&) {
  calendar::CalendarDays read;
  EXPECT_EQ(calendar::ReadCalendar(read), 0);
  const int error = calendar::UpdateCalendar([&](calendar::CalendarDays& days) {
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day)
        if (const QString entry = read.Read(month, day); !entry.isEmpty()) days.Write(month, day, entry);
    days.Write(12, 24, QStringLiteral("NX24.12.17.12. 70000Heiligabend"));
  });
  EXPECT_EQ(error, 0);
  return input;
}

QString TextDocument(const QString& input, const TempAppDir& app) {
  wordproc::TextDocument document;
  const wordproc::LoadedDocument loaded = wordproc::LoadTextDocument(input, document);
  EXPECT_TRUE(loaded.ok) << loaded.error.toStdString();
  EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join(u' ').toStdString();
  const QString written = app.FilePath(QStringLiteral("neu.") + QFileInfo(input).suffix());
  const std::optional<QString> problem = wordproc::SaveTextDocument(written, document, loaded.page);
  EXPECT_FALSE(problem) << problem.value_or(QString()).toStdString();
  return written;
}

// The list of the backup set in tests/data/backup, and every file of the set as the list
// has it.
QString BackupList(const QString& input, const TempAppDir& app) {
  const QDir set(GoldenPath(QStringLiteral("backup")));
  const std::optional<utilities::Manifest> manifest = utilities::DecodeManifest(ReadBytes(input));
  if (!manifest) return ADD_FAILURE() << "the list does not read", QString();
  EXPECT_TRUE(manifest->complete);
  for (const utilities::ManifestEntry& entry : manifest->files) {
    const QByteArray bytes = ReadBytes(set.filePath(entry.name));
    EXPECT_EQ(bytes.size(), entry.size) << entry.name.toStdString();
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256), entry.sha256) << entry.name.toStdString();
  }
  const QString written = app.FilePath(QString::fromLatin1(utilities::kManifestName));
  EXPECT_TRUE(WriteBytes(written, utilities::EncodeManifest(*manifest)));
  return written;
}

// Compressed media files are only read: what the installer expands them to.
QString MediaFile(const QString& input, const TempAppDir& app) {
  const QString written =
      app.FilePath(QFileInfo(input).completeBaseName() + u'.' + QFileInfo(input).suffix().chopped(1));
  const platform::InstallResult result = platform::InstallFile(input, written, true, false);
  EXPECT_TRUE(result.Ok()) << result.error;
  return written;
}

struct GoldenCase {
  const char* input;     // under tests/data
  const char* expected;  // under tests/data; the input itself where the writer gives back every byte
  WriteBack writeBack;
};

const GoldenCase kCases[] = {
    {"labels/Alle Elemente.lbl", "labels/Alle Elemente.lbl", LabelDocument},
    // A record of a kind unknown here is dropped, a field number typed short is written in
    // five digits.
    {"labels/Von Hand.lbl", "labels/Von Hand.geschrieben.lbl", LabelDocument},
    {"addressbook/ADRESSEN.DAT", "addressbook/ADRESSEN.DAT", CardFile},
    // Blanks after "=" go, the duplicated key and the comment stay.
    {"settings/Werkbank.INI", "settings/Werkbank.geschrieben.INI", SettingsFile},
    {"calendar/Kalender.INI", "calendar/Kalender.geschrieben.INI", CalendarFile},
    {"wordproc/Alles.hed", "wordproc/Alles.hed", TextDocument},
    {"wordproc/briefkop.dru", "wordproc/briefkop.dru", TextDocument},
    {"backup/WERKBANK.SIC", "backup/WERKBANK.SIC", BackupList},
    {"szdd/LIESMICH.TXT_", "szdd/LIESMICH.TXT", MediaFile},
    {"szdd/MUSTER.BIN_", "szdd/MUSTER.BIN", MediaFile},
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.input; }

class GoldenFile : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenFile, ReadAndWrittenBackGivesTheExpectedBytes) {
  const GoldenCase& golden = GetParam();
  const TempAppDir app;
  // The reader gets a copy, so that a writer that wrongly writes to its input cannot
  // change the golden file.
  const QString input = app.FilePath(QFileInfo(QString::fromUtf8(golden.input)).fileName());
  ASSERT_TRUE(QFile::copy(GoldenPath(QString::fromUtf8(golden.input)), input));
  const QString written = golden.writeBack(input, app);
  ASSERT_FALSE(written.isEmpty());
  const QByteArray bytes = ReadBytes(written);
  QFile expectedFile(GoldenPath(QString::fromUtf8(golden.expected)));
  const QByteArray expected = expectedFile.open(QIODevice::ReadOnly) ? expectedFile.readAll() : QByteArray();
  if (expectedFile.isOpen() && bytes == expected) return;
  const QString kept = QStringLiteral(WERKBANK_GOLDEN_ACTUAL_DIR "/") + QString::fromUtf8(golden.expected);
  QDir().mkpath(QFileInfo(kept).absolutePath());
  WriteBytes(kept, bytes);
  ADD_FAILURE() << golden.expected << (expectedFile.isOpen() ? " differs from" : " is missing for")
                << " what was written (" << bytes.size() << " bytes, expected " << expected.size() << "); compare with "
                << kept.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, GoldenFile, ::testing::ValuesIn(kCases), [](const auto& info) {
  QString name = QString::fromUtf8(info.param.input);
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
  return name.toStdString();
});

}  // namespace
