/*
 * Runs the word processor as a modal window: a tool bar and menus around one TextEditor, which
 * does the text work. The window decides when a text may be replaced, saved or left. The
 * document's name, its extension and the flags for a fresh or imported text are kept in the shared
 * WordState(), which the dialogs and the title use too. New, Open, Import and End first pass
 * through MayLeaveText and stop when it returns false. Menu marks are mostly re-read from the
 * editor when a menu opens; the marks for autosave and spelling are themselves the state.
 */
#include "wordproc/textv_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "launcher/event_sound.h"
#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"
#include "utilities/calculator_window.h"
#include "wordproc/box_table_dialog.h"
#include "wordproc/dateien_dialog.h"
#include "wordproc/field_dialog.h"
#include "wordproc/letter_printing.h"
#include "wordproc/merge_fields.h"
#include "wordproc/s_unter_dialog.h"
#include "wordproc/spell_check.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_editor.h"
#include "wordproc/word_processor_state.h"

namespace werkbank::wordproc {

namespace {

// Caption of the message boxes. It reads the same as the settings section below but is kept apart,
// so that a new caption does not change where the stored settings are looked up.
const QString kTitle = QStringLiteral("Textverarbeitung");
// The word processor's section: the autosave and the spelling switch.
const QString kAutosaveSection = QStringLiteral("Textverarbeitung");
// The keys are part of the settings file: under another name, a choice stored earlier is no longer
// found and the default given to ReadSetting applies.
const QString kAutosaveKey = QStringLiteral("Autospeichern");
const QString kSpellingKey = QStringLiteral("Rechtschreibung");

// The tool bar's pictures, drawn here: a door, a blank page, a folder, a bin, a disk, a
// printer, a magnifier over a page, scissors, two pages, a clipboard, a magnifier and a
// calculator.
QIcon ToolIcon(int button) {
  // Drawn on a field of 32 by 32, which the coordinates below refer to; the tool bar shows it at
  // 28 by 28. Later shapes cover earlier ones, so the order of drawing within a picture matters.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.6));
  const QColor paper(255, 255, 250), blue(70, 110, 190), red(190, 60, 50), yellow(230, 190, 70);
  // Leaves the paper brush set, so a shape drawn afterwards in another colour needs its own
  // setBrush.
  const auto page = [&](QRectF r) {
    p.setBrush(paper);
    p.drawRect(r);
    // Text lines every 4 units, from 5 below the top edge to 3 above the bottom. The blank page
    // runs from 3 to 29, so its lines stand at 8, 12, 16, 20 and 24.
    for (double y = r.top() + 5; y < r.bottom() - 3; y += 4)
      p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
  };
  // The glass is translucent, so the lines of a page under it show through. The handle starts at
  // 0.7 of the radius in both directions, which is just about on the rim: for centre (19, 17) and
  // radius 6 it runs from (23.2, 21.2) to (28.6, 26.6), still inside the picture.
  const auto magnifier = [&](QPointF centre, double radius) {
    p.setBrush(QColor(200, 225, 255, 180));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.6, radius * 1.6));
    // Back to the thin pen, or whatever is drawn after the handle would get its thick outline.
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
  };
  // The numbers are those of the SSCommand buttons, from 1. Another number matches no case and
  // gives an empty, transparent picture.
  switch (button) {
    case 1:  // end: a door
      p.setBrush(QColor(150, 100, 60));
      p.drawRect(QRectF(8, 3, 16, 26));
      p.setBrush(yellow);
      p.drawEllipse(QPointF(20, 17), 1.5, 1.5);
      break;
    case 2:
      page({7, 3, 18, 26});
      p.setBrush(yellow);
      p.drawEllipse(QPointF(24, 6), 4, 4);
      break;
    case 3:  // open: a folder
      p.setBrush(yellow);
      p.drawRect(QRectF(3, 9, 26, 18));
      p.drawRect(QRectF(3, 6, 10, 4));
      break;
    case 4:  // delete: a bin
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(QRectF(8, 8, 16, 21));
      p.drawRect(QRectF(5, 5, 22, 3));
      for (double x : {12.0, 16.0, 20.0}) p.drawLine(QPointF(x, 11), QPointF(x, 26));
      break;
    case 5:  // save: a disk
      p.setBrush(blue);
      p.drawRect(QRectF(4, 4, 24, 24));
      p.setBrush(paper);
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(QColor(60, 60, 60));
      p.drawRect(QRectF(8, 18, 16, 10));
      break;
    case 6:  // print: a printer
      page({9, 3, 14, 10});
      p.setBrush(QColor(150, 150, 150));
      // The body covers the lower edge of the sheet behind it, and the second sheet is drawn last
      // so that it seems to come out in front.
      p.drawRect(QRectF(3, 12, 26, 12));
      page({9, 20, 14, 10});
      break;
    case 7:  // preview
      page({4, 3, 18, 24});
      magnifier({19, 17}, 6);
      break;
    case 8:  // cut: scissors
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(9, 24), 4, 4);
      p.drawEllipse(QPointF(23, 24), 4, 4);
      p.setPen(QPen(QColor(90, 90, 90), 2.2));
      p.drawLine(QPointF(11, 21), QPointF(22, 3));
      p.drawLine(QPointF(21, 21), QPointF(10, 3));
      break;
    case 9:  // copy: two pages
      page({3, 3, 16, 20});
      page({13, 9, 16, 20});
      break;
    case 10:  // paste: a clipboard
      p.setBrush(QColor(180, 130, 80));
      p.drawRect(QRectF(5, 5, 18, 24));
      p.setBrush(QColor(120, 120, 120));
      p.drawRect(QRectF(10, 2, 8, 5));
      page({14, 12, 14, 17});
      break;
    case 11:  // find
      magnifier({13, 13}, 8);
      break;
    case 12: {  // calculator
      p.setBrush(QColor(90, 90, 100));
      p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
      p.setBrush(QColor(190, 220, 190));
      p.drawRect(QRectF(9, 5, 14, 6));
      p.setBrush(paper);
      // Nine keys, 5 units apart and 3.5 wide: columns start at 9, 14 and 19, rows at 14, 19 and
      // 24, so the last key ends at 22.5 and 27.5, inside the case.
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(9 + col * 5, 14 + row * 5, 3.5, 3.5));
      break;
    }
  }
  (void)red;
  return QIcon(pixmap);
}

// Reads a switch from the settings in English or German words or as a number, whatever the case
// and the blanks around it. " True ", "wahr", "1" and "-1" are true; "0" and any text that is no
// whole number, such as "ja" or "1.5", are false, because toInt gives 0 for them.
bool TruthText(const QString& text) {
  const QString t = text.trimmed().toLower();
  return t == QStringLiteral("true") || t == QStringLiteral("wahr") || (t.toInt() != 0);
}

}  // namespace

// The order of the steps counts. BuildMenus copies the editor's pointer into its commands and
// hangs the menu bar into the layout, so both must exist before it; the marks for autosave and
// spelling can be set only once their items are there. The tool bar may come before the editor
// because its commands read editor_ when they are clicked.
Textv::Textv(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Textv"));
  setWindowFlags(platform::kDialogFrameWithoutClose);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("SSPanel1"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(1);
  BuildToolBar(row);
  editor_ = new TextEditor(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(panel);
  layout->addWidget(editor_, 1);
  BuildMenus();

  // A fixed border, as wide as a letter page with the tool bar and within a 1024 x 768 screen.
  setFixedSize(std::min(platform::TwipsToScreenX(14700), 1000), std::min(platform::TwipsToScreenY(10200), 700));
  platform::CentreOnScreen(this);
  // Sits 210 twips above the centre, which is 14 pixels at 15 twips to the pixel, but not above
  // the top edge of the screen, where the title bar would be out of reach.
  move(x(), std::max(0, y() - platform::TwipsToScreenY(210)));
  // setChecked does not emit triggered, so taking over the stored value does not run
  // ToggleAutosave and write it back.
  Item(QStringLiteral("mnu_auto_Speicherung"))
      ->setChecked(TruthText(ReadSetting(kWerkbankSettings, kAutosaveSection, kAutosaveKey, QStringLiteral("False"))));
  WordProcessorState& state = WordState();
  state.documentExtension = QString::fromLatin1(kTextExtension);
  state.documentName = QString::fromLatin1(kUntitled);
  platform::SetMousePointer(platform::MousePointer::Normal);
  editor_->NewDocument();
  // While this flag is set, SaveIfChanged lets an unnamed text go without a question, even if the
  // editor calls it modified. The first UserInput of the editor clears it.
  state.freshFlag = true;
  StartSpelling();
  connect(editor_, &TextEditor::UserInput, this, [] { WordState().freshFlag = false; });
  RenewTitle();
}

Textv::~Textv() = default;

void Textv::BuildToolBar(QHBoxLayout* row) {
  // Labels, commands and pictures belong together by position alone: entry k is the button
  // SSCommand(k+1) with ToolIcon(k+1). A new button has to go into all three at the same place,
  // and the count in the loop has to follow.
  static const char* const kLabels[] = {"ENDE",     "Neu",          "Laden",    "Löschen",  "Speichern...", "Druck",
                                        "Vorschau", "Ausschneiden", "Kopieren", "Einfügen", "Suchen",       "Rechner"};
  const std::function<void()> commands[] = {
      [this] { EndCommand(); },
      [this] { NewCommand(); },
      [this] { OpenCommand(); },
      [this] { DeleteCommand(); },
      [this] { SaveAsCommand(); },
      [this] {
        editor_->FocusEditor();
        PrintCommand(*editor_, this);
        editor_->FocusEditor();
      },
      [this] {
        editor_->TogglePreview();
        editor_->FocusEditor();
      },
      [this] { CutButton(); },
      [this] { CopyButton(); },
      [this] { PasteButton(); },
      [this] {
        editor_->ShowFindDialog();
        editor_->FocusEditor();
      },
      [this] { OpenCalculator(); },
  };
  for (int k = 0; k < 12; ++k) {
    auto* button = new QToolButton(this);
    // The name is more than a label: the menu's preview item finds SSCommand7 by it, so moving the
    // preview button to another place breaks that item.
    button->setObjectName(QStringLiteral("SSCommand%1").arg(k + 1));
    button->setText(QString::fromUtf8(kLabels[k]));
    button->setIcon(ToolIcon(k + 1));
    button->setIconSize({28, 28});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(false);
    button->setMinimumWidth(72);
    // Reached by the Tab key but not by a click, so a click on the button leaves the keyboard
    // focus in the text.
    button->setFocusPolicy(Qt::TabFocus);
    // connect keeps its own copy of the function, so the local array may go when this method
    // returns.
    connect(button, &QToolButton::clicked, this, commands[k]);
    row->addWidget(button);
    // Gaps after ENDE, Vorschau and Einfügen, which part the bar into end, document, clipboard and
    // tools.
    if (k == 0 || k == 6 || k == 9) row->addSpacing(6);
  }
  row->addStretch(1);
}

void Textv::OpenCalculator() {
  // Results reach the letter through the clipboard.
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  // The editor gets the focus back as soon as this call returns, so that typing goes on in the
  // text.
  utilities::ShowCalculator(this);
  editor_->FocusEditor();
}

// The name serves twice, as the object name and as the key in items_, so it has to be unique over
// all menus and spelled the same wherever the item is looked up, umlauts and capitals included. An
// empty command makes an item that does nothing when chosen.
QAction* Textv::AddItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> command) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  if (command) connect(action, &QAction::triggered, this, std::move(command));
  items_.insert(name, action);
  return action;
}

void Textv::BuildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("Menue"));
  const auto menu = [&](const QString& name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    // Kept by name so that the end of BuildMenus can connect the menus whose items are refreshed
    // on opening.
    menus_.insert(name, m);
    return m;
  };
  // Commands that need nothing but the editor capture this pointer by value, so it must already
  // point to the editor when the menus are built.
  TextEditor* e = editor_;
  QMenu* file = menu(QStringLiteral("mnu_datei"), QStringLiteral("&Datei"));
  AddItem(file, "mnu_Neu", "&Neue Datei", [this] { NewCommand(); });
  AddItem(file, "mnu_oeffnen", "Datei &öffnen", [this] { OpenCommand(); });
  AddItem(file, "mnu_loeschen", "Datei &löschen", [this] { DeleteCommand(); });
  file->addSeparator();
  AddItem(file, "mnu_speichern", "Datei &speichern", [this] { SaveCommand(); });
  // Despite its name this item is "save as"; copying the selection is mnu_kopieren2. In the same
  // way mnu_loeschen deletes the file and mnu_Löschen the selection.
  AddItem(file, "mnu_kopieren", "Datei &speichern unter...", [this] { SaveAsCommand(); });
  AddItem(file, "mnu_datei_info", "Datei-Info...", [this] { editor_->ShowDocumentInfo(WordState().documentName); });
  file->addSeparator();
  AddItem(file, "mnu_Import", "&Import...", [this] { ImportCommand(); });
  AddItem(file, "mnu_Export", "&Export...", [this] { ExportCommand(); });
  file->addSeparator();
  AddItem(file, "mnu_Drucken1", "&Drucken...", [e] {
    e->FocusEditor();
    e->ShowPrintDialog(PrintName());
    e->FocusEditor();
  });
  AddItem(file, "mnu_Drucker", "&Drucker-Einstellung...", [e] { e->ShowPrinterSetupDialog(); });
  file->addSeparator();
  AddItem(file, "mnu_Ende", "&Beenden", [this] { EndCommand(); });

  QMenu* edit = menu(QStringLiteral("mnu_bearbeiten"), QStringLiteral("&Bearbeiten"));
  AddItem(edit, "mnu_rück", "&Rückgängig", [e] { e->Undo(); });
  edit->addSeparator();
  AddItem(edit, "mnu_Ausschneiden", "&Ausschneiden", [this] { CutButton(); });
  AddItem(edit, "mnu_kopieren2", "&Kopieren", [e] { e->CopySelection(); });
  AddItem(edit, "mnu_einfügen", "&Einfügen", [this] { PasteButton(); });
  AddItem(edit, "mnu_Löschen", "&Löschen", [e] { e->DeleteSelection(); });
  edit->addSeparator();
  AddItem(edit, "mnu_markieren", "Alles markieren", [e] { e->SelectAll(); });

  QMenu* find = menu(QStringLiteral("mnu_suchen"), QStringLiteral("&Suchen"));
  AddItem(find, "mnu_such", "&Suchen...", [e] {
    e->ShowFindDialog();
    e->FocusEditor();
  });
  AddItem(find, "mnu_ersetzen", "&Ersetzen..", [e] { e->ShowReplaceDialog(); });
  AddItem(find, "mnu_weiter", "Weiter suchen...", [e] { e->FindAgain(); });

  QMenu* font = menu(QStringLiteral("mnu_Schrift"), QStringLiteral("&Schrift"));
  AddItem(font, "mnu_Schriftart", "&Schriftart...", [e] { e->ShowFontDialog(); });
  AddItem(font, "mnu_Farbe", "Schrift&farbe...", [e] { e->ShowFontColourDialog(); });
  font->addSeparator();
  // Takes all attributes away at once, where the items below change one bit and keep the others.
  AddItem(font, "mnu_Normal", "&Normal", [e] { e->SetCharAttributes(-1, 0); });
  AddItem(font, "mnu_fett", "&Fett", [this] { ToggleAttribute("mnu_fett", kBold); });
  AddItem(font, "mnu_kursiv", "&Kursiv", [this] { ToggleAttribute("mnu_kursiv", kItalic); });
  AddItem(font, "mnu_Unterstrich", "&Unterstrichen", [this] { ToggleAttribute("mnu_Unterstrich", kUnderline); });
  AddItem(font, "mnu_durchgestrichen", "&Durchgestrichen",
          [this] { ToggleAttribute("mnu_durchgestrichen", kStrikeOut); });
  AddItem(font, "mnu_hoch", "&Hochgestellt", [this] { ToggleVertical("mnu_hoch", kSuperscript, "mnu_tief"); });
  AddItem(font, "mnu_tief", "&Tiefgestellt", [this] { ToggleVertical("mnu_tief", kSubscript, "mnu_hoch"); });
  font->addSeparator();
  AddItem(font, "mnu_links", "&Linksbündig", [e] { e->SetParagraphAlignment(kLeft); });
  AddItem(font, "mnu_zentriert", "&Zentriert", [e] { e->SetParagraphAlignment(kCentred); });
  AddItem(font, "mnu_rechts", "&Rechtsbündig", [e] { e->SetParagraphAlignment(kRight); });
  AddItem(font, "mnu_blocksatz", "&Blocksatz", [e] { e->SetParagraphAlignment(kJustified); });
  font->addSeparator();
  AddItem(font, "mnu_1zeilig", "&Zeilenabstand 1-zeilig", [e] { e->SetLineSpacing(kSingle); });
  AddItem(font, "mnu_1_5zeilig", "&Zeilenabstand 1.5 zeilig", [e] { e->SetLineSpacing(kOneAndAHalf); });
  AddItem(font, "mnu_2zeilig", "&Zeilenabstand 2-zeilig", [e] { e->SetLineSpacing(kDouble); });
  font->addSeparator();
  AddItem(font, "mnu_bildschirmschriften", "Bildschirmschriften", [e] { e->SetScreenFonts(!e->ScreenFonts()); });

  QMenu* options = menu(QStringLiteral("mnu_Optionen"), QStringLiteral("&Optionen"));
  AddItem(options, "mnu_Dokument", "&Dokumenten-Format...", [e] { e->ShowDocumentFormatDialog(); });
  AddItem(options, "mnu_Absatz", "&Absatz/Tabulatoren...", [e] { e->ShowParagraphDialog(); });
  AddItem(options, "mnu_hinter", "&Hintergrundfarbe", [e] { e->ShowBackgroundColourDialog(); });
  options->addSeparator();
  // This switch and the other view switches turn the editor's own state round and do not look at
  // the item's mark, which RefreshMenu takes from the editor the next time the menu opens.
  AddItem(options, "mnu_autom", "&Automatischer Zeilenumbruch", [e] { e->SetAutoWrap(!e->AutoWrap()); });
  AddItem(options, "mnu_Bildrahmen", "Bilder nur als Rahmen darstellen",
          [e] { e->SetPictureFrames(!e->PictureFrames()); });
  AddItem(options, "mnu_Zeile", "&Zeilenumbrüche sichtbar", [e] { e->SetShowLineBreaks(!e->ShowLineBreaks()); });
  AddItem(options, "mnu_tabsichtbar", "&Tabulatoren sichtbar", [e] { e->SetShowTabs(!e->ShowTabs()); });
  AddItem(options, "mnu_leersichtbar", "&Leerzeichen sichbar", [e] { e->SetShowSpaces(!e->ShowSpaces()); });

  QMenu* extra = menu(QStringLiteral("mnu_extra"), QStringLiteral("&Extras"));
  AddItem(extra, "mnu_extras_schrift", "Schrift einste&llen", [e] { e->ShowFontDialog(); });
  AddItem(extra, "mnu_extras_felder", "&Felder einfügen", [this] {
    Feldeinfuegen dialog(*editor_, this);
    dialog.exec();
  });
  // Clicks the tool bar's button, so menu and button share one command, including the return of
  // the focus to the text.
  AddItem(extra, "mnu_Vorschau", "&Vorschau", [this] { findChild<QToolButton*>("SSCommand7")->click(); });
  extra->addSeparator();
  AddItem(extra, "mnu_Grafik", "&Bild einfügen...", [e] {
    e->ShowInsertPictureDialog();
    e->RefreshView();
  });
  AddItem(extra, "mnu_Tabelle", "&Tabelle einfügen...", [this] {
    BoxTable dialog(*editor_, this);
    dialog.exec();
    editor_->RefreshView();
  });
  AddItem(extra, "mnu_tabzeileeinfügen", "Tabellen&zeile einfügen", [e] { e->InsertTableRow(); });
  AddItem(extra, "mnu_Tabzeilelöschen", "Tabellenzeile &löschen", [e] { e->DeleteTableRow(); });
  extra->addSeparator();
  AddItem(extra, "mnu_format", "&Text formatieren", [e] { e->ReformatText(); });
  AddItem(extra, "mnu_umbruch", "Seiten&umbruch an Cursorposition", [e] { e->InsertPageBreak(); });
  AddItem(extra, "mnu_Paginierung", "&Seitenumbruch erneuern", [e] { e->Repaginate(); });
  extra->addSeparator();
  AddItem(extra, "mnu_Rechner", "Taschenrechner", [this] { OpenCalculator(); });
  extra->addSeparator();
  AddItem(extra, "mnu_Rechtschreibung", "&Rechtschreibung prüfen", [this] { ToggleSpelling(); });
  // Says why the item is grey when there is no dictionary.
  extra->setToolTipsVisible(true);

  QMenu* other = menu(QStringLiteral("mnu_Sonstiges"), QStringLiteral("&Sonstiges"));
  AddItem(other, "mnu_auto_Speicherung", "&autom. Speichern geänderter Dateien", [this] { ToggleAutosave(); });
  AddItem(other, "mnu_standard", "&Einstellungen als Standard  speichern", [e] { e->SaveSettingsAsDefault(); });

  // Qt turns the mark of a checkable item round before its command runs; ToggleAttribute,
  // ToggleVertical, ToggleAutosave and ToggleSpelling count on that, so an item missing here would
  // make them work with a mark that never changes. The alignment and spacing commands leave the
  // marks alone: RefreshMenu puts them right the next time the menu opens.
  for (const char* name : {"mnu_Normal",
                           "mnu_fett",
                           "mnu_kursiv",
                           "mnu_Unterstrich",
                           "mnu_durchgestrichen",
                           "mnu_hoch",
                           "mnu_tief",
                           "mnu_links",
                           "mnu_zentriert",
                           "mnu_rechts",
                           "mnu_blocksatz",
                           "mnu_1zeilig",
                           "mnu_1_5zeilig",
                           "mnu_2zeilig",
                           "mnu_bildschirmschriften",
                           "mnu_autom",
                           "mnu_Bildrahmen",
                           "mnu_Zeile",
                           "mnu_tabsichtbar",
                           "mnu_leersichtbar",
                           "mnu_Vorschau",
                           "mnu_auto_Speicherung",
                           "mnu_Rechtschreibung"})
    Item(QString::fromUtf8(name))->setCheckable(true);
  // The marks and grey items of these menus depend on the cursor and the selection, so they are
  // worked out at the moment a menu opens. "Sonstiges" is left out because the autosave mark has
  // no other source it could be read from.
  for (const char* name : {"mnu_bearbeiten", "mnu_Schrift", "mnu_Optionen", "mnu_extra"}) {
    const QString menuName = QString::fromUtf8(name);
    connect(menus_.value(menuName), &QMenu::aboutToShow, this, [this, menuName] { RefreshMenu(menuName); });
  }
  // Hung into the layout, the bar gets its own strip above the tool bar; the constructor must have
  // set the layout by now.
  layout()->setMenuBar(bar);
}

// Carries the editor's state over to one menu's items; a name without a branch here changes
// nothing. setChecked does not run an item's command, so refreshing cannot alter the text.
void Textv::RefreshMenu(const QString& menuName) {
  TextEditor* e = editor_;
  const auto set = [this](const char* name, bool checked) { Item(QString::fromUtf8(name))->setChecked(checked); };
  const auto enable = [this](const char* name, bool on) { Item(QString::fromUtf8(name))->setEnabled(on); };
  if (menuName == QStringLiteral("mnu_bearbeiten")) {
    const bool selection = e->HasSelection();
    enable("mnu_kopieren2", selection);
    enable("mnu_Ausschneiden", selection);
    enable("mnu_Löschen", selection);
    enable("mnu_einfügen", e->CanPaste());
    enable("mnu_rück", e->CanUndo());
  } else if (menuName == QStringLiteral("mnu_Schrift")) {
    // A set of bits, so several marks can be on together; "Normal" is marked when no bit at all is
    // set.
    const int a = e->CharAttributes();
    set("mnu_Normal", a == 0);
    set("mnu_fett", a & kBold);
    set("mnu_Unterstrich", a & kUnderline);
    set("mnu_kursiv", a & kItalic);
    set("mnu_durchgestrichen", a & kStrikeOut);
    set("mnu_tief", a & kSubscript);
    set("mnu_hoch", a & kSuperscript);
    // One value for the whole group, so at most one of the four items is marked. The line spacing
    // below works the same way.
    const int alignment = e->ParagraphAlignment();
    set("mnu_links", alignment == kLeft);
    set("mnu_rechts", alignment == kRight);
    set("mnu_zentriert", alignment == kCentred);
    set("mnu_blocksatz", alignment == kJustified);
    const int spacing = e->LineSpacing();
    set("mnu_1zeilig", spacing == kSingle);
    set("mnu_1_5zeilig", spacing == kOneAndAHalf);
    set("mnu_2zeilig", spacing == kDouble);
    set("mnu_bildschirmschriften", e->ScreenFonts());
  } else if (menuName == QStringLiteral("mnu_Optionen")) {
    set("mnu_Zeile", e->ShowLineBreaks());
    set("mnu_leersichtbar", e->ShowSpaces());
    set("mnu_tabsichtbar", e->ShowTabs());
    set("mnu_autom", e->AutoWrap());
    set("mnu_Bildrahmen", e->PictureFrames());
  } else if (menuName == QStringLiteral("mnu_extra")) {
    set("mnu_Vorschau", e->PreviewActive());
    // A new table can be inserted outside a table, rows can be added or deleted inside one, so the
    // two kinds of items are never enabled together.
    const bool inTable = e->CursorInTable();
    enable("mnu_Tabelle", !inTable);
    enable("mnu_tabzeileeinfügen", inTable);
    enable("mnu_Tabzeilelöschen", inTable);
  }
}

// A checkable item has already changed its mark when its command runs: the mark it had is
// the opposite.
void Textv::ToggleAttribute(const QString& item, int bit) {
  const bool wasChecked = !Item(item)->isChecked();
  int a = editor_->CharAttributes();
  // Changes this bit and leaves the rest: with bold and italic on, unticking bold leaves italic,
  // and ticking underline then gives italic and underline.
  a = wasChecked ? a & ~bit : a | bit;
  editor_->SetCharAttributes(255, a);
  // The marks are read back from the editor, so they show what it really has, "Normal" included.
  RefreshMenu(QStringLiteral("mnu_Schrift"));
}

// Superscript and subscript exclude each other. Say subscript is on and superscript is chosen:
// triggering the subscript item turns its mark off and enters this method again, where wasChecked
// is now true, so ToggleAttribute removes the bit and the nested call ends there. The refresh
// inside it also clears the superscript mark, as that bit is not set yet; the last two lines set
// the bit and bring the mark back.
void Textv::ToggleVertical(const QString& item, int bit, const QString& other) {
  const bool wasChecked = !Item(item)->isChecked();
  if (wasChecked) return ToggleAttribute(item, bit);
  if (Item(other)->isChecked()) Item(other)->trigger();  // removes the other one's bit first
  editor_->SetCharAttributes(255, editor_->CharAttributes() | bit);
  RefreshMenu(QStringLiteral("mnu_Schrift"));
}

// The title does not follow the shared name by itself, so this has to be called after a change of
// documentName.
void Textv::RenewTitle() {
  setWindowTitle(QStringLiteral("Lumora-Textverarbeitung") + QString(13, u' ') + QStringLiteral("Datei: ") +
                 WordState().documentName.toUpper());
}

void Textv::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event comes when the window gains and when it loses activation; only the gain counts here.
  // A name changed while a dialog was in front thus reaches the title once this window is active
  // again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    RenewTitle();
    editor_->FocusEditor();
  }
}

// The item's mark is the one place where the switch is kept while the window is open; the settings
// file is read once, by the constructor.
bool Textv::Autosave() const { return Item(QStringLiteral("mnu_auto_Speicherung"))->isChecked(); }

// False means that the caller must stop and leave the text in the window: the user cancelled the
// name dialog or a save failed. True does not mean saved, since the user may have chosen to drop
// the changes.
bool Textv::SaveIfChanged() {
  WordProcessorState& state = WordState();
  // An import has no name yet, so the name is asked for even if nothing was changed since. The
  // flag goes before the question: after a cancel, the next attempt is judged by IsModified like
  // any other text.
  if (state.unnamedImport) {
    state.unnamedImport = false;
    return S_unter(*editor_, this).Ask() != S_unter::Answer::Cancelled;
  }
  // A save that failed has been reported; the command that asked for it does not go on, so
  // the text stays in the window.
  bool kept = true;
  if (editor_->IsModified()) {
    if (state.documentName == QString::fromLatin1(kUntitled)) {
      // The dialog has saved the text when the user gave it a name.
      if (!state.freshFlag && S_unter(*editor_, this).Ask() == S_unter::Answer::Cancelled) return false;
    } else if (Autosave()) {
      // With autosave on, a named document is written without a question; a failed write still
      // makes the result false.
      kept = editor_->SaveDocument(CurrentDocumentPath());
    } else {
      launcher::PlayEventSound(QStringLiteral("message"));
      // "No" leaves kept at true, so the command goes on and the changes are lost, as the user
      // wanted. "Yes" makes the result that of the save.
      if (platform::MessageBox(QStringLiteral("Die Datei    ") + state.documentName +
                                   QStringLiteral("    wurde geändert !\r Wollen Sie die Änderungen speichern?"),
                               QStringLiteral("Achtung"), platform::MsgIcon::Exclamation,
                               platform::MsgButtons::YesNo) == platform::MsgResult::Yes)
        kept = editor_->SaveDocument(CurrentDocumentPath());
    }
  }
  platform::SetMousePointer(platform::MousePointer::Normal);
  return kept;
}

// The gate before the text is replaced or the window closed. The commands may have set the
// hourglass before calling, and SaveIfChanged returns early on a cancel without resetting it, so
// the normal pointer is restored here.
bool Textv::MayLeaveText() {
  if (SaveIfChanged()) return true;
  platform::SetMousePointer(platform::MousePointer::Normal);
  return false;
}

void Textv::NewCommand() {
  WordProcessorState& state = WordState();
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  state.rememberedEntry.clear();
  // A changed import is first offered for export. "Yes" clears unnamedImport in ExportCommand, so
  // SaveIfChanged then judges the text by IsModified; after "No" the flag stays, and SaveIfChanged
  // asks for a name.
  if (state.unnamedImport && editor_->IsModified()) {
    launcher::PlayEventSound(QStringLiteral("message"));
    if (platform::MessageBox(QStringLiteral("Importdatei:   ") + state.documentName +
                                 QStringLiteral("    wurde geändert !\rÄnderungen speichern?"),
                             QStringLiteral("Achtung"), platform::MsgIcon::Critical,
                             platform::MsgButtons::YesNo) == platform::MsgResult::Yes)
      ExportCommand();
  }
  // Must come before the name is reset below: SaveIfChanged still needs the old document's name to
  // tell a named text from an unnamed one and to save it.
  if (!MayLeaveText()) return;
  editor_->FocusEditor();
  editor_->NewDocument();
  state.documentExtension = QString::fromLatin1(kTextExtension);
  state.documentName = QString::fromLatin1(kUntitled);
  RenewTitle();
  editor_->FocusEditor();
}

void Textv::OpenCommand() {
  WordProcessorState& state = WordState();
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  if (!MayLeaveText()) return;
  // Letterheads can be opened as well as letters, so there is nothing to offer only when both
  // lists are empty.
  if (DocumentNames(QString::fromLatin1(kTextExtension)).isEmpty() &&
      DocumentNames(QString::fromLatin1(kLetterheadExtension)).isEmpty()) {
    platform::SetMousePointer(platform::MousePointer::Normal);
    launcher::PlayEventSound(QStringLiteral("message"));
    platform::MessageBox(QStringLiteral("Keine Dateien vorhanden!"));
    return;
  }
  Dateien chooser(QStringLiteral("Datei"), this);
  const Dateien::Answer answer = chooser.Ask();
  editor_->FocusEditor();
  if (answer == Dateien::Answer::Chosen) {
    // The chooser's answer says only whether something was chosen; the file itself is found
    // through CurrentDocumentPath. The name is remembered in the settings after a successful load,
    // so a file that could not be read is not stored there.
    if (editor_->LoadDocument(CurrentDocumentPath())) {
      RememberSetting(kWerkbankSettings, QStringLiteral("Textv"), QStringLiteral("Textname"), state.rememberedEntry);
    } else {
      // The user has been told; a file that could not be read is never saved over.
      state.documentName = QString::fromLatin1(kUntitled);
      state.documentExtension = QString::fromLatin1(kTextExtension);
      editor_->NewDocument();
    }
    RenewTitle();
  }
  // Stands outside the branch, so the date field is brought up to today after a cancelled choice
  // too, in the text that stayed in the window.
  editor_->SetFieldText(TodayText(), kDateField);
  editor_->FocusEditor();
}

void Textv::DeleteCommand() {
  WordProcessorState& state = WordState();
  // The two protected names are compared in capitals, so "Briefkop" is refused as well as
  // "BRIEFKOP".
  const QString upper = state.documentName.toUpper();
  if (upper == QStringLiteral("BILDER") || upper == QStringLiteral("BRIEFKOP")) {
    launcher::PlayEventSound(QStringLiteral("message"));
    platform::MessageBox(
        QStringLiteral("   Diese Datei wird zum Drucken des Briefkopfes verwendet,  \r"
                       "   und darf nicht gelöscht werden. \r\r"
                       "   Nehmen Sie bitte an dieser Datei nur Änderungen vor !   "));
  } else {
    state.rememberedEntry.clear();
    launcher::PlayEventSound(QStringLiteral("alarm"));
    if (platform::MessageBox(QStringLiteral("Wollen Sie wirklich löschen ? "), QStringLiteral("Achtung !"),
                             platform::MsgIcon::Exclamation, platform::MsgButtons::OkCancel,
                             1) == platform::MsgResult::Ok) {
      launcher::PlayEventSound(QStringLiteral("glas"));
      // Fetched while the state still names the document to be deleted; further down the name
      // becomes that of an untitled text.
      const QString path = CurrentDocumentPath();
      editor_->SaveDocument(path);
      // A file that is not there needs no removal and gives no message. When the removal fails the
      // user is told, and the steps below run all the same: the window goes on with an empty,
      // untitled text.
      if (QFile::exists(path) && !QFile::remove(path))
        platform::MessageBox(QStringLiteral("Die Datei %1 konnte nicht gelöscht werden.")
                                 .arg(state.documentName + state.documentExtension),
                             kTitle, platform::MsgIcon::Exclamation);
      RememberSetting(kWerkbankSettings, QStringLiteral("Textv"), QStringLiteral("Textname"), QString());
      editor_->FocusEditor();
      state.documentName = QString::fromLatin1(kUntitled);
      editor_->NewDocument();
      RenewTitle();
    }
  }
  editor_->FocusEditor();
}

void Textv::SaveCommand() { editor_->SaveDocument(CurrentDocumentPath()); }

void Textv::SaveAsCommand() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  editor_->FocusEditor();
  // The answer is not looked at because no step depends on it: after a cancel the text simply
  // stays as it is.
  S_unter(*editor_, this).Ask();
  editor_->FocusEditor();
}

// An import replaces the text as New and Open do, so it asks about changes first; the text
// it brings is a document of its own, not the one that was in the window.
void Textv::ImportCommand() {
  // The import dialog opens only after the old text may be left, and the state below changes only
  // when a text has really come in. A cancel at either point leaves name and extension as they
  // were.
  if (!MayLeaveText() || !editor_->ShowImportDialog()) return;
  WordProcessorState& state = WordState();
  // Makes SaveIfChanged ask for a name when this text is left, even if it was not edited after the
  // import.
  state.unnamedImport = true;
  state.documentName = QString::fromLatin1(kUntitled);
  state.documentExtension = QString::fromLatin1(kTextExtension);
  RenewTitle();
}

void Textv::ExportCommand() {
  editor_->ShowExportDialog(PrintName());
  WordState().unnamedImport = false;
}

// Writes the words that TruthText reads back when the next window opens. A failed write is
// reported but does not undo the mark, so the choice still holds for this window.
void Textv::ToggleAutosave() {
  // The item has already changed its mark.
  platform::TellIfNotWritten(WriteSetting(kWerkbankSettings, kAutosaveSection, kAutosaveKey,
                                          Autosave() ? QStringLiteral("True") : QStringLiteral("False")),
                             SettingsFilePath(kWerkbankSettings));
}

// Used at the start and again by ToggleSpelling when the editor refuses. Without a stored choice
// spelling is on.
void Textv::StartSpelling() {
  QAction* item = Item(QStringLiteral("mnu_Rechtschreibung"));
  const bool wanted = TruthText(ReadSetting(kWerkbankSettings, kAutosaveSection, kSpellingKey, QStringLiteral("True")));
  // The editor is not asked when no dictionary is installed, and its refusal is treated like a
  // missing one. The item turns grey but the stored wish is not touched, so it counts again for a
  // later window that finds a dictionary.
  if (!DictionaryInstalled() || !editor_->SetSpellChecking(wanted)) {
    const QString why = QStringLiteral("Kein deutsches Wörterbuch installiert");
    item->setChecked(false);
    item->setEnabled(false);
    item->setStatusTip(why);
    // The menu shows this text because BuildMenus turned on tool tips for "Extras".
    item->setToolTip(why);
    return;
  }
  item->setChecked(wanted);
}

void Textv::ToggleSpelling() {
  // The item has already changed its mark.
  QAction* item = Item(QStringLiteral("mnu_Rechtschreibung"));
  // The editor is asked first and the setting written afterwards, so a refused change does not
  // reach the settings file.
  if (!editor_->SetSpellChecking(item->isChecked())) {
    StartSpelling();  // the dictionary went away since the window opened
    return;
  }
  platform::TellIfNotWritten(WriteSetting(kWerkbankSettings, kAutosaveSection, kSpellingKey,
                                          item->isChecked() ? QStringLiteral("True") : QStringLiteral("False")),
                             SettingsFilePath(kWerkbankSettings));
}

void Textv::EndCommand() {
  if (!MayLeaveText()) return;
  // Set before done, so that a close event arriving while the dialog ends goes on to the base
  // class and does not ask about the text a second time.
  ending_ = true;
  done(0);
}

// QDialog calls this for the Escape key; without the override that key would close the window with
// no question about changes.
void Textv::reject() { EndCommand(); }

void Textv::closeEvent(QCloseEvent* event) {
  if (ending_) return QDialog::closeEvent(event);
  // Refused first, because EndCommand may find that the text has to stay; if the text may go,
  // EndCommand ends the dialog itself through done.
  event->ignore();
  EndCommand();
}

// Serves the button and the menu item. The item is grey without a selection but the button is not,
// so the selection has to be checked here.
void Textv::CutButton() {
  if (editor_->HasSelection()) {
    editor_->FocusEditor();
    editor_->CutSelection();
    editor_->FocusEditor();
  } else {
    platform::MessageBox(QStringLiteral("Kein Bereich markiert!"), kTitle, platform::MsgIcon::Exclamation);
  }
  editor_->FocusEditor();
}

void Textv::CopyButton() {
  if (editor_->HasSelection())
    editor_->CopySelection();
  else
    platform::MessageBox(QStringLiteral("Kein Bereich markiert!"), kTitle, platform::MsgIcon::Exclamation);
  editor_->FocusEditor();
}

// Checked here for the same reason as in CutButton: the tool bar's button stays enabled when there
// is nothing to paste.
void Textv::PasteButton() {
  if (editor_->CanPaste()) {
    editor_->PasteClipboard();
  } else {
    launcher::PlayEventSound(QStringLiteral("message"));
    platform::MessageBox(QStringLiteral("Die Zwischenablage ist leer!"), kTitle, platform::MsgIcon::Exclamation);
  }
  editor_->FocusEditor();
}

// Returns when the window has been closed. The hourglass covers the time it takes to build the
// window, and the constructor sets the normal pointer again. The window lives on the stack, so it
// and its editor are gone on return, while WordState() lasts beyond it.
void OpenWordProcessor(QWidget* parent) {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  Textv window(parent);
  window.exec();
}

}  // namespace werkbank::wordproc
