#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace werkbank::testing {

// What poppler's pdftotext finds in a PDF: every word with its box on its page, in points
// (a twentieth of the twips the program prints in), and the size of every page.
struct PdfWord {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  QString text;
};

struct PdfText {
  bool read = false;  // false: pdftotext is missing or could not read the file
  QString error;
  QList<QSizeF> pages;
  QList<PdfWord> words;

  QList<PdfWord> OnPage(int page) const {
    QList<PdfWord> found;
    for (const PdfWord& word : words)
      if (word.page == page) found.append(word);
    return found;
  }
  // The words of a page whose text is exactly this, top to bottom.
  QList<PdfWord> Find(int page, const QString& text) const {
    QList<PdfWord> found;
    for (const PdfWord& word : OnPage(page))
      if (word.text == text) found.append(word);
    return found;
  }
};

// The one word of a page with this text; a failure of the test when there is none or more.
inline PdfWord OnlyWord(const PdfText& text, int page, const QString& word) {
  const QList<PdfWord> found = text.Find(page, word);
  EXPECT_EQ(found.size(), 1) << word.toStdString() << " on page " << page;
  return found.value(0);
}

inline QString Unescaped(QString text) {
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text;
}

inline PdfText ReadPdfText(const QString& path) {
  PdfText result;
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    result.error = QStringLiteral("pdftotext (poppler-utils) failed: ") + process.errorString() +
                   QString::fromUtf8(process.readAllStandardError());
    return result;
  }
  static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
  static const QRegularExpression wordTag(QStringLiteral(
      "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">(.*)</word>"));
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    if (const auto page = pageTag.match(line); page.hasMatch()) {
      result.pages.append(QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()));
    } else if (const auto word = wordTag.match(line); word.hasMatch()) {
      result.words.append({static_cast<int>(result.pages.size()), word.captured(1).toDouble(),
                           word.captured(2).toDouble(), word.captured(3).toDouble(), word.captured(4).toDouble(),
                           Unescaped(word.captured(5))});
    }
  }
  result.read = true;
  return result;
}

// One page of a PDF as poppler renders it, at the given resolution (72: one pixel a point).
inline QImage RenderPdfPage(const QString& path, int page, int dotsPerInch) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  QProcess process;
  process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                                             QString::number(page), QStringLiteral("-l"), QString::number(page),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"), path, prefix});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace werkbank::testing
