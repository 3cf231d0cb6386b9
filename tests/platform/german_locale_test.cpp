// A program of the suite as it starts: German from the start, Qt's own dialogs included.
#include "platform/core/german_locale.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/dialogs.h"
#include "support/widget_driver.h"

using namespace werkbank::platform;

// The open dialog in its detailed view, on a folder with a file of 15 December: its dates,
// headings and buttons are German, and its columns show their contents whole.
TEST(GermanLocale, QtsFileDialogShowsGermanDatesAndTextsInColumnsThatFit) {
  QTemporaryDir folder;
  QFile file(folder.filePath("Rechnung mit einem recht langen Namen.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();
  const utimbuf december{1797328800, 1797328800};  // 15.12.2026 11:00 in Berlin
  ASSERT_EQ(::utime(QFile::encodeName(file.fileName()).constData(), &december), 0);

  QString date, heading, cancel;
  bool fits = false;
  werkbank::testing::WhenWindowShows(
      [](QWidget& window) { return qobject_cast<QFileDialog*>(&window) != nullptr; },
      [&](QWidget& window) {
        auto& dialog = *qobject_cast<QFileDialog*>(&window);
        dialog.setViewMode(QFileDialog::Detail);
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* view = dialog.findChild<QTreeView*>();
        ASSERT_TRUE(model && view);
        QModelIndex row;
        const auto fitting = [&] {
          row = model->index(file.fileName());
          if (!row.isValid()) return false;
          for (int column = 0; column < 4; ++column) {
            const QString text = model->index(row.row(), column, row.parent()).data().toString();
            if (view->header()->sectionSize(column) < view->fontMetrics().horizontalAdvance(text)) return false;
          }
          return true;
        };
        // The folder is read on a thread of its own; a guard against a hang, not a time limit.
        fits = QTest::qWaitFor(fitting, 60000);
        date = model->index(row.row(), 3, row.parent()).data().toString();
        heading = model->headerData(3, Qt::Horizontal).toString();
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
          if (button->isVisible() && button->text().contains("bbrechen")) cancel = button->text();
        if (const char* grab = std::getenv("WERKBANK_GRAB")) dialog.grab().save(QString::fromLocal8Bit(grab));
        dialog.reject();
      },
      "QFileDialog");
  QtDialogService().ChooseFile({"Öffnen", folder.filePath("x"), "Alle Dateien|*", 1, false});
  EXPECT_TRUE(date.startsWith("15.12.26")) << qPrintable(date);
  EXPECT_EQ(heading, "Änderungsdatum");
  EXPECT_EQ(cancel, "Abbrechen");
  EXPECT_TRUE(fits);
  EXPECT_EQ(QLocale().toString(1234.5), "1.234,5");
  EXPECT_EQ(std::atof("2.5"), 2.5) << "the C library keeps its point";
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtimeDir;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
  // As a desktop in another language starts the program.
  qputenv("LANG", "C.UTF-8");
  qputenv("TZ", "Europe/Berlin");
  ::testing::InitGoogleTest(&argc, argv);
  SpeakGermanFromTheStart();
  QApplication app(argc, argv);
  SpeakGerman(app);
  return RUN_ALL_TESTS();
}
