/*
 * Draws a captioned button that doubles as a lamp, and turns left-button clicks into a signal and
 * a callback. The setters store into the look B and ask for a repaint through Changed; paintEvent
 * then takes fill, outline and caption from B. The caption's top is kept ready by PlaceCaption,
 * which has to run again whenever the height or the font changes.
 */
#include "desktop/ui/ButnInd.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "desktop/ui/FontFit.h"
#include "desktop/ui/PanelColor.h"

namespace orvix::ui {

TButnInd::TButnInd(QWidget* Parent) : QWidget(Parent) {
  QPalette Pal = palette();
  Pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(Pal);
  resize(50, 20);
  PlaceCaption();
}

void TButnInd::Changed() {
  ++Repaints;
  update();
}

void TButnInd::SetRoundX(int V) {
  B.FRoundX = V;
  Changed();
}

void TButnInd::SetRoundY(int V) {
  B.FRoundY = V;
  Changed();
}

void TButnInd::SetState(bool NV) {
  if (NV == B.FState) return;
  B.FState = NV;
  Changed();
}

void TButnInd::SetOnCaption(const QString& S) {
  B.FOnCaption = S.toStdString();
  Changed();
}

void TButnInd::SetOfCaption(const QString& S) {
  B.FOfCaption = S.toStdString();
  Changed();
}

void TButnInd::SetONColor(uint C) {
  if (C == B.FOnColor) return;
  B.FOnColor = C;
  Changed();
}

void TButnInd::SetOFColor(uint C) {
  if (C == B.FOfColor) return;
  B.FOfColor = C;
  Changed();
}

void TButnInd::Click() {
  emit Clicked();
  if (FOnClick) FOnClick();
}

// The caption is centred vertically on the drawing surface.
void TButnInd::PlaceCaption() { FTextBegY = (height() - QFontMetrics(font()).height()) / 2; }

// Both captions are measured, so the font size stays the same when the state flips; the 2 leaves
// one pixel for the outline on each side.
QFont TButnInd::CaptionFont() const { return FontToFit(font(), {OnCaption(), OfCaption()}, width() - 2, 6); }

QColor TButnInd::CaptionColor() const {
  const QColor Text = palette().color(foregroundRole());
  const QColor Fill = PanelColor(B.FillColor());
  // Weighted brightness on a scale of 0 to 255: pure blue gives 0.114 * 255 = 29 and counts as
  // dark, so black text on it turns white.
  const auto Dark = [](const QColor& C) { return 0.299 * C.red() + 0.587 * C.green() + 0.114 * C.blue() < 128; };
  return Dark(Fill) && Dark(Text) ? QColor(Qt::white) : Text;
}

void TButnInd::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const QColor Fill = PanelColor(B.FillColor());
  if (B.Rounded()) {
    P.setRenderHint(QPainter::Antialiasing);
    P.setBrush(Fill);
    P.setPen(PanelColor(B.Outline()));
    // The half-pixel inset puts the middle of the one-pixel pen on pixel centres and keeps the
    // outline inside the widget.
    P.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), B.FRoundX, B.FRoundY);
    P.setRenderHint(QPainter::Antialiasing, false);
  } else {
    // A one-pixel outline at any screen pixel ratio.
    P.fillRect(rect(), PanelColor(B.Outline()));
    P.fillRect(rect().adjusted(1, 1, -1, -1), Fill);
  }
  const QString Caption = QString::fromStdString(B.Caption());
  const QFont F = CaptionFont();
  const QFontMetrics FM(F);
  P.setFont(F);
  P.setPen(CaptionColor());
  P.drawText((width() - FM.horizontalAdvance(Caption)) / 2, FTextBegY + FM.ascent(), Caption);
}

void TButnInd::mousePressEvent(QMouseEvent* E) {
  Pressed = E->button() == Qt::LeftButton;
  E->accept();
}

void TButnInd::mouseReleaseEvent(QMouseEvent* E) {
  // Pressed is cleared before Click runs, and a release outside the button drops the click.
  const bool WasPressed = Pressed;
  Pressed = false;
  E->accept();
  if (WasPressed && E->button() == Qt::LeftButton && rect().contains(E->position().toPoint()))
    Click();
}

void TButnInd::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PlaceCaption();
}

void TButnInd::changeEvent(QEvent* E) {
  QWidget::changeEvent(E);
  if (E->type() == QEvent::FontChange) PlaceCaption();
}

}  // namespace orvix::ui
