#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace werkbank::testing {

// What the QR code in a picture holds, as the bytes a phone's reader takes from it (zbarimg
// of zbar-tools): empty when no code is found.
inline QByteArray ReadQrCode(const QImage& picture) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("code.png"));
  if (!picture.save(file)) return {};
  QProcess process;
  process.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"),
                                            QStringLiteral("-Sqrcode.enable"), file});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput();  // in binary mode the bytes of the code, nothing added
}

}  // namespace werkbank::testing
