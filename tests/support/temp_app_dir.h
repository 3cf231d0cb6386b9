#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace werkbank::testing {

// An empty application directory for one test; the real one comes back afterwards.
class TempAppDir {
 public:
  TempAppDir();
  ~TempAppDir();
  TempAppDir(const TempAppDir&) = delete;
  TempAppDir& operator=(const TempAppDir&) = delete;

  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const;
  QByteArray Read(const QString& name) const;
  bool Exists(const QString& name) const;
  QStringList Entries() const;

 private:
  QTemporaryDir dir_;
};

}  // namespace werkbank::testing
