#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/core/regular_file.h"

namespace werkbank::platform {

// What copying or reading a file gave: the error number (0 when it went well), the bytes
// read and their SHA-256.
struct FileDigest {
  int error = 0;
  qint64 size = 0;
  QByteArray sha256;
};

// The files of a folder as the backup works with them: whole-file operations that report
// error numbers, so that a test can put a medium in its place that fills up or goes away.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The names of the regular files directly in the folder (after following links) in
  // `names`; the names of everything else there (sub-folders, pipes, devices, links that lead
  // to none of those files) in `others`, unless it is null. The error number, 0 when the
  // folder was read.
  virtual int ListFiles(const QString& folder, QStringList* names, QStringList* others) = 0;
  // Copies a regular file to `to` (a new file in place of whatever had that name) and
  // makes sure the copy is on the medium before it returns. Reads at most `limit` bytes of
  // the source (-1: all of it); the digest is that of what was read. A source that is a link
  // is followed, or refused with ELOOP.
  virtual FileDigest CopyFile(const QString& from, const QString& to, qint64 limit, Links links) = 0;
  // Reads a file back from its medium (not from what the system still has in memory), at
  // most `limit` bytes.
  virtual FileDigest HashFile(const QString& path, qint64 limit) = 0;
  // A small file whole, at most `limit` bytes; the error number in `error` (ELOOP for a link:
  // the backup's own lists are read only where they lie).
  virtual QByteArray ReadFile(const QString& path, qint64 limit, int* error) = 0;
  // Writes a small file whole and onto the medium, in place of the old one: the name never
  // holds half of the content, and a failed write leaves the old file unless it had to make
  // room on a full medium.
  virtual int WriteFile(const QString& path, const QByteArray& content) = 0;
  // Renames a file, replacing a file of the new name in one step.
  virtual int Rename(const QString& from, const QString& to) = 0;
  // Removes a file; a file that is not there is no error.
  virtual int Remove(const QString& path) = 0;
  virtual int MakeFolder(const QString& path) = 0;
  // Removes whatever stands under the name: a folder with everything in it, a file, or a link
  // (never what it leads to). Nothing there is no error.
  virtual int RemoveFolder(const QString& path) = 0;
  // True when both names lead to the same folder.
  virtual bool SameFolder(const QString& a, const QString& b) = 0;
};

// The computer's own file system.
class LocalFileSystem final : public FileSystem {
 public:
  int ListFiles(const QString& folder, QStringList* names, QStringList* others) override;
  FileDigest CopyFile(const QString& from, const QString& to, qint64 limit, Links links) override;
  FileDigest HashFile(const QString& path, qint64 limit) override;
  QByteArray ReadFile(const QString& path, qint64 limit, int* error) override;
  int WriteFile(const QString& path, const QByteArray& content) override;
  int Rename(const QString& from, const QString& to) override;
  int Remove(const QString& path) override;
  int MakeFolder(const QString& path) override;
  int RemoveFolder(const QString& path) override;
  bool SameFolder(const QString& a, const QString& b) override;
};

}  // namespace werkbank::platform
