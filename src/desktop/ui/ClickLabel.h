// A label the operator can click.
#pragma once
#include <QLabel>
#include <QMouseEvent>

namespace orvix::ui {

class TClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 Q_SIGNALS:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* E) override {
    // Only a left-button release inside the label counts; QLabel still gets the event afterwards
    // for its own links and text selection.
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint())) emit Clicked();
    QLabel::mouseReleaseEvent(E);
  }
};

}  // namespace orvix::ui
