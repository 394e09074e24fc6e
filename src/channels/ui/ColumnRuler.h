// The column ruler of the printer and the tape viewer: a panel of two text
// lines numbering a page's columns. While the mouse moves over it, a navy
// line marks the mouse's column on the page from top to bottom; when the
// mouse leaves, the mark goes.
#pragma once
#include <QFrame>

class QLabel;

namespace orvix::ui {

class TRulerMarker;

class TColumnRuler : public QFrame {
  Q_OBJECT

 public:
  // A ruler over Page (whose text starts at Page's left edge + Indent).
  TColumnRuler(QWidget* Parent, QWidget* Page, int Indent = 0);
  // The ruler's text takes the page's font, so that its columns line up.
  void SetRulerFont(const QFont& F);
  // The page x the marker stands at; -1 when none is drawn.
  int MarkerX() const;

 protected:
  void mouseMoveEvent(QMouseEvent* E) override;
  void leaveEvent(QEvent* E) override;

 private:
  QLabel* Tens;
  QLabel* Units;
  TRulerMarker* Marker;
  int Indent;
};

}  // namespace orvix::ui
