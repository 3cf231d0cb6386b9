#include "platform/media/cd_disc.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include "platform/core/regular_file.h"
#include "platform/media/lazy_cdio.h"

namespace werkbank::platform {
namespace {

void IgnoreCdioMessage(cdio_log_level_t, const char*) {}

// A cue sheet is a few lines; more than this is not one.
constexpr qint64 kMaxCueBytes = 64 * 1024;

// libcdio would open the files a cue sheet names as they stand: a pipe among them would
// hold the program up, a device would never end. Every one must be a file.
MediaError CheckCueSheet(const QString& cue) {
  RegularFile file(cue, FileAccess::Read);
  if (!file.IsOpen()) return file.Error() == kNotARegularFile ? MediaError::NotLoadable : MediaError::Access;
  const std::optional<QByteArray> text = file.ReadAll(kMaxCueBytes + 1);
  if (!text || text->size() > kMaxCueBytes) return MediaError::NotLoadable;
  static const QRegularExpression fileLine(QStringLiteral("^\\s*FILE\\s+(\"([^\"]*)\"|(\\S+))"),
                                           QRegularExpression::MultilineOption);
  const QDir folder = QFileInfo(cue).absoluteDir();
  bool any = false;
  for (const QRegularExpressionMatch& match : fileLine.globalMatch(QString::fromLocal8Bit(*text))) {
    const QString name = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    RegularFile data(folder.absoluteFilePath(name), FileAccess::Read);
    if (!data.IsOpen()) return data.Error() == kNotARegularFile ? MediaError::NotLoadable : MediaError::Access;
    any = true;
  }
  return any ? MediaError::None : MediaError::NotLoadable;
}

}  // namespace

// A read that fails this often is given up; playing goes on after the damaged sector.
constexpr int kReadRetries = 5;

struct CdDisc::Handle {
  CdIo_t* cdio = nullptr;
  bool drive = false;
  // cdio-paranoia's reader: it reads overlapping and compares, so a scratched disc or a
  // drive that jitters still gives the right samples. Made on the first read.
  cdrom_drive_t* reader = nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  int nextSector = -1;  // where the reader stands

  bool StartReader() {
    if (paranoia) return true;
    if (!cdio) return false;
    reader = cdio_cddap_identify_cdio(cdio, CDDA_MESSAGE_FORGETIT, nullptr);
    if (!reader || cdio_cddap_open(reader) != 0) {
      StopReader();
      return false;
    }
    paranoia = cdio_paranoia_init(reader);
    if (!paranoia) {
      StopReader();
      return false;
    }
    cdio_paranoia_modeset(paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    nextSector = -1;
    return true;
  }

  void StopReader() {
    if (paranoia) cdio_paranoia_free(paranoia);
    if (reader) cdio_cddap_close_no_free_cdio(reader);
    paranoia = nullptr;
    reader = nullptr;
  }

  ~Handle() {
    StopReader();
    if (cdio) cdio_destroy(cdio);
  }
};

CdDisc::CdDisc(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
CdDisc::~CdDisc() = default;

std::unique_ptr<CdDisc> CdDisc::Open(const QString& cue, MediaError* error) {
  MediaError ignored;
  MediaError& result = error ? *error : ignored;
  if (!lazy::CdioLoaded()) {
    result = MediaError::NotLoadable;
    return nullptr;
  }
  // libcdio tells the terminal about missing drives and discs; the windows decide what the
  // user is told.
  cdio_log_set_handler(IgnoreCdioMessage);
  auto handle = std::make_unique<Handle>();
  if (cue.isEmpty()) {
    result = MediaError::Access;
    char* device = cdio_get_default_device(nullptr);
    if (!device) return nullptr;
    handle->cdio = cdio_open(device, DRIVER_DEVICE);
    handle->drive = true;
    cdio_free(device);
  } else {
    result = CheckCueSheet(cue);
    if (result != MediaError::None) return nullptr;
    result = MediaError::NotLoadable;
    handle->cdio = cdio_open(QFile::encodeName(cue).constData(), DRIVER_BINCUE);
  }
  if (!handle->cdio) return nullptr;

  const track_t first = cdio_get_first_track_num(handle->cdio);
  const track_t count = cdio_get_num_tracks(handle->cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) return nullptr;
  std::unique_ptr<CdDisc> disc(new CdDisc(std::move(handle)));
  CdIo_t* cdio = disc->handle_->cdio;
  disc->leadOut_ = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  for (track_t t = first; t < first + count; ++t) {
    const lsn_t start = cdio_get_track_lsn(cdio, t);
    const lsn_t next = t + 1 < first + count ? cdio_get_track_lsn(cdio, track_t(t + 1)) : disc->leadOut_;
    if (start == CDIO_INVALID_LSN || next == CDIO_INVALID_LSN || next < start) return nullptr;
    disc->tracks_.push_back(
        {int(t), int(start), int(next - start), cdio_get_track_format(cdio, t) == TRACK_FORMAT_AUDIO});
  }
  result = MediaError::None;
  return disc;
}

QByteArray CdDisc::ReadAudio(int sector, int count) const {
  count = std::min(count, leadOut_ - sector);
  if (!handle_->cdio || sector < 0 || count <= 0) return {};
  QByteArray samples(qsizetype(count) * kBytesPerSector, Qt::Uninitialized);
  if (!handle_->StartReader()) {
    if (cdio_read_audio_sectors(handle_->cdio, samples.data(), lsn_t(sector), uint32_t(count)) != DRIVER_OP_SUCCESS)
      return {};
    return samples;
  }
  if (sector != handle_->nextSector) cdio_paranoia_seek(handle_->paranoia, sector, SEEK_SET);
  handle_->nextSector = -1;
  for (int i = 0; i < count; ++i) {
    const int16_t* read = cdio_paranoia_read_limited(handle_->paranoia, nullptr, kReadRetries);
    if (!read) return {};
    // The reader gives samples in the machine's order; the callers take little-endian.
    qToLittleEndian<qint16>(read, kBytesPerSector / 2, samples.data() + qsizetype(i) * kBytesPerSector);
  }
  handle_->nextSector = sector + count;
  return samples;
}

// A successful eject frees libcdio's handle; the disc reads nothing after it. An image has
// no tray (and libcdio's eject of one frees what it does not own).
bool CdDisc::Eject() {
  handle_->StopReader();
  return handle_->drive && handle_->cdio && cdio_eject_media(&handle_->cdio) == DRIVER_OP_SUCCESS;
}

}  // namespace werkbank::platform
