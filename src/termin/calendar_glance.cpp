#include "termin/calendar_glance.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/base/german_months.h"
#include "platform/base/win1252_bytes.h"
#include "settings/ini_index.h"

namespace werkbank::termin {
namespace {

namespace rules = calendar::rules;

// The settings store neither reads nor replaces a settings file above this size.
constexpr off_t kMaxSettingsFileSize = 16 * 1024 * 1024;
constexpr char kCalendarFileName[] = "Kalender.INI";

// The months' section names as Windows-1252 bytes: all their letters lie in Latin-1.
std::string Win1252Name(std::u16string_view name) {
  std::string bytes;
  for (const char16_t ch : name) bytes += static_cast<char>(ch);
  return bytes;
}

// A record's first columns as the store would hand them to the rules; they are all the
// rules read.
std::u16string RecordHead(std::string_view value) {
  std::u16string head;
  for (std::size_t i = 0; i < value.size() && i < 20; ++i)
    head += platform::Win1252Char(static_cast<unsigned char>(value[i]));
  return head;
}

class CalendarLook {
 public:
  explicit CalendarLook(std::string_view content) : index_(content) {
    for (int month = 1; month <= 12; ++month) months_[month - 1] = Win1252Name(platform::kGermanMonths[month - 1]);
  }

  bool Utf8() const { return index_.Encoding() == settings::IniEncoding::Utf8; }

  std::string_view Read(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    const auto place = index_.Find(section, key);
    return place.keyFound ? index_.Value(place) : defaultValue;
  }

  std::optional<rules::RecordColumns> Record(int month, int day) const {
    const std::string key = std::to_string(day);
    const auto place = index_.Find(months_[month - 1], key);
    if (!place.keyFound) return std::nullopt;
    return rules::ParseRecordColumns(RecordHead(index_.Value(place)));
  }

 private:
  settings::IniByteIndex index_;
  std::string months_[12];
};

}  // namespace

CalendarWork LookAtCalendarContent(std::string_view content, const rules::Date& today) {
  const CalendarLook calendar(content);
  // Names in a UTF-8 file compare as Unicode text, which only the store does.
  if (calendar.Utf8()) return CalendarWork::Some;
  if (calendar.Read("Start", "Start1", "1") != "1") return CalendarWork::SwitchedOff;
  if (calendar.Read("Start", "Feiertage", "0") == "1") return CalendarWork::Some;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= rules::kAgeingBounds[month - 1]; ++day) {
      const auto entry = calendar.Record(month, day);
      if (entry && rules::IsPast(*entry, today)) return CalendarWork::Some;
    }
  }
  for (int n = 0; n < rules::kScanMonths; ++n) {
    const auto [month, year] = rules::ScanMonthOf(today, n);
    for (int day = 1; day <= rules::kScanDays; ++day) {
      const auto entry = calendar.Record(month, day);
      if (entry && rules::DueDate(*entry, year, today)) return CalendarWork::Some;
    }
  }
  return CalendarWork::None;
}

CalendarFile ReadCalendarFile(const std::string& appDirectory) {
  const std::string path = appDirectory + '/' + kCalendarFileName;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) return {};
    // The store also finds the file under a name that differs in case; leave that to it.
    DIR* folder = ::opendir(appDirectory.c_str());
    if (!folder) return {};
    bool variant = false;
    while (const dirent* entry = ::readdir(folder))
      if (::strcasecmp(entry->d_name, kCalendarFileName) == 0) variant = true;
    ::closedir(folder);
    return {!variant, {}};
  }
  CalendarFile file;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxSettingsFileSize) {
    file.content.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    ssize_t n = 0;
    while (got < file.content.size() &&
           ((n = ::read(fd, file.content.data() + got, file.content.size() - got)) > 0 || (n < 0 && errno == EINTR)))
      if (n > 0) got += static_cast<std::size_t>(n);
    // A file that changed its size while being read is left to the store.
    file.readable = n >= 0 && got == static_cast<std::size_t>(info.st_size);
    file.content.resize(got);
  }
  ::close(fd);
  return file;
}

rules::Date LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return rules::Date{std::chrono::year{local.tm_year + 1900},
                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace werkbank::termin
