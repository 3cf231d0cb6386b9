#pragma once

#include <QString>
#include <functional>

#include "platform/core/file_system.h"

namespace werkbank::testing {

// A drive for the backup: behind the drive's folder the test puts one disk (a folder of its
// own) after another, each with room for a number of bytes. A copy that does not fit leaves
// the part that fitted and reports a full medium, as a real disk does. Everything outside
// the drive's folder is the real file system.
class FakeDrive final : public platform::FileSystem {
 public:
  explicit FakeDrive(QString root) : root_(std::move(root)) {}

  const QString& Root() const { return root_; }
  // A disk in the drive; capacity -1 is unlimited.
  void Insert(const QString& disk, qint64 capacity = -1);
  void Eject() { disk_.clear(); }
  // The drive answers with this error number to everything (0: it answers normally).
  void FailWith(int error) { failure_ = error; }
  // Every copy onto the disk comes out with one byte changed, as on a failing medium.
  void CorruptWrites(bool corrupt) { corrupt_ = corrupt; }
  // Called before each file is copied, to look at the window meanwhile.
  void OnCopy(std::function<void()> seen) { onCopy_ = std::move(seen); }

  int ListFiles(const QString& folder, QStringList* names, QStringList* others) override;
  platform::FileDigest CopyFile(const QString& from, const QString& to, qint64 limit, platform::Links links) override;
  platform::FileDigest HashFile(const QString& path, qint64 limit) override;
  QByteArray ReadFile(const QString& path, qint64 limit, int* error) override;
  int WriteFile(const QString& path, const QByteArray& content) override;
  int Rename(const QString& from, const QString& to) override;
  int Remove(const QString& path) override;
  int MakeFolder(const QString& path) override;
  int RemoveFolder(const QString& path) override;
  bool SameFolder(const QString& a, const QString& b) override;

 private:
  bool OnDrive(const QString& path) const;
  QString Map(const QString& path) const;
  // After a write onto the disk (a mapped path): cuts the file to what fits; ENOSPC when
  // it did not fit.
  int Fit(const QString& mapped);

  QString root_;
  QString disk_;
  qint64 capacity_ = -1;
  int failure_ = 0;
  bool corrupt_ = false;
  std::function<void()> onCopy_;
  platform::LocalFileSystem local_;
};

}  // namespace werkbank::testing
