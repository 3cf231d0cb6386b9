#pragma once

#include <QPageLayout>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include "wordproc/text_document_format.h"
#include "wordproc/text_import_export.h"
#include "wordproc/text_pictures.h"

class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class QStackedLayout;

namespace werkbank::wordproc {

// The bits of the character attribute word.
enum CharAttribute : int {
  kBold = 1,
  kUnderline = 2,
  kItalic = 4,
  kStrikeOut = 8,
  kSubscript = 16,
  kSuperscript = 32,
  kAllAttributes = 63,
};

// Paragraph alignment and line spacing codes.
enum Alignment : int { kLeft = 0, kRight = 1, kCentred = 2, kJustified = 3 };
enum Spacing : int { kSingle = 0, kOneAndAHalf = 1, kDouble = 2 };

class TextArea;
class SpellHighlighter;

// For one print: the printer set to the whole paper, which gets its own page setup back
// afterwards, so that the program's printer keeps the user's setup.
class WholePaper {
 public:
  explicit WholePaper(QPrinter& printer);
  ~WholePaper();
  WholePaper(const WholePaper&) = delete;
  WholePaper& operator=(const WholePaper&) = delete;

 private:
  QPrinter& printer_;
  QPageLayout layout_;
  bool fullPage_;
};

// Tells the user that the printer refused the print.
void TellPrinterRefused();

// The editing component of the word processor: a text area for letters with tables,
// pictures and merge fields, its page preview, and its own dialogs. Everything the
// windows ask of the editor goes through the operations here; a file it cannot load or
// save it reports itself.
class TextEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TextEditor(QWidget* parent = nullptr);
  ~TextEditor() override;

  QTextEdit* Area() const;
  TextDocument& Document() const { return *document_; }
  const PageFormat& Page() const { return page_; }
  void SetPage(const PageFormat& page);

  // Documents by path. False when it failed (the user has been told).
  bool LoadDocument(const QString& path);
  bool SaveDocument(const QString& path);
  void NewDocument();
  bool IsModified() const;

  bool HasSelection() const;
  bool CanPaste() const;
  bool CanUndo() const;
  void CutSelection();
  void CopySelection();
  void PasteClipboard();
  void DeleteSelection();
  void SelectAll();
  void Undo();

  // The attribute word of the selection: a bit is set when every selected character has
  // it (of the cursor's format when nothing is selected).
  int CharAttributes() const;
  void SetCharAttributes(int mask, int value);
  int ParagraphAlignment() const;
  void SetParagraphAlignment(int code);
  int LineSpacing() const;
  void SetLineSpacing(int code);

  bool ShowLineBreaks() const { return showLineBreaks_; }
  bool ShowTabs() const { return showTabs_; }
  bool ShowSpaces() const { return showSpaces_; }
  bool AutoWrap() const { return autoWrap_; }
  bool PictureFrames() const { return pictureFrames_; }
  bool ScreenFonts() const { return screenFonts_; }
  void SetShowLineBreaks(bool on);
  void SetShowTabs(bool on);
  void SetShowSpaces(bool on);
  void SetAutoWrap(bool on);
  void SetPictureFrames(bool on);
  void SetScreenFonts(bool on);

  void TogglePreview();
  bool PreviewActive() const;
  QPrintPreviewWidget* Preview() const { return preview_; }

  bool CursorInTable() const;
  // A table of that many rows and columns at the cursor; nothing when either is below 1.
  void InsertTable(int rows, int columns);
  // A row below the cursor's, or the cursor's row away; nothing outside a table.
  void InsertTableRow();
  void DeleteTableRow();
  void InsertPageBreak();
  void Repaginate();
  void ReformatText();

  // Searching: the last search is remembered for FindAgain, which asks for one when there
  // is none yet.
  bool Find(const QString& text, bool caseSensitive);
  bool FindAgain();
  int ReplaceAll(const QString& text, const QString& with, bool caseSensitive);
  QString LastSearch() const { return lastSearch_; }

  // The component's own dialogs.
  void ShowFontDialog();
  void ShowFontColourDialog();
  void ShowBackgroundColourDialog();
  void ShowParagraphDialog();
  void ShowDocumentFormatDialog();
  void ShowPrinterSetupDialog();
  // Prints the document on the printer the user chooses; the name is proposed for a PDF file.
  void ShowPrintDialog(const QString& documentName);
  void ShowFindDialog();
  void ShowReplaceDialog();
  void ShowInsertPictureDialog();
  // Import and export: true when a file was read or written. The export proposes the
  // document's name.
  bool ShowImportDialog();
  bool ShowExportDialog(const QString& documentName);
  void ShowDocumentInfo(const QString& documentName);

  // Inserts the picture file at the cursor; false when it cannot (the user has been told).
  bool InsertPicture(const QString& path);
  bool Import(const QString& path);
  bool Export(const QString& path);
  // Prints onto the printer (or the PDF file it stands for), with the layers drawn under
  // every page; false when the printer refused (the user has been told).
  bool PrintOn(QPrinter& printer, const QList<PageLayer>& layers = {});

  void SaveSettingsAsDefault();
  // Draws the text, and the preview when it shows, anew.
  void RefreshView();
  void FocusEditor();

  void SetFieldText(const QString& text, int number);
  void InsertField(const QString& text, int options, int number);

  // Spelling as you type (off until switched on): false when there is no German dictionary,
  // and then nothing changes.
  bool SetSpellChecking(bool on);
  SpellHighlighter* Spelling() const { return spelling_; }
  // The text's context menu for a position in the document, with the spelling's items on a
  // marked word. The caller owns it.
  QMenu* ContextMenuAt(int position);

 signals:
  // The user changed the text: typing, pasting, any editing command.
  void UserInput();

 private:
  void ApplyViewOptions();
  void ApplyDefaults();
  void ReadDefaults();
  template <typename Step>
  void Quietly(Step step);

  TextDocument* document_;
  TextArea* area_;
  QPrintPreviewWidget* preview_;
  QPrinter* previewPrinter_;
  QStackedLayout* stack_;
  PageFormat page_;
  bool quiet_ = false;
  bool showLineBreaks_ = false;
  bool showTabs_ = false;
  bool showSpaces_ = false;
  bool autoWrap_ = true;
  bool pictureFrames_ = false;
  bool screenFonts_ = true;
  QString lastSearch_;
  bool lastCaseSensitive_ = false;
  SpellHighlighter* spelling_ = nullptr;
};

}  // namespace werkbank::wordproc
