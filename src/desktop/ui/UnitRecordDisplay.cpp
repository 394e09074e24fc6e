/*
 * Shows a list of text records in fixed character cells, with a scroll bar, mouse selection and
 * copying. V holds the position and cell sizes, Sel the selection, and FRecords, which may be
 * null, the records. Changes of position go through SetDisplayPosition, which keeps V and the
 * scroll bar in step. Each paint redraws the visible records into a pixmap and leaves their places
 * in Drawn, which the mouse handlers use to find the record under the pointer.
 */
#include "desktop/ui/UnitRecordDisplay.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace orvix::ui {

namespace {
constexpr int BitmapMargin = 17;  // the drawing leaves this much for the scroll bar
const QColor SelectionColor(173, 214, 255);  // pale blue behind selected text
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
  MakeActions();
  resize(100, 100);
  V.SetURMode(cmps::URMRDR);
  SetSize();
}

void TUnitRecordDisplay::MakeActions() {
  setFocusPolicy(Qt::ClickFocus);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto Make = [this](const QString& Text, QKeySequence::StandardKey Key, std::function<void()> Act) {
    auto* A = new QAction(Text, this);
    A->setShortcut(Key);
    // The shortcuts work only while this widget has the focus, which a click gives it, so several
    // displays in one window do not compete for the same keys.
    A->setShortcutContext(Qt::WidgetShortcut);
    connect(A, &QAction::triggered, this, std::move(Act));
    addAction(A);
    return A;
  };
  ACopy = Make(tr("Copy"), QKeySequence::Copy, [this] { CopySelection(); });
  ASelectAll = Make(tr("Select All"), QKeySequence::SelectAll, [this] {
    Sel.SelectAll(Count());
    SelectionChanged();
  });
  ACopy->setEnabled(false);
}

void TUnitRecordDisplay::SetRecords(TRecords* L) {
  FRecords = L;
  update();
}

void TUnitRecordDisplay::SetURMode(cmps::TURMode M) {
  V.SetURMode(M);
  // This empties the list itself, not just the view of it, so the mode must be set before the
  // records are filled in.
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
  // Setting the scroll bar below can signal ScrollBarChange, which calls back here; the lock ends
  // that loop. Release drops the lock on every way out. FOnPositionChange runs with the lock still
  // held, so a move asked for inside it is ignored.
  if (!FRecords || SetOrLock) return;
  SetOrLock = true;
  struct TRelease {
    bool& Lock;
    ~TRelease() { Lock = false; }
  } Release{SetOrLock};
  V.MoveTo(CO, RO, Count());
  // The range comes before the value, because the scroll bar clamps a value to the range it has.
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
  // The pixmap is sized in device pixels but drawn in logical ones: a widget of 500 by 300 at
  // ratio 2 gets (500 - 17) * 2 = 966 by 600. It is made anew only when size or ratio changes.
  if (DrwBitmap.size() != Area * Dpr || DrwBitmap.devicePixelRatio() != Dpr) {
    DrwBitmap = QPixmap(Area * Dpr);
    DrwBitmap.setDevicePixelRatio(Dpr);
  }
  QPainter P(&DrwBitmap);
  P.fillRect(QRect(QPoint(0, 0), Area), palette().color(QPalette::Window));
  P.setPen(Qt::black);
  P.setFont(font());
  Drawn = FRecords ? V.ShownRecords(Count(), height()) : std::vector<cmps::TShownRecord>();
  if (Sel.Beyond(Count())) {  // the records it held are gone
    Sel.Clear();
    ACopy->setEnabled(false);
  }
  const int Ascent = QFontMetrics(font()).ascent();
  const qreal W = CharAdvance();
  for (const cmps::TShownRecord& S : Drawn) {
    // Record numbers count from 1, the list from 0.
    const std::string& Rec = (*FRecords)[S.Record - 1];
    const cmps::TColumnSpan Span = Sel.SpanOf(S.Record, int(Rec.size()));
    // With LftChar 1 and W 6, a span from 5 to 8 is filled from x 24, 18 wide. It goes in before
    // the text, which would otherwise be covered.
    if (!Span.Empty())
      P.fillRect(QRectF((Span.From - V.LftChar) * W, S.Y, (Span.To - Span.From) * W, V.CharHgt), SelectionColor);
    P.drawText(0, S.Y + Ascent, QString::fromLatin1(V.ShownText(Rec)));
  }
}

// The fractional width keeps the selection lined up with the text along a long record, where a
// rounded one would drift.
qreal TUnitRecordDisplay::CharAdvance() const { return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M')); }

cmps::TTextPlace TUnitRecordDisplay::PlaceAt(QPointF P) const {
  // Rounding picks the nearest gap between characters: with LftChar 1 and an advance of 6, x 20
  // gives column 4 and x 22 gives column 5. Left of the widget counts as x 0.
  const int Column = V.LftChar + qRound(std::max(P.x(), 0.0) / CharAdvance());
  return {cmps::RecordAtY(Drawn, int(P.y()), V.CharHgt), Column};
}

void TUnitRecordDisplay::SelectionChanged() {
  ACopy->setEnabled(!Sel.Empty());
  update();
}

std::string TUnitRecordDisplay::SelectedText() const { return FRecords ? Sel.Text(*FRecords) : std::string(); }

void TUnitRecordDisplay::CopySelection() {
  // An empty selection leaves the clipboard as it was.
  if (!Sel.Empty()) QGuiApplication::clipboard()->setText(QString::fromLatin1(SelectedText()));
}

// The left button starts a selection (with Shift, extends it); moved with
// the button down, it extends the selection.
void TUnitRecordDisplay::mousePressEvent(QMouseEvent* E) {
  if (E->button() != Qt::LeftButton) return QWidget::mousePressEvent(E);
  if (E->modifiers() & Qt::ShiftModifier)
    Sel.Extend(PlaceAt(E->position()));
  else
    Sel.Start(PlaceAt(E->position()));
  SelectionChanged();
}

void TUnitRecordDisplay::mouseMoveEvent(QMouseEvent* E) {
  if (!(E->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(E);
  Sel.Extend(PlaceAt(E->position()));
  SelectionChanged();
}

// The scroll bar turns the wheel into a new value, which comes back through ScrollBarChange.
void TUnitRecordDisplay::wheelEvent(QWheelEvent* E) { QCoreApplication::sendEvent(SBVert, E); }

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
  // A new font changes the cell size, so the display is measured again and goes back to the first
  // record and column.
  if (E->type() == QEvent::FontChange) SetSize();
}

}  // namespace orvix::ui
