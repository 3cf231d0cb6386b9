#include "utilities/restore_job.h"

#include <QSet>
#include <cerrno>

namespace werkbank::utilities {

namespace {

constexpr qint64 kManifestLimit = 1 << 22;

QString Damaged() {
  return QStringLiteral("Das Inhaltsverzeichnis %1 der Sicherung ist beschädigt. Es wurde nichts zurückgeschrieben.")
      .arg(QString::fromLatin1(kManifestName));
}

QString Nothing() { return QStringLiteral(" Es wurde nichts zurückgeschrieben."); }

// A name on the medium that is no plain file lying there: a link (never followed, wherever it
// leads), a folder, a pipe or a device.
bool IsNoPlainFile(int error) { return error == ELOOP || error == EISDIR || error == platform::kNotARegularFile; }

BackupFailure NotReadIn(const QString& name, int error) {
  return Refusal(
      FailureKind::Refused,
      QStringLiteral("„%1“ auf dem Laufwerk wird nicht eingelesen: %2").arg(name, platform::FileErrorText(error)) +
          Nothing());
}

// A name from a list on a medium becomes a file of the application directory: it must be a
// plain name of the set's kinds, nothing that leads elsewhere.
bool AcceptableName(const QString& name) {
  return InBackupSet(name) && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QChar(0)) && !name.startsWith(QLatin1Char('.'));
}

}  // namespace

QString RestoreJob::WaitingFolder(const QString& appDirectory) {
  return appDirectory + QStringLiteral("/.sicherung-einlesen");
}

RestoreJob::RestoreJob(platform::FileSystem& files, QString appDirectory, QString root)
    : files_(files),
      appDirectory_(std::move(appDirectory)),
      root_(std::move(root)),
      waiting_(WaitingFolder(appDirectory_)) {}

void RestoreJob::Abandon() {
  if (waitingMade_) files_.RemoveFolder(waiting_);
  waitingMade_ = false;
}

std::optional<BackupFailure> RestoreJob::OpenMedium() {
  if (root_.isEmpty()) return FailureOf(ENOENT);
  QStringList onMedium;
  QStringList others;
  if (const int error = files_.ListFiles(root_, &onMedium, &others); error != 0) return FailureOf(error);
  if (!started_ && files_.SameFolder(root_, appDirectory_))
    return Refusal(FailureKind::Refused, QStringLiteral("Das Laufwerk ist der Programmordner selbst.") + Nothing());
  if (!waitingMade_) {
    // Made fresh: a folder left by a restore that was cut short holds nothing of value, and
    // whatever else took its name (a link to another folder) goes, not what it leads to.
    if (const int error = files_.RemoveFolder(waiting_); error != 0) return FailureOf(error);
    if (const int error = files_.MakeFolder(waiting_); error != 0) return FailureOf(error);
    waitingMade_ = true;
  }
  if (const std::optional<BackupFailure> failure = ReadManifest(onMedium, others)) return failure;
  started_ = true;
  return std::nullopt;
}

std::optional<BackupFailure> RestoreJob::ReadManifest(const QStringList& onMedium, const QStringList& others) {
  // A list that is no plain file (a pipe, a folder, a link) is a damaged list, not a missing one.
  QString listName;
  for (const QStringList* names : {&onMedium, &others})
    for (const QString& name : *names)
      if (name.compare(QString::fromLatin1(kManifestName), Qt::CaseInsensitive) == 0) listName = name;
  const bool hasList = !listName.isEmpty();
  if (!started_ && !hasList) {
    work_ = CollectBackupSet(onMedium);
    return std::nullopt;
  }
  const int wanted = started_ ? manifest_.medium + 1 : 1;
  const QString askFor =
      QStringLiteral("Diese Diskette ist nicht die Diskette %1 der Sicherung.\nLegen Sie bitte die Diskette %1 ein!")
          .arg(wanted);
  if (!hasList) return Refusal(FailureKind::WrongMedium, askFor);

  int error = 0;
  const QByteArray text = files_.ReadFile(root_ + QLatin1Char('/') + listName, kManifestLimit, &error);
  if (IsNoPlainFile(error)) return NotReadIn(listName, error);
  if (error != 0) return FailureOf(error);
  std::optional<Manifest> read = DecodeManifest(text);
  if (!read) return Refusal(FailureKind::Refused, Damaged());
  QSet<QString> seen;
  for (const ManifestEntry& entry : read->files) {
    const QString key = entry.name.toLower();
    if (!AcceptableName(entry.name) || seen.contains(key)) return Refusal(FailureKind::Refused, Damaged());
    seen.insert(key);
  }
  if (read->medium != wanted || (started_ && read->setId != manifest_.setId))
    return Refusal(FailureKind::WrongMedium, askFor);

  listed_ = true;
  manifest_ = std::move(*read);
  work_.clear();
  for (const ManifestEntry& entry : manifest_.files)
    if (entry.medium == manifest_.medium) work_.append(entry.name);
  return std::nullopt;
}

std::optional<BackupFailure> RestoreJob::CopyNext() {
  const QString name = work_.front();
  const ManifestEntry* entry = nullptr;
  for (const ManifestEntry& e : manifest_.files)
    if (listed_ && e.name == name) entry = &e;
  // A list that lies about a size cannot make us read more than one byte past it.
  const qint64 limit = entry != nullptr ? entry->size + 1 : -1;
  const platform::FileDigest copy =
      files_.CopyFile(root_ + QLatin1Char('/') + name, Waiting(name), limit, platform::Links::Refuse);
  if (copy.error != 0) {
    files_.Remove(Waiting(name));
    if (IsNoPlainFile(copy.error)) return NotReadIn(name, copy.error);
    // A file the list names that is not on a medium still in the drive: the set is damaged.
    QStringList onMedium;
    if (entry != nullptr && KindOfError(copy.error) == FailureKind::PathNotFound &&
        files_.ListFiles(root_, &onMedium, nullptr) == 0)
      return Refusal(
          FailureKind::Refused,
          QStringLiteral("Die Datei „%1“ fehlt auf der Diskette %2.").arg(name).arg(manifest_.medium) + Nothing());
    return FailureOf(copy.error);
  }
  if (entry != nullptr && (copy.size != entry->size || copy.sha256 != entry->sha256))
    return Refusal(
        FailureKind::Refused,
        QStringLiteral("Die Datei „%1“ auf der Diskette %2 ist beschädigt.").arg(name).arg(manifest_.medium) +
            Nothing());
  const platform::FileDigest back = files_.HashFile(Waiting(name), copy.size + 1);
  if (back.error != 0) return FailureOf(back.error);
  if (back.size != copy.size || back.sha256 != copy.sha256)
    return Refusal(FailureKind::Refused,
                   QStringLiteral("Die Datei „%1“ ließ sich nicht fehlerfrei einlesen.").arg(name) + Nothing());
  if (!copied_.contains(name)) order_.append(name);
  copied_.insert(name, Copied{copy.size, copy.sha256});
  work_.removeFirst();
  return std::nullopt;
}

std::optional<BackupFailure> RestoreJob::Commit() {
  if (listed_) {
    // The list of the last medium names the whole set; every file of it must be here.
    for (const ManifestEntry& entry : manifest_.files) {
      const auto found = copied_.constFind(entry.name);
      if (entry.medium == 0 || found == copied_.cend() || found->size != entry.size || found->sha256 != entry.sha256)
        return Refusal(
            FailureKind::Refused,
            QStringLiteral("Die Datei „%1“ fehlt in der Sicherung oder ist beschädigt.").arg(entry.name) + Nothing());
    }
  }
  QStringList present;
  QStringList others;
  if (const int error = files_.ListFiles(appDirectory_, &present, &others); error != 0) return FailureOf(error);
  // Every name is free for its file before the first one is replaced: a folder under one of
  // them would otherwise stop the restore halfway.
  for (const QString& name : order_)
    for (const QString& other : others)
      if (other.compare(name, Qt::CaseInsensitive) == 0)
        return Refusal(FailureKind::Refused,
                       QStringLiteral("Im Programmordner steht unter „%1“ keine Datei, sondern ein Ordner, eine Pipe "
                                      "oder eine Verknüpfung ins Leere.")
                               .arg(other) +
                           Nothing());
  for (const QString& name : order_) {
    // A file copied in from Windows may differ in case: it is the one replaced.
    QString target = name;
    for (const QString& existing : present)
      if (existing.compare(name, Qt::CaseInsensitive) == 0) target = existing;
    if (const int error = files_.Rename(Waiting(name), appDirectory_ + QLatin1Char('/') + target); error != 0)
      return FailureOf(error);
  }
  Abandon();
  return std::nullopt;
}

}  // namespace werkbank::utilities
