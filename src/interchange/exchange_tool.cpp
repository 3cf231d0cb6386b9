/*
 * Carries out two command-line commands: one writes the calendar and the address cards to exchange
 * files, the other takes such a file in. Both entry points parse their arguments first and touch
 * calendar or card file only once these hold. Cards then go through the card store, which is
 * opened, used and closed within one helper, while calendar records are read and written by calls
 * that need no open handle here. Results go to `out`, refusals and failures to `err`, and the
 * returned number is the exit code.
 */
#include "interchange/exchange_tool.h"

#include "addressbook/card_store.h"
#include "calendar/feast_days.h"
#include "interchange/calendar_ics.h"
#include "interchange/card_vcard.h"
#include "interchange/import_file.h"
#include "interchange/installation_id.h"
#include "platform/core/clock.h"
#include "platform/core/file_exists.h"
#include "platform/core/regular_file.h"
#include "settings/settings_store.h"

namespace werkbank::interchange {
namespace {

// Exit codes for calling scripts: 2 means the command line was refused before any import or export
// began, 1 that reading, parsing or writing failed. After a 1, part of the work may already be
// done.
constexpr int kDone = 0;
constexpr int kFileFailed = 1;
constexpr int kBadArguments = 2;
// Calendars are small; anything larger is no calendar of ours to read.
constexpr qint64 kLargestImport = 16 * 1024 * 1024;

// Returns `code` unchanged, so that a caller can report and leave in one statement. The usage text
// is passed only for argument errors; with the default empty string just the message line appears.
int Fail(QTextStream& err, const QString& program, const QString& text, int code, const QString& usage = {}) {
  err << program << ": " << text << '\n';
  if (!usage.isEmpty()) err << usage;
  err.flush();
  return code;
}

// Puts the exported file in place and says what went into it; the exit code.
int WriteExport(const QString& target, const QByteArray& content, const QString& what, QTextStream& out,
                QTextStream& err) {
  // 0 means the file is in place; any other value is the error number that FileErrorText puts into
  // words.
  const int error = platform::ReplaceFile(target, content);
  if (error != 0)
    return Fail(
        err, QStringLiteral("werkbank-export"),
        QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(target, platform::FileErrorText(error)),
        kFileFailed);
  out << QStringLiteral("%1 nach %2 geschrieben.\n").arg(what, target);
  out.flush();
  return kDone;
}

QString Told(const addressbook::CardFileMessages& messages) {
  QStringList texts;
  for (const addressbook::CardFileMessage& message : messages) texts.append(message.text);
  return texts.join(u'\n');
}

// The live cards of the card file as a vCard file; the exit code.
int ExportCards(const QString& target, VCardVersion version, const QString& filter, QTextStream& out,
                QTextStream& err) {
  const QString program = QStringLiteral("werkbank-export");
  addressbook::CardStore store(addressbook::CardStore::DefaultPath());
  // Opening creates a missing card file, which an export must not do.
  if (!platform::FileExists(store.Path()))
    return Fail(err, program, QStringLiteral("Es gibt keine Adressen-Kartei %1.").arg(store.Path()), kFileFailed);
  // A card file in use by the address window opens for reading, which is all an export needs.
  addressbook::CardFileMessages told = store.Open();
  // Messages from opening count only if the store did not open. One that opened with something to
  // say, such as being read-only, goes on, and `told` is overwritten by the read below.
  if (!store.IsOpen()) return Fail(err, program, Told(told), kFileFailed);
  QList<addressbook::AddressCard> cards;
  told = ReadLiveCards(store, filter, cards);
  store.Close();
  // A single message from reading stops the export before the target is touched, so an incomplete
  // set of cards never replaces an earlier good export.
  if (!told.isEmpty()) return Fail(err, program, Told(told), kFileFailed);
  // No matching card is no error: the file is still written and the count reported is 0.
  return WriteExport(target, CardsToVCard(cards, version, InstallationId()),
                     Counted(cards.size(), u"Adresse", u"Adressen"), out, err);
}

// The vCard file is read and parsed in full before the card store is opened, because opening
// creates a missing card file and an unreadable input should not leave one behind.
int ImportCardFile(const QString& path, bool birthdays, QTextStream& out, QTextStream& err) {
  const QString program = QStringLiteral("werkbank-import");
  QString why;
  const std::optional<QByteArray> bytes = ReadVCardFile(path, why);
  if (!bytes) return Fail(err, program, why, kFileFailed);
  const VCardCards read = VCardToCards(*bytes);
  if (!read.readable) return Fail(err, program, CardImportSummary(read, {}), kFileFailed);
  addressbook::CardStore store(addressbook::CardStore::DefaultPath());
  const addressbook::CardFileMessages told = store.Open();
  // A card file that opens for reading only is in use or protected: nothing goes in.
  if (!store.IsOpen() || store.IsReadOnly())
    return Fail(err, program, Told(told) + QStringLiteral("\nEs wurde nichts übernommen."), kFileFailed);
  const CardImport written = ImportCards(store, read.cards, read.uids, InstallationId());
  store.Close();
  // Cards without a place make the whole run count as failed, though others may have gone in. With
  // 5 imported, 2 left over and none unread, 0 + 2 > 0 gives exit code 1, the summary goes to
  // `err`, and the 5 stay in the file. Birthdays are then not filed either.
  if (written.failed || written.leftOver + read.notRead > 0)
    return Fail(err, program, CardImportSummary(read, written), kFileFailed);
  out << CardImportSummary(read, written) << '\n';
  out.flush();
  if (!birthdays) return kDone;
  // The birthdays come from the vCard file, not from the import result, so those of cards already
  // present are filed too. If this step fails, the cards imported above stay and their summary has
  // already been printed; only the exit code and the second message tell of the failure.
  const CalendarImport filed = ImportRecords(BirthdayRecords(read.birthdays, platform::Today()));
  if (filed.error != 0) return Fail(err, program, BirthdaySummary(filed), kFileFailed);
  out << BirthdaySummary(filed) << '\n';
  out.flush();
  return kDone;
}

}  // namespace

int RunExport(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const QString program = QStringLiteral("werkbank-export");
  const QString usage = QStringLiteral(
      "Aufruf: werkbank-export [--ics AUSGABE.ics [--feiertage VON-BIS]]\n"
      "                        [--vcard AUSGABE.vcf [--version 3.0|4.0] [--suche TEXT]]\n");
  // Help is looked for ahead of the loop, which takes every argument as an option followed by a
  // value; a lone --help would end there as an option lacking its value.
  if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
    out << usage;
    out.flush();
    return kDone;
  }
  QString target;
  QString cardsTarget;
  VCardVersion version = VCardVersion::V3;
  QString filter;
  int feastsFrom = 0;
  // 0 to -1 is an empty range of years, which stands for no --feiertage given.
  int feastsTo = -1;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (i + 1 >= arguments.size())
      return Fail(err, program, QStringLiteral("Zu %1 fehlt der Wert.").arg(argument), kBadArguments, usage);
    // The next argument is taken as the value whatever it looks like: in "--ics --vcard x.vcf" the
    // target becomes "--vcard", and x.vcf is then refused for having no value. An option given
    // twice keeps its last value.
    const QString value = arguments[++i];
    if (argument == QLatin1String("--ics")) {
      target = value;
    } else if (argument == QLatin1String("--vcard")) {
      cardsTarget = value;
    } else if (argument == QLatin1String("--suche")) {
      filter = value;
    } else if (argument == QLatin1String("--version")) {
      if (value != QLatin1String("3.0") && value != QLatin1String("4.0"))
        return Fail(err, program, QStringLiteral("--version ist 3.0 oder 4.0."), kBadArguments, usage);
      version = value == QLatin1String("4.0") ? VCardVersion::V4 : VCardVersion::V3;
    } else if (argument == QLatin1String("--feiertage")) {
      const QStringList years = value.split(u'-');
      bool fromOk = false;
      bool toOk = false;
      feastsFrom = years.value(0).toInt(&fromOk);
      // Taking the last part lets a single year stand for a range: "2026" splits into one part and
      // gives 2026 to 2026, "2026-2030" gives both ends. An empty part, as in "2026-", fails the
      // conversion.
      feastsTo = years.value(years.size() - 1).toInt(&toOk);
      // Checking the start against the lower limit and the end against the upper is enough, since
      // start <= end keeps both years within the two limits.
      if (!fromOk || !toOk || feastsFrom < calendar::kFirstFeastYear || feastsTo > calendar::kLastFeastYear ||
          feastsFrom > feastsTo)
        return Fail(err, program,
                    QStringLiteral("--feiertage braucht Jahre von %1 bis %2, etwa 2026-2030.")
                        .arg(calendar::kFirstFeastYear)
                        .arg(calendar::kLastFeastYear),
                    kBadArguments, usage);
    } else {
      return Fail(err, program, QStringLiteral("Unbekannte Angabe %1.").arg(argument), kBadArguments, usage);
    }
  }
  if (target.isEmpty() && cardsTarget.isEmpty())
    return Fail(err, program, QStringLiteral("Keine Ausgabedatei angegeben."), kBadArguments, usage);
  if (!cardsTarget.isEmpty()) {
    const int code = ExportCards(cardsTarget, version, filter, out, err);
    // With both targets given, the cards go first and their failure ends the run before the
    // calendar is read. If the calendar fails afterwards, the card file already written remains.
    if (code != kDone || target.isEmpty()) return code;
  }
  calendar::CalendarDays days;
  if (const int error = calendar::ReadCalendar(days); error != 0) {
    const QString calendarFile = SettingsFilePath(QString::fromLatin1(kCalendarSettings));
    return Fail(err, program,
                QStringLiteral("Der Kalender %1 kann nicht gelesen werden: %2")
                    .arg(calendarFile, platform::ReadErrorText(error, calendarFile)),
                kFileFailed);
  }
  const QList<DayRecord> records = CalendarRecords(days);
  // The count covers the calendar's own records only; the feast years are passed separately and do
  // not raise the number reported.
  return WriteExport(target, CalendarToIcs(records, InstallationId(), feastsFrom, feastsTo),
                     Counted(records.size(), u"Termin", u"Termine"), out, err);
}

int RunImport(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const QString program = QStringLiteral("werkbank-import");
  const QString usage = QStringLiteral(
      "Aufruf: werkbank-import DATEI.ics|DATEI.vcs\n"
      "        werkbank-import [--geburtstage] DATEI.vcf\n"
      "  --geburtstage  die Geburtstage der Adressen auch in den Kalender eintragen\n");
  QStringList files;
  bool birthdays = false;
  bool optionsEnd = false;
  for (const QString& argument : arguments) {
    // A lone "-" is taken as a file name, and so is everything after "--", which is how a file
    // whose name starts with a dash can be given.
    if (optionsEnd || !argument.startsWith(u'-') || argument == u"-") {
      files.append(argument);
    } else if (argument == QLatin1String("--")) {
      optionsEnd = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      out << usage;
      out.flush();
      return kDone;
    } else if (argument == QLatin1String("--geburtstage")) {
      birthdays = true;
    } else {
      return Fail(err, program, QStringLiteral("Unbekannte Angabe %1.").arg(argument), kBadArguments, usage);
    }
  }
  if (files.size() != 1) return Fail(err, program, QStringLiteral("Eine Datei angeben."), kBadArguments, usage);
  const QString& path = files[0];
  if (IsVCardName(path)) return ImportCardFile(path, birthdays, out, err);
  // vCards under another name are known by how they begin.
  platform::RegularFile file(path, platform::FileAccess::Read);
  // A file that cannot be opened gives no head and is not reported here; without --geburtstage it
  // falls through to ReadImportFile, which supplies the reason.
  const std::optional<QByteArray> head = file.IsOpen() ? file.ReadAll(1024) : std::nullopt;
  file.Close();
  if (head && head->toUpper().contains("BEGIN:VCARD")) return ImportCardFile(path, birthdays, out, err);
  // This can be judged only now, once both name and content have ruled out a vCard; nothing has
  // been imported yet.
  if (birthdays)
    return Fail(err, program, QStringLiteral("--geburtstage gilt nur für vCard-Dateien."), kBadArguments, usage);
  QString why;
  const std::optional<QByteArray> bytes = ReadImportFile(path, kLargestImport, why);
  if (!bytes) return Fail(err, program, why, kFileFailed);
  const IcsRecords read = IcsToRecords(*bytes, platform::Today());
  // The empty second argument stands for an import that never took place, so the summary rests on
  // what parsing found.
  if (!read.readable) return Fail(err, program, ImportSummary(read, {}), kFileFailed);
  const CalendarImport written = ImportRecords(read.records);
  if (written.error != 0) return Fail(err, program, ImportSummary(read, written), kFileFailed);
  out << ImportSummary(read, written) << '\n';
  out.flush();
  return kDone;
}

}  // namespace werkbank::interchange
