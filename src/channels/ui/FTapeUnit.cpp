/*
 * Draws one tape drive's panel and passes its clicks to the TTapeUnitPanel behind it. The form
 * shares ownership of that object, which holds the tape's name, position, size and lamp states.
 * The keys, the PROT lamp and the unit name run the panel's actions through RunAction, while
 * RefreshDisplay copies the state back into the controls. The slider serves as a gauge: whatever
 * moves it, it is set back to the panel's BarPosition.
 */
#include "channels/ui/FTapeUnit.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionSlider>

#include "machine/Machine.h"
#include "views/TapeDrives.h"
#include "views/TapeUnitPanel.h"
#include "channels/ui/UnitControls.h"

namespace orvix::ui {

using tapedrvs::TTapeUnitPanel;

// ---------------------------------------------------------------- position bar

TPositionBar::TPositionBar(QWidget* Parent) : QSlider(Qt::Horizontal, Parent) {
  setObjectName(QStringLiteral("TBPosn"));
  setRange(0, tapedrvs::BarMax);
  setTickInterval(tapedrvs::BarTick);
  setTickPosition(QSlider::TicksBelow);
  // Without focus the bar gets no key presses, so the arrow keys cannot move it.
  setFocusPolicy(Qt::NoFocus);
}

void TPositionBar::SetSelEnd(int V) {
  if (V == FSelEnd) return;
  FSelEnd = V;
  update();
}

void TPositionBar::paintEvent(QPaintEvent* E) {
  // The tape's size: a band along the groove from 0 to the selection end.
  QStyleOptionSlider O;
  initStyleOption(&O);
  const QRect Groove = style()->subControlRect(QStyle::CC_Slider, &O, QStyle::SC_SliderGroove, this);
  // Turns the selection end into pixels along the groove, held to the slider's maximum. On a
  // groove 80 pixels wide, an end at half the range gives a band of 40.
  const int End = QStyle::sliderPositionFromValue(minimum(), maximum(), std::min(FSelEnd, maximum()),
                                                  Groove.width());
  // The slider is painted first, since it would otherwise draw over the band.
  QSlider::paintEvent(E);
  QPainter P(this);
  // The band is 3 pixels high and begins on the row just under the groove.
  P.fillRect(QRect(Groove.left(), Groove.bottom() + 1, End, 3), palette().highlight());
}

// ---------------------------------------------------------------- the panel

TTapeUnitForm::TTapeUnitForm(QWidget* Parent, std::shared_ptr<TTapeUnitPanel> P)
    : QFrame(Parent), TapePanel(std::move(P)) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setFixedSize(tapedrvs::PanelWidth, tapedrvs::PanelHeight);
  // The handlers below keep this plain pointer; the TapePanel member holds the object alive as
  // long as the form exists.
  TTapeUnitPanel* T = TapePanel.get();
  LACUU = MakeLabel(this, "LACUU", QString(), {4, 3, 64, 16}, tr("Unit name of this drive (Click to view data)"));
  LACUU->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the mouse release is caught in eventFilter.
  LACUU->installEventFilter(this);
  LAFileName = MakeLabel(this, "LAFileName", QString(), {70, 3, 186, 16}, tr("Name of associated PC file"));
  BIWP = MakeLamp(this, "BIWP", tr("PROT"), tr("R/W"), tr("Indicates Write protect status (click to change)"),
                  {4, 21, 36, 18});
  BIWP->SetOnClick([T] { RunAction(T->Mach.Control, [T] { T->ToggleWrProt(); }); });
  BIBin = MakeLamp(this, "BIBin", tr("BIN"), tr("bin"), tr("Operating in Binary mode"), {42, 21, 32, 18});
  BIRD = MakeLamp(this, "BIRD", tr("RD"), tr("RD"), tr("Read operation in progress"), {76, 21, 28, 18});
  BIWR = MakeLamp(this, "BIWR", tr("WR"), tr("WR"), tr("Write operation in progress"), {106, 21, 28, 18});
  BIOpen = MakeKey(this, "BIOpen", tr("Opn"), tr("Open and attach a PC file to this tape drive"),
                   {150, 21, 34, 18}, T->Mach.Control,
                   [T] { T->OpenFile(); });
  BIRewind = MakeKey(this, "BIRewind", tr("Rew"), tr("Rewind the tape on this drive"), {186, 21, 34, 18}, T->Mach.Control,
                   [T] { T->Rewind(); });
  BIRun = MakeKey(this, "BIRun", tr("Run"), tr("Rewind and Unload the tape on this drive"),
                  {222, 21, 34, 18}, T->Mach.Control,
                   [T] { T->RunUnload(); });
  MakeLabel(this, "LAPosnText", tr("Posn:"), {4, 44, 30, 16}, tr("Current tape position"));
  LAPosn = MakeLabel(this, "LAPosn", QString(), {34, 44, 52, 16}, tr("Current tape position"));
  MakeLabel(this, "LASizeText", tr("Size:"), {88, 44, 28, 16}, tr("End of data on tape position"));
  LASize = MakeLabel(this, "LASize", QString(), {116, 44, 52, 16}, tr("End of data on tape position"));
  TBPosn = new TPositionBar(this);
  TBPosn->setToolTip(tr("Current tape position, Bar shows tape size"));
  TBPosn->setGeometry(168, 40, 88, 26);
  // An operator's move snaps back to the tape's position.
  connect(TBPosn, &QSlider::valueChanged, this, [this](int V) {
    if (V != TapePanel->BarPosition()) TBPosn->setValue(TapePanel->BarPosition());
  });
  // Set once more when the drag ends, so the handle does not rest where the mouse let go.
  connect(TBPosn, &QSlider::sliderReleased, this, [this] { TBPosn->setValue(TapePanel->BarPosition()); });
  LACUU->setText(QString::fromStdString(T->CUU));
  RefreshDisplay();
}

bool TTapeUnitForm::eventFilter(QObject* O, QEvent* E) {
  // Letting go of any mouse button over the name counts as a click. The event is not consumed; it
  // goes on to the base class and the label.
  if (O == LACUU && E->type() == QEvent::MouseButtonRelease)
    RunAction(TapePanel->Mach.Control, [this] { TapePanel->ViewData(); });
  return QFrame::eventFilter(O, E);
}

void TTapeUnitForm::RefreshDisplay() {
  const TTapeUnitPanel& T = *TapePanel;
  LACUU->setText(QString::fromStdString(T.CUU));
  LAFileName->setText(QString::fromStdString(T.FileName));
  LAPosn->setText(QString::number(T.Posn));
  LASize->setText(QString::number(T.Size));
  BIWP->SetState(T.WPLit);
  BIBin->SetState(T.BinLit);
  BIRD->SetState(T.RDLit);
  BIWR->SetState(T.WRLit);
  TBPosn->SetSelEnd(T.BarSelEnd);
  // Set from BarPosition, the same value the valueChanged handler compares with, so this move is
  // not taken for an operator's and undone.
  TBPosn->setValue(T.BarPosition());
}

}  // namespace orvix::ui
