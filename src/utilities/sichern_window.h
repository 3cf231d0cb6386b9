#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/file_system.h"
#include "utilities/backup_set.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace werkbank::utilities {

// The backup window `Sichern`: copies the application's data files onto the drive typed in
// and back from it.
class Sichern : public QDialog {
  Q_OBJECT
 public:
  // `files` stands in for the computer's file system in tests; the window does not own it.
  explicit Sichern(QWidget* parent = nullptr, platform::FileSystem* files = nullptr);
  ~Sichern() override;

  void BackUp();   // the click of `Command3d1`
  void Restore();  // the click of `Command3d3`

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  enum class Direction { Backup, Restore };
  using Step = std::function<std::optional<BackupFailure>()>;

  void DriveTyped();
  QString DriveRoot() const;
  void SetBusy(bool busy);
  // Runs the step until it succeeds, the user gives up or the failure ends the run; a
  // full medium in a backup goes on with `nextMedium` first. False when the run ends.
  bool Attempt(Direction direction, const Step& step, const Step& nextMedium = {});
  // Tells the user; true when the user asks to try again.
  bool Report(Direction direction, const BackupFailure& failure);
  // Copies the work list, one name after another, with the bar from the left edge.
  bool CopyLoop(Direction direction, const std::function<QStringList()>& workList, const Step& copyNext,
                const Step& nextMedium = {});
  void ShowWorkList(const QStringList& names);
  void ShowProgress(int done);
  // Empties the activity labels; a run that finished closes the window.
  void End(bool finished);

  std::unique_ptr<platform::FileSystem> ownFiles_;
  platform::FileSystem* files_;
  QLineEdit* text6_ = nullptr;
  QPushButton* backup_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* activity_ = nullptr;
  QLabel* current_ = nullptr;
  QFrame* picture3_ = nullptr;
  QFrame* bar_ = nullptr;
  QListWidget* datei1_ = nullptr;
  QListWidget* workList_ = nullptr;
  int scale_ = 1;
  bool busy_ = false;
};

// Opens the backup window modally over the parent; returns when it has closed.
void ShowSichern(QWidget* parent);

}  // namespace werkbank::utilities
