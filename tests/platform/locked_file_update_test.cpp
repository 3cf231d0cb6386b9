/*
 * Tests UpdateFileLocked, which hands the current content of a file to a callback and stores what
 * the callback returns. The tests look at the result and at what surrounds it: permissions,
 * modification time and stray files in the folder. A false return means the file was left as it
 * was.
 */
#include "platform/core/locked_file_update.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace werkbank::platform;

namespace {

// 1 MiB, far above any content used here, so the limit plays no part in these tests.
constexpr qint64 kLimit = 1 << 20;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A visible marker instead of an empty array, so that a failed read cannot pass for an empty
  // file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(UpdateFileLocked, CreatesReplacesAndLeavesNothingBehind) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Werkbank.INI");
  // The file does not exist yet: the callback is given empty content and the file is created. The
  // second call sees "eins" and appends to it.
  EXPECT_TRUE(UpdateFileLocked(path, kLimit, [](const QByteArray& current) { return current + "eins"; }));
  EXPECT_TRUE(UpdateFileLocked(path, kLimit, [](const QByteArray& current) { return current + "zwei"; }));
  EXPECT_EQ(ReadAll(path), "einszwei");
  // With hidden files included, a leftover lock or temporary file would show up beside the one
  // expected.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Werkbank.INI"});
}

TEST(UpdateFileLocked, KeepsThePermissionsOfTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  WriteAll(path, "alt");
  // Mode 0640, or 0x6040 in Qt's flags. The mask 0x7077 below drops the 0x0700 digit, where Qt
  // reports the rights of the current user.
  const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  QFile::setPermissions(path, permissions);
  EXPECT_TRUE(UpdateFileLocked(path, kLimit, [](const QByteArray&) { return QByteArray("neu"); }));
  // Qt adds bits for the current user; the file's own mode is what must survive.
  EXPECT_EQ(QFileInfo(path).permissions() & 0x7077, permissions);
}

TEST(UpdateFileLocked, AnUnchangedContentIsNotRewritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  WriteAll(path, "gleich");
  // An hour back, so that a rewrite would show clearly in the modification time.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(before, QFileDevice::FileModificationTime));
  f.close();
  // Returning the content unchanged still counts as success, although nothing is written.
  EXPECT_TRUE(UpdateFileLocked(path, kLimit, [](const QByteArray& current) { return current; }));
  EXPECT_EQ(QFileInfo(path).lastModified(), before);
}

TEST(UpdateFileLocked, AReadOnlyFileStaysAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  WriteAll(path, "schreibgeschützt");
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  EXPECT_TRUE(IsReadOnlyFile(path));
  // The folder itself is writable, so the refusal comes from the mode of the file; the lock must
  // be gone afterwards as well.
  EXPECT_FALSE(UpdateFileLocked(path, kLimit, [](const QByteArray&) { return QByteArray("neu"); }));
  EXPECT_EQ(ReadAll(path), "schreibgeschützt");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kalender.INI"});
}

TEST(UpdateFileLocked, AMissingFolderIsNotCreated) {
  QTemporaryDir dir;
  const QString path = dir.filePath("fehlt/Kalender.INI");
  EXPECT_FALSE(UpdateFileLocked(path, kLimit, [](const QByteArray&) { return QByteArray("neu"); }));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("fehlt")));
}

TEST(UpdateFileLocked, TakesOverTheLockOfAWriterThatIsGone) {
  // The lock file names a process id, a program and this machine. The host has to be our own,
  // because whether a process still runs can be checked locally only.
  QTemporaryDir dir;
  const QString path = dir.filePath("Kalender.INI");
  // A lock left by a process that no longer runs must not block writes for ever.
  WriteAll(path + ".lock", "999999\nwerkbank\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  EXPECT_TRUE(UpdateFileLocked(path, kLimit, [](const QByteArray&) { return QByteArray("neu"); }));
  EXPECT_EQ(ReadAll(path), "neu");
}
