#pragma once

#include <QDialog>
#include <QHash>
#include <QLineEdit>

#include "labels/designer_rules.h"
#include "labels/drawing_area.h"
#include "labels/label_drawing.h"

class QAbstractButton;
class QLabel;
class QScrollBar;
class QToolButton;

namespace werkbank::labels {

class Eti_form;

// The size in twips of an element's shown text on the screen: its text or field name in its
// font. New and changed elements take it as their box.
QSizeF MeasureText(const LabelElement& element);

// The text entry `InBox`: Enter, Tab or leaving it commits its text once; Escape drops the
// edit and leaves the text as it was.
class InBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit InBox(QWidget* parent);
  void Open(int target);
  int Target() const { return target_; }
  // Commits once what was typed, when anything is being typed.
  void Commit();

 signals:
  void Committed();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void Cancel();
  bool editing_ = false;  // the editing mark: set on getting the focus, cleared by the commit
  int target_ = 0;        // 0: a new text; otherwise the slot being edited
};

// The label designer `Eti_form`.
class Eti_form : public QDialog {
  Q_OBJECT
 public:
  explicit Eti_form(QWidget* parent = nullptr);
  ~Eti_form() override;

  LabelDocument& Document() { return document_; }
  const LabelDocument& Document() const { return document_; }
  DrawingArea* Drawing() const { return drawing_; }
  PictureCache& Pictures() { return pictures_; }

  // Loads the document named by its directory and file name and lays the window out.
  void ReloadDesigner();
  void LayOutDesigner();
  void RedrawDrawingArea();
  // Asks whether to save a changed document; false: the command is to be abandoned.
  bool AskToSaveChanges(bool withCancel);

  // The document commands of the menu.
  void NewDocument();
  void OpenDocument();
  bool SaveDocument();
  bool SaveDocumentUnder();
  void DeleteDocument();
  void PrintDocument();
  void PrinterSetup();
  void TestPrint();
  void ShowStockDialog();

  int CurrentTool() const;
  int GridLevel() const;
  double CurrentGridStep() const;
  LengthUnit RulerUnit() const { return unit_; }

  // The mouse on the drawing area, in twips from the label's corner.
  void PressAt(QPointF point);
  void MoveTo(QPointF point, Qt::MouseButtons buttons);
  void ReleaseAt(QPointF point);
  // The keyboard on the drawing area: Tab goes from element to element and false after the
  // last (or before the first); the arrows move the selected one by the grid, Delete deletes
  // it as the tool "lösche" does. The selected element is told to a screen reader.
  bool SelectNextElement(bool forward);
  void ClearSelection();
  int SelectedElement() const { return selected_; }
  bool StepSelectedElement(QPoint direction);
  void DeleteSelectedElement();
  // Enter: the tool in force acts on the selected element as a click on it does ("Art",
  // "Farbe", "frei", "fest", "lösche"); the others only beep.
  void UseToolOnSelectedElement();
  // A margin handle dragged to that position (twips on the sheet); laid out on release.
  void DragMarginHandle(MarginHandle handle, double position);
  void MarginHandleReleased();
  // A margin handle moved by the keyboard one tick of the rulers (direction -1 or 1).
  void StepMarginHandle(MarginHandle handle, int direction);
  // The pointer marks of the rulers, in twips on the sheet.
  void ShowPointer(QPointF sheetPoint);
  // The sheet's corner on the sheet area, in pixels: it moves with the scroll bars.
  QPointF SheetOrigin() const;
  double SheetScale() const;

  // Escape leaves the designer the way the close box does: asking about unsaved changes.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenu();
  QWidget* BuildToolArea();
  QWidget* BuildToolbar();
  void SetTitle();
  void StartNewDocument();
  void LoadDocument();
  void PressOnElement(int slot, QPointF point);
  void PressOnEmptyArea(QPointF point);
  void EraseElement(int slot);
  void Select(int slot);
  void ScrollOnNearTheEdge(QPointF point);
  void ChooseFont(LabelElement& element);
  void ChooseColour(LabelElement& element);
  void OpenInBox(int target, QPointF place, const NewElementLook& look, const QString& text);
  void CommitInBox();
  void ChangeGrid(bool finer);
  void ShowCounts();
  void CountFieldLeft(QLineEdit* field);
  void StepCount(QLineEdit* field, int step);
  void PlaceSheet();
  void SetToolbarShown(bool shown);
  NewElementLook DefaultLook() const;

  LabelDocument document_;
  LengthUnit unit_ = LengthUnit::Centimetre;
  qint32 defaultColour_ = 0;
  bool toolbarShown_ = true;
  int sizing_ = 0;    // the box or line being drawn or sized
  int dragging_ = 0;  // the element moved with "schieb"
  int selected_ = 0;  // the element the keyboard works on
  // The selected element when the keys may work on it: none while the toolbar is hidden or
  // after it was deleted.
  LabelElement* WorkedElement();
  QPointF grabOffset_;
  QPointF pressPoint_;
  LabelElement dragStart_;
  PictureCache pictures_;

  QWidget* sheetArea_ = nullptr;
  DrawingArea* drawing_ = nullptr;
  QWidget* rightNeighbour_ = nullptr;
  QWidget* belowNeighbour_ = nullptr;
  QHash<MarginHandle, QWidget*> handles_;
  QWidget* xLine_ = nullptr;
  QWidget* yLine_ = nullptr;
  QWidget* xLineLabel_ = nullptr;
  QWidget* yLineLabel_ = nullptr;
  QWidget* horizontalRuler_ = nullptr;
  QWidget* verticalRuler_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  QWidget* toolbar_ = nullptr;
  QList<QToolButton*> tools_;
  QAbstractButton* toolButton_ = nullptr;
  QLineEdit* columns_ = nullptr;
  QLineEdit* rows_ = nullptr;
  QLabel* neufeld_ = nullptr;
  InBox* inBox_ = nullptr;
  QPointF inBoxPlace_;
  NewElementLook inBoxLook_;
};

// Opens the designer with the remembered document, or a new one.
void OpenDesigner(QWidget* parent);

}  // namespace werkbank::labels
