/*
 * Supplies the setup tests with file content: repeatable noise, packed bytes made by running
 * mscompress in a temporary folder, and helpers that write or read a whole file.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace werkbank::testing {

// The bytes compressed as the distribution media hold them, by the tool that makes them.
inline QByteArray Compressed(const QByteArray& plain) {
  QTemporaryDir work;
  const QString path = work.filePath(QStringLiteral("datei"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(plain) != plain.size()) return {};
  // Closing writes out what QFile still buffers; mscompress opens the same path next and could
  // otherwise see a short file.
  file.close();
  QProcess tool;
  tool.start(QStringLiteral("mscompress"), {path});
  if (!tool.waitForFinished() || tool.exitCode() != 0) {
    ADD_FAILURE() << "mscompress failed: " << tool.readAllStandardError().constData();
    return {};
  }
  QFile compressed(path + u'_');
  return compressed.open(QIODevice::ReadOnly) ? compressed.readAll() : QByteArray();
}

// Bytes that do not repeat, the same in every run.
inline QByteArray NoiseBytes(qsizetype size, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& c : bytes) c = static_cast<char>(random.bounded(256));
  return bytes;
}

// A failed ASSERT leaves only this helper, so the calling test carries on with the failure
// recorded.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
  ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // The marker keeps a file that cannot be opened apart from one that is empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace werkbank::testing
