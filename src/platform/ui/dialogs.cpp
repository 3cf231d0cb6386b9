/*
 * Puts every message and every file, font, colour or printer question to the user through one
 * replaceable DialogService. The free functions ask Dialogs() for the service in use, which is the
 * one given to SetDialogs or else a QtDialogService, and hand their arguments on. QtDialogService
 * builds a dialog on the active window, runs it until the user answers and turns the outcome into
 * plain result types. Answers are traced back by position: an index into the button list or the
 * filter list links what Qt reports to what the request named.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>

#include "platform/core/locked_file_update.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/printer_setup_dialog.h"
#include "platform/ui/widget_helpers.h"

namespace werkbank::platform {
namespace {

// Returned by reference, so that SetDialogs assigns the same variable that Dialogs reads.
DialogService*& CurrentService() {
  static DialogService* service = nullptr;
  return service;
}

// There is no default case, so a compiler can warn about an enumerator added later; None and
// numbers outside the enum reach the last return.
QMessageBox::Icon QtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QString IconName(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical:
      return QStringLiteral("Fehler");
    case MsgIcon::Question:
      return QStringLiteral("Frage");
    case MsgIcon::Exclamation:
      return QStringLiteral("Warnung");
    case MsgIcon::Information:
      return QStringLiteral("Hinweis");
    case MsgIcon::None:
      break;
  }
  return QStringLiteral("Meldung");
}

// Qt arranges the buttons by role in the order of the desktop's style. ShowMessage recognises the
// answer by the button object, so this arrangement cannot change its meaning.
QMessageBox::ButtonRole RoleOf(MsgResult button) {
  switch (button) {
    case MsgResult::Ok:
      return QMessageBox::AcceptRole;
    case MsgResult::Yes:
      return QMessageBox::YesRole;
    case MsgResult::No:
      return QMessageBox::NoRole;
    case MsgResult::Cancel:
    case MsgResult::Abort:
      return QMessageBox::RejectRole;
    case MsgResult::Retry:
    case MsgResult::Ignore:
      return QMessageBox::ActionRole;
  }
  return QMessageBox::ActionRole;
}

// A message box in the middle of its window, or of the screen, once it knows its size.
class CentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // The base class goes first because it settles the size of the box on showing; centring earlier
  // would use a size that still changes.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    CentreOnParent(this);
  }
};

}  // namespace

// ShowMessage counts defaultButton along this order and falls back to the last entry when no
// button was clicked. It also needs at least one entry, which the final return provides for an
// unknown number.
QList<MsgResult> ButtonsOf(MsgButtons buttons) {
  using R = MsgResult;
  switch (buttons) {
    case MsgButtons::Ok:
      return {R::Ok};
    case MsgButtons::OkCancel:
      return {R::Ok, R::Cancel};
    case MsgButtons::AbortRetryIgnore:
      return {R::Abort, R::Retry, R::Ignore};
    case MsgButtons::YesNoCancel:
      return {R::Yes, R::No, R::Cancel};
    case MsgButtons::YesNo:
      return {R::Yes, R::No};
    case MsgButtons::RetryCancel:
      return {R::Retry, R::Cancel};
  }
  return {R::Ok};
}

// Cancel and Abort differ only in the access key, so a caption is no means of telling the two
// answers apart.
QString ButtonText(MsgResult button) {
  switch (button) {
    case MsgResult::Ok:
      return QStringLiteral("OK");
    case MsgResult::Cancel:
      return QStringLiteral("Abbrechen");
    case MsgResult::Abort:
      return QStringLiteral("&Abbrechen");
    case MsgResult::Retry:
      return QStringLiteral("&Wiederholen");
    case MsgResult::Ignore:
      return QStringLiteral("&Ignorieren");
    case MsgResult::Yes:
      return QStringLiteral("&Ja");
    case MsgResult::No:
      return QStringLiteral("&Nein");
  }
  return {};
}

MsgResult QtDialogService::ShowMessage(const MessageRequest& request) {
  CentredMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(request.title);
  box.setText(request.text);
  box.setIcon(QtIcon(request.icon));
  // The icon says what kind of message it is; a screen reader says it too.
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
    Announce(icon, IconName(request.icon), QAccessible::Graphic);
  const QList<MsgResult> kinds = ButtonsOf(request.buttons);
  QList<QPushButton*> buttons;
  // Both lists grow in the same order, so buttons[i] stands for kinds[i] from here on.
  for (const MsgResult kind : kinds) buttons.append(box.addButton(ButtonText(kind), RoleOf(kind)));
  // The request counts from 1 and may be out of range: with Ja and Nein, 2 gives index 1, 3 is cut
  // to 2 and also means Nein, and 0 is raised to 1 and means Ja.
  const int index = std::clamp(request.defaultButton, 1, static_cast<int>(buttons.size())) - 1;
  box.setDefaultButton(buttons[index]);
  // Escape answers Cancel where there is one, as it always did; a lone OK closes too.
  if (kinds.contains(MsgResult::Cancel))
    box.setEscapeButton(buttons[kinds.indexOf(MsgResult::Cancel)]);
  else if (kinds.size() == 1)
    box.setEscapeButton(buttons.front());
  // The close box is offered only where Escape answers too; a question without Cancel
  // must be answered.
  box.setWindowFlags(box.escapeButton() ? kDialogFrame : kDialogFrameWithoutClose);
  box.exec();
  // The index is -1 when the box ended without one of these buttons; the answer is then Cancel
  // where the set has it, otherwise the last of the set, which is No for YesNo.
  const int clicked = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
  if (clicked < 0) return kinds.contains(MsgResult::Cancel) ? MsgResult::Cancel : kinds.back();
  return kinds[clicked];
}

QStringList QtNameFilters(const QString& oldFilter) {
  const QStringList parts = oldFilter.split(u'|');
  QStringList filters;
  // The parts go in pairs. A description left without a pattern at the end is dropped, and an
  // empty text, which splits into a single part, gives no filters.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Qt separates patterns by spaces: "Text|*.txt;*.asc" becomes "Text (*.txt *.asc)".
    const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
    const QString description = parts[i].trimmed();
    // Descriptions often name their patterns already, as "(*.mid)" does.
    if (description.endsWith(u'(' + patterns + u')'))
      filters << description;
    else
      filters << (description.isEmpty() ? QString() : description + u' ') + u'(' + patterns + u')';
  }
  return filters;
}

QString FilterSuffix(const QString& oldFilter, int filterIndex) {
  const QStringList parts = oldFilter.split(u'|');
  // Each pattern follows its description, so index 1 reads part 1 and index 2 reads part 3. Index
  // 0, which ChooseFile passes for a filter it cannot find, gives an empty suffix, as does one
  // past the end.
  const qsizetype at = 2 * qsizetype(filterIndex) - 1;
  if (filterIndex < 1 || at >= parts.size()) return {};
  // Takes what follows "*." if it holds no wildcard: "*.tar.gz" gives "tar.gz", while "*.*" does
  // not match and leaves the capture empty.
  static const QRegularExpression extension(QStringLiteral("^\\*\\.([^*?\\[\\]]+)$"));
  return extension.match(parts[at].split(u';').value(0).trimmed()).captured(1);
}

// QtNameFilters makes one entry for each pair of the old text, so a position in the list plus 1 is
// the old filter index. Of two identical entries the first is the one found.
FileDialogResult QtDialogService::ChooseFile(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.title);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(request.filter);
  // A name typed without an extension gets the one of the kind of file chosen.
  const auto suffixFor = [&request, &filters](const QString& filter) {
    return FilterSuffix(request.filter, int(filters.indexOf(filter)) + 1);
  };
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // An index of 0 or less selects the first filter, and so does one past the end, through the
    // default of value().
    dialog.selectNameFilter(filters.value(std::max(0, request.filterIndex - 1), filters.front()));
    if (request.save) {
      // Set once for the filter the dialog opens with, because filterSelected reports only later
      // choices.
      dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
      QObject::connect(&dialog, &QFileDialog::filterSelected,
                       [&dialog, &suffixFor](const QString& filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
    }
  }
  // The columns of the detailed view as wide as what they show, once a folder is read.
  if (auto* model = dialog.findChild<QFileSystemModel*>()) {
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] {
      auto* view = dialog.findChild<QTreeView*>();
      if (!view) return;
      // If the columns need 700 pixels and the view has 500, the dialog grows by 200, limited to
      // nine tenths of the screen's available width.
      int wanted = 0;
      for (int column = 0; column < view->model()->columnCount(); ++column) {
        view->resizeColumnToContents(column);
        wanted += view->columnWidth(column);
      }
      // Wider, as far as the screen allows, so that the columns show without scrolling.
      const int missing = wanted - view->viewport()->width();
      const QScreen* screen = dialog.screen();
      if (missing > 0 && screen)
        dialog.resize(std::min(dialog.width() + missing, screen->availableGeometry().width() * 9 / 10),
                      dialog.height());
    });
  }
  if (!request.proposedFile.isEmpty()) {
    const QFileInfo proposed(request.proposedFile);
    // The folder is set before the name is selected, so that the name is looked for there. A bare
    // name leaves the dialog in the folder it opened with.
    if (proposed.isAbsolute()) dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {FileDialogResult::Outcome::Chosen, dialog.selectedFiles().front(),
          int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

void QtDialogService::Beep() { QApplication::beep(); }

std::optional<PrinterSetupChoice> QtDialogService::PrinterSetup(const PrinterSetupRequest& request) {
  PrinterSetupDialog dialog(request, QApplication::activeWindow());
  // The dialog is still alive when Choice() reads the answer from its widgets.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<FontChoice> QtDialogService::ChooseFont(const FontChoice& preset) {
  QFont font(preset.name);
  // A name the dialog does not list (an alias such as "Sans Serif") shows as the font it stands for.
  if (!QFontDatabase::hasFamily(preset.name)) font.setFamily(QFontInfo(font).family());
  // QFont takes only sizes above zero, so a preset without one is shown at 10 points.
  font.setPointSizeF(preset.size > 0 ? preset.size : 10);
  font.setBold(preset.bold);
  font.setItalic(preset.italic);
  font.setUnderline(preset.underline);
  QFontDialog dialog(font, QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("Schriftart"));
  dialog.setWindowTitle(QStringLiteral("Schriftart"));
  // The dialog knows only the families, styles and sizes it lists and may show the preset
  // otherwise (a font that is not installed as the substitute that draws it): what the user
  // did not change stays as it was, the font's name included.
  const QFont shown = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  // Only differences between shown and chosen are carried over. If "Sans Serif" is shown as the
  // family it stands for and the user just sets bold, the result is still "Sans Serif", now bold.
  // An empty name takes the chosen family in any case.
  FontChoice result = preset;
  if (chosen.family() != shown.family() || result.name.isEmpty()) result.name = chosen.family();
  if (chosen.pointSizeF() != shown.pointSizeF()) result.size = chosen.pointSizeF();
  if (chosen.bold() != shown.bold()) result.bold = chosen.bold();
  if (chosen.italic() != shown.italic()) result.italic = chosen.italic();
  if (chosen.underline() != shown.underline()) result.underline = chosen.underline();
  return result;
}

std::optional<QColor> QtDialogService::ChooseColour(const QColor& preset) {
  const QColor chosen = QColorDialog::getColor(preset, QApplication::activeWindow(), QStringLiteral("Farbe"));
  // An invalid colour is how getColor reports that the user cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

PrinterChoice QtDialogService::ChoosePrinter(QPrinter& printer, const QString& proposedPdfFile) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // This is the member function, so the question stays with this service instead of going
    // through Dialogs(). The filter yields the suffix "pdf": a typed "brief" comes back as
    // "brief.pdf".
    const FileDialogResult file = ChooseFile(
        {QStringLiteral("Drucken in Datei"), proposedPdfFile, QStringLiteral("PDF-Dokument (*.pdf)|*.pdf"), 1, true});
    if (file.outcome != FileDialogResult::Outcome::Chosen || file.path.isEmpty()) return {};
    return {PrinterChoice::Outcome::PdfFile, file.path};
  }
  // The dialog works on the caller's printer itself, so the accepted settings are already there
  // and the result names only the outcome.
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  if (dialog.exec() != QDialog::Accepted) return {};
  return {PrinterChoice::Outcome::Printer, {}};
}

DialogService& Dialogs() {
  static QtDialogService qtService;
  DialogService* service = CurrentService();
  return service ? *service : qtService;
}

// Only the pointer is kept. A service must be replaced, or nullptr set, before it is destroyed;
// otherwise Dialogs() would return a dangling reference.
void SetDialogs(DialogService* service) { CurrentService() = service; }

MsgResult MessageBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons, int defaultButton) {
  // The braces fill MessageRequest by position, so the order here must follow the order of its
  // fields.
  return Dialogs().ShowMessage({text, title, icon, buttons, defaultButton});
}

FileDialogResult ChooseFile(const FileDialogRequest& request) { return Dialogs().ChooseFile(request); }

bool TellIfNotWritten(bool written, const QString& path) {
  // One arg call fills both places, so a file name that contains "%2" is not mistaken for a
  // placeholder.
  if (!written)
    MessageBox(QStringLiteral("Die Änderung konnte nicht in der Datei %1 gespeichert werden.\n%2")
                   .arg(QFileInfo(path).fileName(), WhyNotWritten(path)),
               QStringLiteral("Werkbank"), MsgIcon::Exclamation);
  return written;
}

void Beep() { Dialogs().Beep(); }

}  // namespace werkbank::platform
