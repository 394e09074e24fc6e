#include "desktop/ui/UnitRecordDisplay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

namespace orvix::ui {

namespace {
constexpr int BitmapMargin = 17;  // the drawing leaves this much for the scroll bar
}

TUnitRecordDisplay::TUnitRecordDisplay(QWidget* Parent)
    : QWidget(Parent), SBVert(new QScrollBar(Qt::Vertical, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette Pal = palette();
  Pal.setColor(QPalette::Window, Qt::white);
  setPalette(Pal);
  QFont F(QStringLiteral("lucidia console"), 6);
  F.setStyleHint(QFont::TypeWriter);
  F.setFixedPitch(true);
  setFont(F);
  connect(SBVert, &QScrollBar::valueChanged, this, &TUnitRecordDisplay::ScrollBarChange);
  resize(100, 100);
  V.SetURMode(cmps::URMRDR);
  SetSize();
}

void TUnitRecordDisplay::SetRecords(TRecords* L) {
  FRecords = L;
  update();
}

void TUnitRecordDisplay::SetURMode(cmps::TURMode M) {
  V.SetURMode(M);
  if (FRecords) FRecords->clear();
  SetSize();
}

// The character cell is half of "WM" wide and as high as it.
void TUnitRecordDisplay::MeasureCell() {
  const QFontMetrics FM(font());
  V.SetCharCell(FM.horizontalAdvance(QStringLiteral("WM")), FM.height(), height());
}

void TUnitRecordDisplay::SetSize() {
  MeasureCell();
  SetDisplayPosition(1, 1);
  update();
}

void TUnitRecordDisplay::SetDisplayPosition(int CO, int RO) {
  if (!FRecords || SetOrLock) return;
  SetOrLock = true;
  struct TRelease {
    bool& Lock;
    ~TRelease() { Lock = false; }
  } Release{SetOrLock};
  V.MoveTo(CO, RO, Count());
  SetVSBMax();
  SBVert->setValue(V.ScrollPos());
  update();
  if (FOnPositionChange) FOnPositionChange(this, V.BegRec);
}

void TUnitRecordDisplay::SetVSBMax() {
  SBVert->setSingleStep(1);
  SBVert->setPageStep(V.LinesPerPage);
  SBVert->setRange(V.ScrollMin(Count()), V.ScrollMax(Count()));
}

void TUnitRecordDisplay::ScrollBarChange(int Pos) {
  SetDisplayPosition(V.LftChar, V.RecordAt(Pos));
  update();
}

void TUnitRecordDisplay::DrawRecords() {
  const qreal Dpr = devicePixelRatioF();
  const QSize Area(std::max(width() - BitmapMargin, 1), std::max(height(), 1));
  if (DrwBitmap.size() != Area * Dpr || DrwBitmap.devicePixelRatio() != Dpr) {
    DrwBitmap = QPixmap(Area * Dpr);
    DrwBitmap.setDevicePixelRatio(Dpr);
  }
  QPainter P(&DrwBitmap);
  P.fillRect(QRect(QPoint(0, 0), Area), palette().color(QPalette::Window));
  P.setPen(Qt::black);
  P.setFont(font());
  Drawn = FRecords ? V.ShownRecords(Count(), height()) : std::vector<cmps::TShownRecord>();
  const int Ascent = QFontMetrics(font()).ascent();
  for (const cmps::TShownRecord& S : Drawn)
    P.drawText(0, S.Y + Ascent, QString::fromLatin1(V.ShownText((*FRecords)[S.Record - 1])));
}

void TUnitRecordDisplay::paintEvent(QPaintEvent*) {
  DrawRecords();
  QPainter P(this);
  P.drawPixmap(0, 0, DrwBitmap);
}

void TUnitRecordDisplay::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  SBVert->setGeometry(width() - cmps::SBSIZE, 0, cmps::SBSIZE, height());
  MeasureCell();
  SBVert->setPageStep(V.LinesPerPage);
}

void TUnitRecordDisplay::changeEvent(QEvent* E) {
  QWidget::changeEvent(E);
  if (E->type() == QEvent::FontChange) SetSize();
}

}  // namespace orvix::ui
