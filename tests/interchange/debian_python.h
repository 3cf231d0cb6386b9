#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace werkbank::testing {

// The lines a Python script prints for the input it is given: how a test asks an
// independent parser what it reads from a file of ours.
inline QStringList RunDebianPython(const char* script, const QByteArray& input) {
  QProcess python;
  // Debian's interpreter, which has the packages; another python3 may come first on the path.
  python.start("/usr/bin/python3", {"-c", script});
  python.write(input);
  python.closeWriteChannel();
  EXPECT_TRUE(python.waitForFinished(60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace werkbank::testing
