/*
 * Edits one text document on screen, previews it as pages and carries out the word processor's
 * commands on it. The editing area and the page preview share one document and take turns in a
 * stack; the page format lives beside the document, because wrapping, preview, printing and export
 * all take it from there. Loading, creating and importing replace the content, then set the page
 * format, then apply the default font and view options, in that order, since the wrap width
 * depends on the page. Changes the program makes itself can be muted so that they are not
 * announced as user input.
 */
#include "wordproc/text_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>
#include <functional>
#include <memory>

#include "platform/core/regular_file.h"
#include "platform/print/print_target.h"
#include "platform/print/printer_setup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/widget_helpers.h"
#include "settings/settings_store.h"
#include "wordproc/absatz_dialog.h"
#include "wordproc/dokument_format_dialog.h"
#include "wordproc/merge_fields.h"
#include "wordproc/spell_check.h"
#include "wordproc/spell_highlighter.h"
#include "wordproc/suchen_dialog.h"
#include "wordproc/text_document_store.h"
#include "wordproc/text_import_export.h"

namespace werkbank::wordproc {

namespace {

const QString kTitle = QStringLiteral("Textverarbeitung");
// This one is a key, not a caption: stored defaults are looked up under this section, so a changed
// text would leave saved settings unfound.
const QString kSection = QStringLiteral("Textverarbeitung");

// Pictures in the text, drawn as they are or, when the editor is told so, as frames only
// (which keeps large letters with many pictures quick to scroll).
class PictureHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  explicit PictureHandler(QObject* parent) : QObject(parent) {}
  bool framesOnly = false;

  // The layout asks for the size here and reserves that room. A missing side follows from the
  // natural proportions: a 400 x 200 picture with only the width 100 set gets the height 100 * 200
  // / 400 = 50. When the picture cannot be found, the one given side is used for both. framesOnly
  // plays no part, so switching it never moves the text.
  QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override {
    const QTextImageFormat image = format.toImageFormat();
    const QSizeF natural = Picture(document, image.name()).size();
    QSizeF size(image.width(), image.height());
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    // Without a picture and without a stored size there is nothing to derive from; a fixed square
    // keeps the place visible instead of collapsing to nothing.
    if (natural.isEmpty() && !hasWidth && !hasHeight) return {48, 48};  // an empty frame
    if (!hasWidth && !hasHeight)
      size = natural;
    else if (!hasHeight)
      size.setHeight(natural.isEmpty() ? size.width() : size.width() * natural.height() / natural.width());
    else if (!hasWidth)
      size.setWidth(natural.isEmpty() ? size.height() : size.height() * natural.width() / natural.height());
    return size;
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                  const QTextFormat& format) override {
    const QImage image = Picture(document, format.toImageFormat().name());
    // A picture that cannot be found is drawn as a crossed frame too, even when pictures are
    // switched on, so the reader sees that something belongs here.
    if (framesOnly || image.isNull()) {
      painter->save();
      // A pen of width 0 is cosmetic: it stays one pixel wide however the painter is scaled.
      painter->setPen(QPen(Qt::gray, 0, Qt::DashLine));
      // One pixel less on the right and at the bottom keeps these two lines inside the room that
      // the layout reserved.
      painter->drawRect(rect.adjusted(0, 0, -1, -1));
      painter->drawLine(rect.topLeft(), rect.bottomRight());
      painter->drawLine(rect.bottomLeft(), rect.topRight());
      painter->restore();
    } else {
      painter->drawImage(rect, image);
    }
  }

 private:
  // Looks the picture up among the document's resources by the name stored in the text. An unknown
  // name gives a null image, whose empty size intrinsicSize tests and whose nullness drawObject
  // tests.
  static QImage Picture(QTextDocument* document, const QString& name) {
    return document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
  }
};

int Bits(const QTextCharFormat& format) {
  int bits = 0;
  // Weights from DemiBold upwards count as bold, so text with such a weight shows as bold although
  // SetCharAttributes itself writes only Bold or Normal.
  if (format.fontWeight() >= QFont::DemiBold) bits |= kBold;
  if (format.fontUnderline()) bits |= kUnderline;
  if (format.fontItalic()) bits |= kItalic;
  if (format.fontStrikeOut()) bits |= kStrikeOut;
  if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) bits |= kSubscript;
  if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) bits |= kSuperscript;
  return bits;
}

QString ReadOption(const char* key, const QString& fallback) {
  return ReadSetting(kWerkbankSettings, kSection, QString::fromLatin1(key), fallback);
}

const QString kLeaveTextHint =
    QStringLiteral("Tab setzt einen Tabulator; Strg+Tab oder Umschalt+Tab verlässt den Text.");

}  // namespace

// The text area: Enter after a page break does not carry the break into the new paragraph.
// Tab is the letter's own (tab stops); Ctrl+Tab and Shift+Tab leave the text, as they do in
// other editors, so that the keyboard alone reaches the rest of the window.
class TextArea : public QTextEdit {
 public:
  explicit TextArea(QWidget* parent) : QTextEdit(parent) {}
  std::function<QMenu*(int position)> contextMenu;

  // Marks drawn over the text on the screen only: tabs as arrows, blanks as dots, each on its
  // own switch (the text layout would show them only both at once).
  void SetMarks(bool tabs, bool blanks) {
    // Repaint only on a real change; ApplyViewOptions calls this every time, whichever option was
    // switched.
    if (tabs == tabs_ && blanks == blanks_) return;
    tabs_ = tabs, blanks_ = blanks;
    viewport()->update();
  }

 protected:
  // The menu is built for the place under the mouse, not for the text cursor. The callback hands
  // over ownership, and the menu is deleted once exec returns. contextMenu must be set before the
  // first event arrives; the editor's constructor does so.
  void contextMenuEvent(QContextMenuEvent* event) override {
    const std::unique_ptr<QMenu> menu(contextMenu(cursorForPosition(event->pos()).position()));
    menu->exec(event->globalPos());
  }

  // A page break shows as a dashed line across the page above the paragraph it begins (after
  // the paragraph it ends); the printed pages show it by beginning a new page instead.
  void paintEvent(QPaintEvent* event) override {
    // The text is painted first and the base class has finished with the viewport by then, so the
    // lines and marks land on top of it.
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    // From here on the painter works in document coordinates, the same ones in which the layout
    // reports its paragraphs; without the shift the marks would stay put while the text scrolls.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRectF visible(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size());
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    // The line reaches at least to the right edge of the window, even when the document is
    // narrower than it.
    const qreal width = std::max(document()->size().width(), visible.right());
    // From the first paragraph shown, and those beside it (in the cells of a table row).
    QTextBlock first = cursorForPosition(QPoint(0, 0)).block();
    // The paragraph at the top left corner may have neighbours that come earlier in the document
    // yet still reach into view, as in the left cells of a row. Going back ends at the first
    // paragraph that lies wholly above.
    while (first.previous().isValid() && layout->blockBoundingRect(first.previous()).bottom() >= visible.top())
      first = first.previous();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
      const QRectF box = layout->blockBoundingRect(block);
      // A paragraph above the view is skipped but does not end the loop: a short cell may lie
      // above while the next, taller one is still visible.
      if (box.bottom() < visible.top()) continue;
      if (box.top() > visible.bottom()) break;
      const QTextFormat::PageBreakFlags breaks = block.blockFormat().pageBreakPolicy();
      painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
      if (breaks & QTextFormat::PageBreak_AlwaysBefore)
        painter.drawLine(QPointF(0, box.top()), QPointF(width, box.top()));
      if (breaks & QTextFormat::PageBreak_AlwaysAfter)
        painter.drawLine(QPointF(0, box.bottom()), QPointF(width, box.bottom()));
      if (tabs_ || blanks_) DrawMarks(painter, block, box.topLeft());
    }
  }

  // Caught here and not in keyPressEvent, because QWidget deals with Tab and focus changes in
  // event(), before the key press handler is reached.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool control = key->modifiers() & Qt::ControlModifier;
      // Qt reports Shift+Tab as Key_Backtab, so it needs no look at the modifiers. It moves the
      // focus backwards; Ctrl+Tab moves it forwards.
      if (key->key() == Qt::Key_Backtab || (control && key->key() == Qt::Key_Tab)) {
        // Past QTextEdit's own, which keeps the focus in an editable text.
        QWidget::focusNextPrevChild(key->key() != Qt::Key_Backtab);
        // The key counts as used up, so no tab is inserted into the text as well.
        return true;
      }
    }
    return QTextEdit::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    // The base class splits the paragraph first. The cursor then stands in the new paragraph,
    // which has inherited the format of the old one, page break included.
    QTextEdit::keyPressEvent(event);
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return;
    QTextCursor cursor = textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    if (format.pageBreakPolicy() == QTextFormat::PageBreak_Auto) return;
    // Only the break policy is changed in the copied format, so alignment, indents and spacing
    // carry over to the new paragraph as usual.
    format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    cursor.setBlockFormat(format);
  }

 private:
  // Origin is the paragraph's top left corner in the document, while the lines of a text layout
  // are placed relative to it. Each mark is therefore origin plus line position plus the
  // horizontal place of the character.
  void DrawMarks(QPainter& painter, const QTextBlock& block, QPointF origin) const {
    const QTextLayout* text = block.layout();
    const QString characters = block.text();
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::gray);
    for (int i = 0; i < characters.size(); ++i) {
      const QChar c = characters[i];
      // Uninteresting characters are passed over before the line lookup. A non-breaking space gets
      // the same dot as an ordinary one.
      if (!(tabs_ && c == u'\t') && !(blanks_ && (c == u' ' || c == QChar::Nbsp))) continue;
      const QTextLine line = text->lineForTextPosition(i);
      // A paragraph that has not been laid out has no line for the position, and so no place to
      // draw at.
      if (!line.isValid()) continue;
      const qreal from = line.cursorToX(i), to = line.cursorToX(i + 1);
      // A little above the baseline, about the middle of small letters: with an ascent of 20 the
      // mark sits 13 below the top of the line.
      const QPointF at = origin + QPointF(0, line.y() + line.ascent() * 0.65);
      if (c == u'\t') {
        // A tab from 10 to 50 gets a shaft from 12 to 48. One from 10 to 13 would leave no room,
        // so the end is raised to 14 and the arrow keeps a shaft of 2.
        const qreal end = std::max(from + 4, to - 2);
        painter.drawLine(at + QPointF(from + 2, 0), at + QPointF(end, 0));
        painter.drawLine(at + QPointF(end, 0), at + QPointF(end - 3, -3));
        painter.drawLine(at + QPointF(end, 0), at + QPointF(end - 3, 3));
      } else {
        painter.drawEllipse(at + QPointF((from + to) / 2, 0), 1.2, 1.2);
      }
    }
  }

  bool tabs_ = false;
  bool blanks_ = false;
};

TextEditor::TextEditor(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("HighEdit1"));
  document_ = new TextDocument(this);
  area_ = new TextArea(this);
  area_->setObjectName(QStringLiteral("Textfeld"));
  area_->setDocument(document_);
  area_->setAcceptRichText(true);
  area_->contextMenu = [this](int position) { return ContextMenuAt(position); };
  platform::Announce(area_, QStringLiteral("Text"));
  area_->setAccessibleDescription(kLeaveTextHint);
  area_->setToolTip(kLeaveTextHint);
  auto* pictures = new PictureHandler(this);
  // The handler belongs to the document's layout object, where SetPictureFrames finds it again. It
  // takes over image objects, which is what makes frames instead of pictures possible.
  document_->documentLayout()->registerHandler(QTextFormat::ImageObject, pictures);
  RegisterFieldPadding(*document_);

  previewPrinter_ = new QPrinter(QPrinter::ScreenResolution);
  // With PDF output the preview's printer does not depend on a printer being installed.
  previewPrinter_->setOutputFormat(QPrinter::PdfFormat);
  preview_ = new QPrintPreviewWidget(previewPrinter_, this);
  preview_->setObjectName(QStringLiteral("Seitenansicht"));
  platform::Announce(preview_, QStringLiteral("Seitenansicht"));
  // The page format is read when the preview paints, not now, so a later change of page_ shows as
  // soon as the preview is updated.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { PrintDocumentPages(*document_, page_, *printer); });

  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(area_);
  stack_->addWidget(preview_);
  // Format changes raise this signal as well as typed text. Whatever the program does inside
  // Quietly stays silent here.
  connect(document_, &QTextDocument::contentsChange, this, [this] {
    if (!quiet_) emit UserInput();
  });
  // The cursor just behind a field types plain text, not more of the field.
  connect(area_, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
    if (format.hasProperty(kFieldNumber)) area_->setCurrentCharFormat(WithoutField(format));
  });
  // These two come last and in this order. ReadDefaults reaches the picture handler and the stack,
  // which must exist by now, and NewDocument applies the options that ReadDefaults has just read.
  ReadDefaults();
  NewDocument();
}

TextEditor::~TextEditor() {
  // Goes first, while the text area still exists, because the highlighter holds a callback that
  // asks the area for its cursor.
  delete spelling_;
  // The preview uses the printer without owning it, so it must be gone before the printer is
  // deleted.
  delete preview_;
  delete previewPrinter_;
}

QTextEdit* TextEditor::Area() const { return area_; }

// Runs a step without announcing its changes as user input. The former value is put back instead
// of false, so a quiet step inside another does not end the silence of the outer one. The
// document's modified flag is a separate matter, which callers settle themselves.
template <typename Step>
void TextEditor::Quietly(Step step) {
  const bool was = quiet_;
  quiet_ = true;
  step();
  quiet_ = was;
}

// The wrap width follows from paper and margins, hence the view options are applied again. The
// document is not marked as modified here; a caller acting for the user does that.
void TextEditor::SetPage(const PageFormat& page) {
  page_ = page;
  ApplyViewOptions();
  RefreshView();
}

// Replaces the content, and reports false when nothing could be loaded. Warnings concern single
// parts of a document that did load, so they are shown but still count as success.
bool TextEditor::LoadDocument(const QString& path) {
  LoadedDocument loaded;
  Quietly([&] { loaded = LoadTextDocument(path, *document_); });
  // A failed load leaves the document empty, so it gets the standard page like any new one. This
  // must precede ApplyDefaults, which computes the wrap width from page_.
  page_ = loaded.ok ? loaded.page : PageFormat{};
  // Words the user chose to ignore belong to the document that was just replaced.
  if (spelling_) spelling_->ForgetIgnored();
  ApplyDefaults();
  area_->moveCursor(QTextCursor::Start);
  RefreshView();
  if (!loaded.ok) {
    platform::MessageBox(loaded.error, kTitle, platform::MsgIcon::Exclamation);
    return false;
  }
  if (!loaded.warnings.isEmpty())
    platform::MessageBox(loaded.warnings.join(u'\n'), kTitle, platform::MsgIcon::Information);
  return true;
}

bool TextEditor::SaveDocument(const QString& path) {
  if (const std::optional<QString> error = SaveTextDocument(path, *document_, page_)) {
    platform::MessageBox(*error, kTitle, platform::MsgIcon::Critical);
    return false;
  }
  // Cleared only once the file is written: after a failed save the text still counts as unsaved.
  document_->setModified(false);
  return true;
}

void TextEditor::NewDocument() {
  // Emptying the document is no input of the user, leaves nothing to undo and nothing to save.
  Quietly([this] {
    document_->clear();
    ClearPictureCache(*document_);
    document_->clearUndoRedoStacks();
    document_->setModified(false);
  });
  if (spelling_) spelling_->ForgetIgnored();
  page_ = PageFormat{};
  ApplyDefaults();
  RefreshView();
}

bool TextEditor::IsModified() const { return document_->isModified(); }
bool TextEditor::HasSelection() const { return area_->textCursor().hasSelection(); }
bool TextEditor::CanPaste() const { return area_->canPaste(); }
bool TextEditor::CanUndo() const { return document_->isUndoAvailable(); }
void TextEditor::CutSelection() { area_->cut(); }
void TextEditor::CopySelection() { area_->copy(); }
void TextEditor::PasteClipboard() { area_->paste(); }
// textCursor() returns a copy, but a copy edits the same document, so the removal takes effect.
// Without a selection nothing happens.
void TextEditor::DeleteSelection() { area_->textCursor().removeSelectedText(); }
void TextEditor::SelectAll() { area_->selectAll(); }
void TextEditor::Undo() { area_->undo(); }

// Tells which attributes the whole selection has. It starts with every bit and keeps those found
// in each piece of text touched: "bold italic" next to "bold" leaves only bold. Without a
// selection the format at the cursor decides.
int TextEditor::CharAttributes() const {
  const QTextCursor cursor = area_->textCursor();
  if (!cursor.hasSelection()) return Bits(cursor.charFormat());
  int bits = kAllAttributes;
  const int start = cursor.selectionStart(), end = cursor.selectionEnd();
  for (QTextBlock block = document_->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Pieces that merely touch the selection do not count. For a selection from 5 to 10, a piece
      // covering 0 to 5 and one beginning at 10 are both passed over.
      if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
      bits &= Bits(fragment.charFormat());
    }
  }
  return bits;
}

// The mask names the attributes to change and value gives their new state. Mask bold and italic
// with value bold switches bold on and italic off, and leaves an underline as it is, because
// properties that are not set in the format are not merged.
void TextEditor::SetCharAttributes(int mask, int value) {
  const int bits = (CharAttributes() & ~mask) | (value & mask);
  QTextCharFormat format;
  if (mask & kBold) format.setFontWeight(bits & kBold ? QFont::Bold : QFont::Normal);
  if (mask & kUnderline) format.setFontUnderline(bits & kUnderline);
  if (mask & kItalic) format.setFontItalic(bits & kItalic);
  if (mask & kStrikeOut) format.setFontStrikeOut(bits & kStrikeOut);
  // Subscript and superscript share one property, so both bits are considered together. Taking
  // superscript away from subscript text therefore leaves it subscript, since that bit comes from
  // the current attributes.
  if (mask & (kSubscript | kSuperscript))
    format.setVerticalAlignment(bits & kSuperscript ? QTextCharFormat::AlignSuperScript
                                : bits & kSubscript ? QTextCharFormat::AlignSubScript
                                                    : QTextCharFormat::AlignNormal);
  area_->mergeCurrentCharFormat(format);
}

int TextEditor::ParagraphAlignment() const {
  // The alignment value also carries vertical flags; only the horizontal part matters here.
  // Whatever is neither right, centred nor justified is reported as left.
  const Qt::Alignment alignment = area_->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  if (alignment & Qt::AlignRight) return kRight;
  if (alignment & Qt::AlignHCenter) return kCentred;
  if (alignment & Qt::AlignJustify) return kJustified;
  return kLeft;
}

void TextEditor::SetParagraphAlignment(int code) {
  // The position in this array is the meaning of the codes 0 to 3, so its order must agree with
  // the constants that ParagraphAlignment returns.
  static const Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
  if (code < 0 || code > 3) return;
  QTextBlockFormat format;
  format.setAlignment(kAlignments[code]);
  // Merging changes every paragraph the selection touches and leaves their indents, spacing and
  // page breaks alone.
  area_->textCursor().mergeBlockFormat(format);
}

// Any spacing is rounded to one of the three the editor offers, with the limits halfway between
// 100, 150 and 200 percent: 160 counts as one and a half, 180 as double. Fixed or minimum line
// heights are reported as single.
int TextEditor::LineSpacing() const {
  const QTextBlockFormat format = area_->textCursor().blockFormat();
  if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight) return kSingle;
  if (format.lineHeight() >= 175) return kDouble;
  if (format.lineHeight() >= 125) return kOneAndAHalf;
  return kSingle;
}

void TextEditor::SetLineSpacing(int code) {
  if (code < 0 || code > 2) return;
  QTextBlockFormat format;
  if (code == kSingle)
    format.setLineHeight(0, QTextBlockFormat::SingleHeight);
  else
    format.setLineHeight(code == kDouble ? 200 : 150, QTextBlockFormat::ProportionalHeight);
  area_->textCursor().mergeBlockFormat(format);
}

// Each of these switches only stores its value; ApplyViewOptions then compares all options with
// what is in force, so setting a value again is cheap.
void TextEditor::SetShowLineBreaks(bool on) { showLineBreaks_ = on, ApplyViewOptions(); }
void TextEditor::SetShowTabs(bool on) { showTabs_ = on, ApplyViewOptions(); }
void TextEditor::SetShowSpaces(bool on) { showSpaces_ = on, ApplyViewOptions(); }
void TextEditor::SetAutoWrap(bool on) { autoWrap_ = on, ApplyViewOptions(); }
void TextEditor::SetScreenFonts(bool on) { screenFonts_ = on, ApplyViewOptions(); }

void TextEditor::SetPictureFrames(bool on) {
  pictureFrames_ = on;
  auto* handler =
      dynamic_cast<PictureHandler*>(document_->documentLayout()->handlerForObject(QTextFormat::ImageObject));
  // A repaint is enough after this, as the handler reports the same sizes with frames as with
  // pictures.
  if (handler) handler->framesOnly = on;
  RefreshView();
}

// Every change of these lays the whole document out again: only real changes are made.
void TextEditor::ApplyViewOptions() {
  // The flag for tabs and spaces is always removed, since the text area draws those marks itself,
  // each on its own switch. Only paragraph and line ends are left to the layout.
  QTextOption option = document_->defaultTextOption();
  QTextOption::Flags flags =
      option.flags() & ~(QTextOption::ShowLineAndParagraphSeparators | QTextOption::ShowTabsAndSpaces);
  if (showLineBreaks_) flags |= QTextOption::ShowLineAndParagraphSeparators;
  if (flags != option.flags()) {
    option.setFlags(flags);
    document_->setDefaultTextOption(option);
  }
  area_->SetMarks(showTabs_, showSpaces_);
  const QTextEdit::LineWrapMode mode = autoWrap_ ? QTextEdit::FixedPixelWidth : QTextEdit::NoWrap;
  // The text is wrapped at the width it has on paper. For the standard page that is 11906 - 1417 -
  // 1134 = 9355 twips, about 16.5 cm.
  const int width = platform::TwipsToScreenX(page_.paperWidth - page_.left - page_.right);
  if (area_->lineWrapMode() != mode) area_->setLineWrapMode(mode);
  // The width means nothing while wrapping is off. It is set once wrapping is switched on again,
  // because every switch passes through here.
  if (autoWrap_ && area_->lineWrapColumnOrWidth() != width) area_->setLineWrapColumnOrWidth(width);
  QFont font = document_->defaultFont();
  const auto hinting = screenFonts_ ? QFont::PreferDefaultHinting : QFont::PreferNoHinting;
  if (font.hintingPreference() != hinting) {
    font.setHintingPreference(hinting);
    document_->setDefaultFont(font);
  }
}

void TextEditor::ReadDefaults() {
  const auto on = [](const char* key, bool fallback) {
    // Anything but "0" counts as on, so both "-1", which SaveSettingsAsDefault writes, and a "1"
    // switch an option on.
    return ReadOption(key, fallback ? QStringLiteral("-1") : QStringLiteral("0")) != QStringLiteral("0");
  };
  autoWrap_ = on("Umbruch", true);
  pictureFrames_ = on("Bildrahmen", false);
  showLineBreaks_ = on("Zeilenenden", false);
  showTabs_ = on("Tabs", false);
  showSpaces_ = on("Leerzeichen", false);
  screenFonts_ = on("Bildschirmschriften", true);
  // The picture option alone is passed on here, because ApplyViewOptions does not handle it; the
  // others take effect with the next ApplyDefaults.
  SetPictureFrames(pictureFrames_);
}

void TextEditor::ApplyDefaults() {
  QFont font(ReadOption("Schriftart", QStringLiteral("DejaVu Serif")));
  bool ok = false;
  const double size = ReadOption("Schriftgrad", QStringLiteral("12")).toDouble(&ok);
  // Sizes from 4 to 200 points are accepted. "250" as well as a text that is no number, such as
  // "10,5" with its comma, falls back to 12.
  font.setPointSizeF(ok && size >= 4 && size <= 200 ? size : 12);
  // Taken over from the present font, so that a new family or size does not undo the hinting
  // chosen by the view options.
  font.setHintingPreference(document_->defaultFont().hintingPreference());
  if (font != document_->defaultFont()) document_->setDefaultFont(font);
  ApplyViewOptions();
}

// Stores the font at the cursor and the present view options as defaults. The keys and the "-1"
// and "0" must match what ReadDefaults and ApplyDefaults read. Values written before a refusal
// stay written.
void TextEditor::SaveSettingsAsDefault() {
  const auto flag = [](bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); };
  const QFont font = area_->textCursor().charFormat().font();
  const std::pair<QString, QString> settings[] = {
      {QStringLiteral("Schriftart"), font.family()},
      {QStringLiteral("Schriftgrad"), QString::number(font.pointSizeF())},
      {QStringLiteral("Umbruch"), flag(autoWrap_)},
      {QStringLiteral("Bildrahmen"), flag(pictureFrames_)},
      {QStringLiteral("Zeilenenden"), flag(showLineBreaks_)},
      {QStringLiteral("Tabs"), flag(showTabs_)},
      {QStringLiteral("Leerzeichen"), flag(showSpaces_)},
      {QStringLiteral("Bildschirmschriften"), flag(screenFonts_)},
  };
  // One message for the lot: a file that refuses the first value refuses the others too.
  for (const auto& [key, value] : settings)
    if (!platform::TellIfNotWritten(WriteSetting(kWerkbankSettings, kSection, key, value),
                                    SettingsFilePath(kWerkbankSettings)))
      return;
}

void TextEditor::TogglePreview() {
  if (PreviewActive()) {
    stack_->setCurrentWidget(area_);
  } else {
    stack_->setCurrentWidget(preview_);
    // RefreshView passes over a hidden preview, so it may be out of date and has to be drawn anew
    // each time it is brought up.
    preview_->updatePreview();
  }
}

bool TextEditor::PreviewActive() const { return stack_->currentWidget() == preview_; }

bool TextEditor::CursorInTable() const { return area_->textCursor().currentTable() != nullptr; }

// Sizes below 1 are ignored, larger ones cut: 1000 rows by 2 columns become 500 by 2. The cursor
// ends in the first cell, ready for typing.
void TextEditor::InsertTable(int rows, int columns) {
  if (rows < 1 || columns < 1) return;
  QTextTableFormat format;
  format.setBorder(1);
  format.setBorderCollapse(true);
  format.setCellPadding(4);
  format.setCellSpacing(0);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  QTextCursor cursor = area_->textCursor();
  QTextTable* table = cursor.insertTable(std::min(rows, 500), std::min(columns, 63), format);
  area_->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

void TextEditor::InsertTableRow() {
  const QTextCursor cursor = area_->textCursor();
  // Rows are inserted before the given index, so index + 1 places the new one below the cursor's
  // row. In the last row that index equals the row count, and the row is appended.
  if (QTextTable* table = cursor.currentTable()) table->insertRows(table->cellAt(cursor).row() + 1, 1);
}

void TextEditor::DeleteTableRow() {
  const QTextCursor cursor = area_->textCursor();
  // Removing the only row of a table removes the table itself.
  if (QTextTable* table = cursor.currentTable()) table->removeRows(table->cellAt(cursor).row(), 1);
}

void TextEditor::InsertPageBreak() {
  QTextCursor cursor = area_->textCursor();
  // The new paragraph begins as a copy of the current format, with only the break added. Text
  // behind the cursor moves into it and so onto the new page.
  QTextBlockFormat format = cursor.blockFormat();
  format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  cursor.insertBlock(format);
  area_->setTextCursor(cursor);
}

void TextEditor::Repaginate() {
  // Marking every character as changed makes the layout compute all lines again, even though the
  // text is the same.
  document_->markContentsDirty(0, document_->characterCount());
  if (PreviewActive()) preview_->updatePreview();
}

void TextEditor::ReformatText() { Repaginate(); }

// Searches from the cursor to the end and then once more from the start. With a hit selected the
// search goes on behind it, so repeated calls walk through all hits; a single hit is found again
// each time. The text is remembered for FindAgain even when nothing was found.
bool TextEditor::Find(const QString& text, bool caseSensitive) {
  lastSearch_ = text;
  lastCaseSensitive_ = caseSensitive;
  const QTextDocument::FindFlags flags =
      caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  QTextCursor found = document_->find(text, area_->textCursor(), flags);
  if (found.isNull()) found = document_->find(text, 0, flags);  // on from the start
  if (found.isNull()) return false;
  area_->setTextCursor(found);
  return true;
}

bool TextEditor::FindAgain() {
  if (lastSearch_.isEmpty()) {
    // Nothing has been searched for yet, so the user is asked. The result is false because this
    // call itself selected no hit.
    ShowFindDialog();
    return false;
  }
  return Find(lastSearch_, lastCaseSensitive_);
}

int TextEditor::ReplaceAll(const QString& text, const QString& with, bool caseSensitive) {
  const QTextDocument::FindFlags flags =
      caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  int count = 0;
  QTextCursor edit(document_);
  // The edit block turns all replacements into a single step for undo.
  edit.beginEditBlock();
  for (QTextCursor found = document_->find(text, 0, flags); !found.isNull();
       found = document_->find(text, found, flags)) {
    // Inserting replaces the selected hit and leaves the cursor behind the new text, where the
    // next search begins. Replacing "a" by "aa" therefore ends: in "a a" it makes exactly 2
    // replacements.
    found.insertText(with);
    ++count;
  }
  edit.endEditBlock();
  lastSearch_ = text;
  return count;
}

void TextEditor::ShowFontDialog() {
  // The dialog shows the font at the cursor as the text shows it, with the attributes that the
  // whole selection has; OK changes only what the user changed in it, so a selection of mixed
  // fonts or weights keeps what was not touched.
  const QFont font = area_->textCursor().charFormat().font().resolve(document_->defaultFont());
  const int bits = CharAttributes();
  // A font whose size is given in pixels has no positive point size; 12 then stands in the dialog.
  // Since only differences from the preset are applied, leaving it untouched does not change the
  // text.
  const platform::FontChoice preset{font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 12, (bits & kBold) != 0,
                                    (bits & kItalic) != 0, (bits & kUnderline) != 0};
  const std::optional<platform::FontChoice> chosen = platform::Dialogs().ChooseFont(preset);
  if (!chosen) return;
  QTextCharFormat format;
  if (chosen->name != preset.name) format.setFontFamilies({chosen->name});
  if (chosen->size != preset.size) format.setFontPointSize(chosen->size);
  if (chosen->bold != preset.bold) format.setFontWeight(chosen->bold ? QFont::Bold : QFont::Normal);
  if (chosen->italic != preset.italic) format.setFontItalic(chosen->italic);
  if (chosen->underline != preset.underline) format.setFontUnderline(chosen->underline);
  if (!format.properties().isEmpty()) area_->mergeCurrentCharFormat(format);
}

void TextEditor::ShowFontColourDialog() {
  // Text without a colour of its own has a default brush, whose colour is black, so black is
  // preselected.
  const QColor current = area_->textCursor().charFormat().foreground().color();
  if (const std::optional<QColor> chosen = platform::Dialogs().ChooseColour(current)) {
    QTextCharFormat format;
    format.setForeground(*chosen);
    area_->mergeCurrentCharFormat(format);
  }
}

void TextEditor::ShowBackgroundColourDialog() {
  const QTextCharFormat current = area_->textCursor().charFormat();
  // White and no background are treated as the same thing in both directions: none is offered as
  // white, and choosing white removes the background instead of painting it.
  const QColor preset = current.background().style() == Qt::NoBrush ? QColor(Qt::white) : current.background().color();
  if (const std::optional<QColor> chosen = platform::Dialogs().ChooseColour(preset)) {
    QTextCharFormat format;
    if (*chosen == Qt::white)
      format.setBackground(Qt::NoBrush);
    else
      format.setBackground(*chosen);
    area_->mergeCurrentCharFormat(format);
  }
}

void TextEditor::ShowParagraphDialog() {
  AbsatzDialog dialog(area_->textCursor().blockFormat(), this);
  // The format is set, not merged: every paragraph of the selection takes on the whole result,
  // including what differed between them before.
  if (dialog.exec() == QDialog::Accepted) area_->textCursor().setBlockFormat(dialog.Result());
}

void TextEditor::ShowDocumentFormatDialog() {
  DokumentFormatDialog dialog(page_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // An unusable result and an unchanged page both leave the document as it is, so confirming the
  // dialog without a change does not ask for saving later.
  if (const std::optional<PageFormat> page = dialog.Result(); page && *page != page_) {
    SetPage(*page);
    // The page format is kept outside the text document, which therefore cannot notice the change
    // by itself.
    document_->setModified(true);
  }
}

void TextEditor::ShowPrinterSetupDialog() { platform::ShowPrinterSetup(); }

// Lets printing measure from the edge of the paper, where the margins of the page format begin,
// and not from the printer's printable area. The former settings are remembered before the switch;
// the printer must outlive this object, which gives them back.
WholePaper::WholePaper(QPrinter& printer)
    : printer_(printer), layout_(printer.pageLayout()), fullPage_(printer.fullPage()) {
  printer.setFullPage(true);
}

WholePaper::~WholePaper() {
  // The page layout comes last, because setFullPage alters the layout as well; this way the
  // printer ends with exactly the remembered one.
  printer_.setFullPage(fullPage_);
  printer_.setPageLayout(layout_);
}

void TellPrinterRefused() {
  platform::MessageBox(QStringLiteral("Der Drucker hat den Druck abgelehnt."), kTitle, platform::MsgIcon::Exclamation);
}

bool TextEditor::PrintOn(QPrinter& printer, const QList<PageLayer>& layers) {
  // Held for the whole function, so the printer gets its settings back after success and refusal
  // alike.
  const WholePaper paper(printer);
  if (PrintWithLayers(*document_, page_, printer, layers)) return true;
  TellPrinterRefused();
  return false;
}

void TextEditor::ShowPrintDialog(const QString& documentName) {
  // No target means the user cancelled. Sent is called only after the pages were printed; PrintOn
  // has already told the user about a refusal.
  if (const auto target = platform::PrintTarget::Choose(documentName))
    if (PrintOn(target->Printer())) target->Sent();
}

void TextEditor::ShowFindDialog() {
  SuchenDialog dialog(*this, false, this);
  dialog.exec();
}

void TextEditor::ShowReplaceDialog() {
  SuchenDialog dialog(*this, true, this);
  dialog.exec();
}

bool TextEditor::InsertPicture(const QString& path) {
  platform::RegularFile file(path, platform::FileAccess::Read);
  // A file that could not be opened gets the size -1, which the next step turns away without
  // reading and the message below reports as a read error.
  const qint64 size = file.IsOpen() ? file.Size() : -1;
  const std::optional<QByteArray> bytes =
      size >= 0 && size <= kMaxPictureFileSize ? file.ReadAll(kMaxPictureFileSize) : std::nullopt;
  const QString name = QFileInfo(path).fileName();
  if (!bytes) {
    platform::MessageBox(size > kMaxPictureFileSize ? QStringLiteral("Das Bild %1 ist zu groß.").arg(name)
                                                    : QStringLiteral("Das Bild %1 kann nicht gelesen werden: %2")
                                                          .arg(name, platform::ReadErrorText(file.Error(), path)),
                         kTitle, platform::MsgIcon::Exclamation);
    return false;
  }
  // The name comes from the bytes and not from the path, so the document does not refer to where
  // the file lay.
  const QString resource = PictureName(*bytes);
  if (!AddPicture(*document_, resource, *bytes)) {
    platform::MessageBox(QStringLiteral("%1 ist kein Bild, das die Textverarbeitung zeigen kann.").arg(name), kTitle,
                         platform::MsgIcon::Exclamation);
    return false;
  }
  const QImage image = document_->resource(QTextDocument::ImageResource, QUrl(resource)).value<QImage>();
  QTextImageFormat format;
  format.setName(resource);
  // A picture wider than the text is made as wide as the text.
  const double textWidth = platform::TwipsToScreenX(page_.paperWidth - page_.left - page_.right);
  // With a text width of 600, a picture of 1200 x 400 becomes 600 x 200. Narrower ones get no size
  // at all and are shown at their natural one by PictureHandler.
  if (image.width() > textWidth) {
    format.setWidth(textWidth);
    format.setHeight(textWidth * image.height() / image.width());
  }
  area_->textCursor().insertImage(format);
  return true;
}

void TextEditor::ShowInsertPictureDialog() {
  const platform::FileDialogResult file = platform::ChooseFile(
      {QStringLiteral("Bild einfügen"), {}, QStringLiteral("Bilder|*.png;*.jpg;*.jpeg;*.bmp;*.gif|Alle Dateien|*"), 1});
  if (file.outcome == platform::FileDialogResult::Outcome::Chosen) InsertPicture(file.path);
}

bool TextEditor::Import(const QString& path) {
  // On an error the page format, the modified flag and the ignored words stay untouched.
  if (const std::optional<QString> error = ImportFile(path, *document_)) {
    platform::MessageBox(*error, kTitle, platform::MsgIcon::Exclamation);
    return false;
  }
  // The imported text is where the user starts from, not a change of it.
  document_->setModified(false);
  if (spelling_) spelling_->ForgetIgnored();
  // An imported text brings no page format along, so it starts on the standard page.
  page_ = PageFormat{};
  ApplyDefaults();
  area_->moveCursor(QTextCursor::Start);
  RefreshView();
  return true;
}

// An export is no save: the document keeps its modified flag, so unsaved changes are still known
// as such.
bool TextEditor::Export(const QString& path) {
  if (const std::optional<QString> error = ExportFile(path, *document_, page_)) {
    platform::MessageBox(*error, kTitle, platform::MsgIcon::Exclamation);
    return false;
  }
  return true;
}

bool TextEditor::ShowImportDialog() {
  const platform::FileDialogResult file = platform::ChooseFile(
      {QStringLiteral("Importieren"),
       {},
       QStringLiteral("Text|*.txt;*.asc|HTML|*.html;*.htm|Markdown|*.md;*.markdown|Alle Dateien|*"),
       1});
  return file.outcome == platform::FileDialogResult::Outcome::Chosen && Import(file.path);
}

bool TextEditor::ShowExportDialog(const QString& documentName) {
  const QString filter = QStringLiteral("Text|*.txt|HTML|*.html|Markdown|*.md|OpenDocument-Text|*.odt|PDF|*.pdf");
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The home directory serves when the system names no documents folder or the named one does not
  // exist.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  // Without an extension, so that the dialog gives the name the one of the kind chosen.
  const platform::FileDialogResult file =
      platform::ChooseFile({QStringLiteral("Exportieren"), QDir(folder).filePath(documentName), filter, 1, true});
  if (file.outcome != platform::FileDialogResult::Outcome::Chosen) return false;
  QString path = file.path;
  // A name whose ending is no kind of file ("Angebot 3.2025") is one of the kind chosen.
  if (const QString suffix = platform::FilterSuffix(filter, file.filterIndex);
      !FormatOfFile(path) && !suffix.isEmpty()) {
    // With the PDF kind chosen, "Angebot 3.2025" becomes "Angebot 3.2025.pdf". That is another
    // file than the dialog returned, so whether it exists has to be asked here.
    path += u'.' + suffix;
    if (QFileInfo::exists(path) &&
        platform::MessageBox(QStringLiteral("%1 existiert bereits, überschreiben ?").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Achtung !"), platform::MsgIcon::Critical,
                             platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
      return false;
  }
  return Export(path);
}

void TextEditor::ShowDocumentInfo(const QString& documentName) {
  int tables = 0, pictures = 0;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    // Each picture is one character, and neighbours with equal formats form one fragment. The same
    // picture twice in a row is a single fragment of length 2, hence the length is added and not
    // 1.
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) pictures += it.fragment().length();
  }
  // Only tables standing directly in the text are counted, not those inside the cells of another
  // table.
  for (QTextFrame* frame : document_->rootFrame()->childFrames())
    if (qobject_cast<QTextTable*>(frame)) ++tables;
  // The pages are counted on a copy, because setting a page size would lay out the document in the
  // editor anew.
  std::unique_ptr<QTextDocument> paged(document_->clone());
  // There are 1440 twips to an inch, taken as 96 pixels. The standard page leaves 9355 x 14570
  // twips for text, about 624 x 971 pixels.
  const double perTwip = 96.0 / 1440;
  paged->setPageSize(QSizeF((page_.paperWidth - page_.left - page_.right) * perTwip,
                            (page_.paperHeight - page_.top - page_.bottom) * perTwip));
  const QString text = PlainText(*document_);
  // Runs of blanks, tabs and line ends separate words as one, and empty pieces at either end are
  // dropped.
  const qsizetype words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
  const QLocale german(QLocale::German);
  // All values are filled in by a single arg call, so a "%2" within the document's name stays as
  // it is. The paragraph count includes empty paragraphs and those in table cells.
  platform::MessageBox(
      QStringLiteral("Dokument:\t%1\nSeiten:\t%2\nAbsätze:\t%3\nWörter:\t%4\nZeichen:\t%5\n"
                     "Tabellen:\t%6\nBilder:\t%7\nFelder:\t%8")
          .arg(documentName, german.toString(paged->pageCount()), german.toString(document_->blockCount()),
               german.toString(words), german.toString(text.size()), german.toString(tables), german.toString(pictures),
               german.toString(Fields(*document_).size())),
      QStringLiteral("Datei-Info"), platform::MsgIcon::Information);
}

// The preview is rendered anew only while it is shown, as that means printing all pages;
// TogglePreview catches up later.
void TextEditor::RefreshView() {
  area_->viewport()->update();
  if (PreviewActive()) preview_->updatePreview();
}

void TextEditor::FocusEditor() {
  // While the preview is shown the text area is hidden and has no use for the focus.
  if (!PreviewActive()) area_->setFocus(Qt::OtherFocusReason);
}

// Fields are filled by the program (today's date on opening, a letterhead's address): a
// document without changes of the user's has none afterwards either.
void TextEditor::SetFieldText(const QString& text, int number) {
  // Read before the change, which would set the flag. Changes the user made earlier thus remain
  // marked as unsaved.
  const bool modified = document_->isModified();
  Quietly([&] { wordproc::SetFieldText(*document_, text, number); });
  if (!modified) document_->setModified(false);
}

void TextEditor::InsertField(const QString& text, int options, int number) {
  QTextCursor cursor = area_->textCursor();
  // Unlike filling a field, inserting one is the user's own change: it is announced and marks the
  // document as modified.
  wordproc::InsertField(cursor, text, options, number);
  area_->setTextCursor(cursor);
}

// Returns whether the wanted state was reached. Switching on fails only without an installed
// dictionary; asking for the state already in force succeeds without doing anything.
bool TextEditor::SetSpellChecking(bool on) {
  if (!on) {
    // The member is null before the deletion begins, so nothing called meanwhile finds a
    // half-destroyed highlighter.
    delete std::exchange(spelling_, nullptr);
    return true;
  }
  if (spelling_) return true;
  if (!DictionaryInstalled()) return false;
  spelling_ = new SpellHighlighter(document_);
  spelling_->FollowCursor([this] { return area_->textCursor().position(); });
  // The highlighter is the receiver of this connection, which therefore ends with it; the lambda
  // cannot run after spell checking is switched off.
  connect(area_, &QTextEdit::cursorPositionChanged, spelling_,
          [this] { spelling_->CursorMoved(area_->textCursor().position()); });
  return true;
}

// The caller owns the returned menu; the text area deletes it after showing it. Spelling entries
// refer to the word at the given position.
QMenu* TextEditor::ContextMenuAt(int position) {
  QMenu* menu = area_->createStandardContextMenu();
  if (spelling_ && !PreviewActive()) AddSpellingItems(*menu, *spelling_, *area_, position);
  return menu;
}

}  // namespace werkbank::wordproc

#include "text_editor.moc"
