#pragma once

#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace werkbank::labels {

class Eti_form;

// The drawing area `Eti_Bereich`: the first label, true to scale, drawn as it prints with what
// only the designer shows around it. The mouse goes to the designer in twips; with the
// keyboard the user goes through the elements and moves or deletes them.
class DrawingArea : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingArea(Eti_form& form);
  double Scale() const;  // pixels per twip
  QPoint ToPixels(QPointF twips) const;
  QPointF ToTwips(QPointF pixels) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  Eti_form& form_;
};

}  // namespace werkbank::labels
