/*
 * Shows a register as a row of lamps with optional legend and value text, from the layout and
 * state kept in R. A change of layout goes through SetupLEDs to Paint, which renders each visible
 * lamp lit and dark and the digits as ready-made tiles, then composes the whole Surface. A new
 * value afterwards only copies the tiles of changed lamps and characters and asks for those parts
 * of the screen. Layout is in logical pixels, tiles and copies in device pixels.
 */
#include "desktop/ui/DispReg.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "base/Host.h"
#include "desktop/ui/PanelColor.h"

namespace orvix::ui {

namespace {

// The digit strip's cell of a value text character.
int DigitIndex(char C) { return C <= '9' ? C - '0' : C - 'A' + 10; }

// Text whose top-left corner is at (X, Y), in the painter's font.
void TextOut(QPainter& P, int X, int Y, const QString& S) {
  P.drawText(X, Y + P.fontMetrics().ascent(), S);
}

// Copies the part From of Src to Dst at At (device pixels, both 32 bits a
// pixel), cut to both images.
void Blit(QImage& Dst, QPoint At, const QImage& Src, QRect From) {
  From &= Src.rect();
  const QRect To = QRect(At, From.size()) & Dst.rect();
  if (To.isEmpty()) return;
  // What the cut took off at the left or top is skipped in the source as well: with At.x() -3 and
  // From.x() 10, To starts at 0 and SX is 13.
  const int SX = From.x() + To.x() - At.x(), SY = From.y() + To.y() - At.y();
  uchar* D = Dst.bits() + To.y() * Dst.bytesPerLine() + 4 * To.x();
  const uchar* S = Src.constBits() + SY * Src.bytesPerLine() + 4 * SX;
  for (int Y = 0; Y < To.height(); ++Y, D += Dst.bytesPerLine(), S += Src.bytesPerLine())
    std::memcpy(D, S, 4 * size_t(To.width()));
}

}  // namespace

TDispReg::TDispReg(QWidget* Parent) : QWidget(Parent), FValFont(font()), FBitFont(font()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetupLEDs();
}

void TDispReg::SetLegend(const QString& L) {
  R.FLegend = L.toStdString();
  SetupLEDs();
}

void TDispReg::SetShowLgd(bool V) {
  R.FShowLgd = V;
  SetupLEDs();
}

void TDispReg::SetCompact(bool V) {
  R.FCompact = V;
  SetupLEDs();
}

void TDispReg::SetBitWidth(int V) {
  // R answers whether the layout has to be worked out again; on false nothing is redrawn.
  if (R.SetBitWidth(V)) SetupLEDs();
}

void TDispReg::SetLedWidth(int V) {
  if (R.SetLedWidth(V)) SetupLEDs();
}

void TDispReg::SetBitHeight(int V) {
  if (R.SetBitHeight(V)) SetupLEDs();
}

void TDispReg::SetLedHeight(int V) {
  if (R.SetLedHeight(V)) SetupLEDs();
}

void TDispReg::SetBitFont(const QFont& F) {
  FBitFont = F;
  SetupLEDs();
}

void TDispReg::SetValFont(const QFont& F) {
  FValFont = F;
  SetupLEDs();
}

// R does the layout but knows no fonts, so it is given the text heights and the width of an X.
// When it answers false, the picture stays as it is.
void TDispReg::SetupLEDs() {
  const QFontMetrics BF(FBitFont), VF(FValFont);
  if (!R.SetupLEDs(BF.height(), VF.horizontalAdvance(QLatin1Char('X')), VF.height())) return;
  Paint();
}

void TDispReg::SetHexMode(bool HM) {
  // The bits to a digit: four for hexadecimal, three for octal.
  R.RADIX = HM ? 4 : 3;
  R.FHexMode = HM;
  SetupLEDs();
  Host().ProcessMessages();
  R.FORCE = true;
  // FValue is read only now, after the events have been handled, so a value set by one of them is
  // the one shown.
  SetValue(R.FValue);
}

void TDispReg::SetValue(qint64 NV) {
  cmps::TPositionSet Changed;
  // R takes the value even while there is no surface; the first full rendering then shows it.
  if (!R.TakeValue(NV, Changed) || Surface.isNull()) return;
  // One screen update covers every piece drawn; the screen copies it at most
  // once per pass of the event loop.
  QRect Dirty;
  for (int Pos = 1; Pos <= R.NUMBITS; ++Pos) {
    // The shift binds before the mask, so this tests bit Pos of the set; positions start at 1 and
    // bit 0 is not looked at.
    if (!(Changed >> Pos & 1)) continue;
    PaintLED(Pos);
    Dirty |= LampRect(Pos);
  }
  if (ShowsValueText()) Dirty |= SetValueTxt(false);
  update(Dirty);
}

void TDispReg::Paint() {
  RenderSurface();
  update();
}

// Bands, legend, every lamp and the value text, into the surface.
void TDispReg::RenderSurface() {
  // The rows are placed first, as the fixed size and then the surface follow from their height. At
  // a pixel ratio of 1.5, a width of 200 gives a surface 300 pixels wide.
  const int Height = R.PlaceRows();
  setFixedSize(R.ControlWidth(), Height);
  const qreal Dpr = devicePixelRatioF();
  Surface = QImage(size() * Dpr, QImage::Format_RGB32);
  Surface.setDevicePixelRatio(Dpr);
  {
    // The block ends this painter before the lamps and text are copied straight into the surface's
    // memory.
    QPainter P(&Surface);
    P.fillRect(rect(), ControlColor());
    for (const cmps::TBand& B : R.DigitBands())
      P.fillRect(QRect(B.Left, R.BITSTOP, B.Right - B.Left, R.FBitHeight),
                 PanelColor(cmps::BandColor));
    if (R.FShowLgd) {
      P.setPen(Qt::black);
      P.setFont(FBitFont);
      for (int Pos = 1; Pos <= R.NUMBITS; ++Pos)
        if (!R.BITS[Pos].INVS)
          TextOut(P, R.BITS[Pos].XTXT, 4, QString::fromStdString(R.BITS[Pos].TEXT));
    }
  }
  // Both sets of tiles must be ready before PaintLED and SetValueTxt copy from them.
  RenderLamps();
  RenderDigits();
  R.FORCE = true;
  for (int Pos = 1; Pos <= R.NUMBITS; ++Pos) PaintLED(Pos);
  // The surface was just made anew, so the text is drawn whole; comparing with FShownText would
  // leave gaps.
  if (ShowsValueText()) SetValueTxt(true);
  ++Counts.Full;
}

// An image for a logical area, with the surface's pixel ratio, so the surface must be created
// before any tile.
QImage TDispReg::Piece(const QRect& Area) const {
  QImage I(DeviceRect(Area).size(), QImage::Format_RGB32);
  I.setDevicePixelRatio(Surface.devicePixelRatio());
  return I;
}

QRect TDispReg::DeviceRect(const QRect& Area) const {
  const qreal D = Surface.devicePixelRatio();
  // Position and size are rounded separately: at ratio 1.5, an x of 3 becomes 5 and a width of 5
  // becomes 8.
  return QRect(qRound(Area.x() * D), qRound(Area.y() * D), qRound(Area.width() * D),
               qRound(Area.height() * D));
}

// Every lamp, lit and dark: its colour and, unless compact, its token.
void TDispReg::RenderLamps() {
  for (int Pos = 1; Pos <= R.NUMBITS; ++Pos) {
    const cmps::TBitData& B = R.BITS[Pos];
    if (B.INVS) continue;
    const QRect Lamp = LampRect(Pos);
    LampAt[Pos] = DeviceRect(Lamp).topLeft();
    for (bool Lit : {false, true}) {
      QImage& Tile = (Lit ? LitLamps : DarkLamps)[Pos];
      Tile = Piece(Lamp);
      QPainter P(&Tile);
      // Shifts the lamp's corner to the tile's origin, so the drawing below can use the widget's
      // coordinates.
      P.translate(-Lamp.topLeft());
      P.fillRect(Lamp, PanelColor(Lit ? cmps::LampOnColor : cmps::LampOffColor));
      if (R.FCompact) continue;
      P.setFont(FBitFont);
      P.setPen(Qt::black);
      TextOut(P, B.XTXT, R.LEDSTOP + 3, QString::fromStdString(B.TEXT));
    }
  }
}

// The digit strip in the value font, on the control's colour.
void TDispReg::RenderDigits() {
  const QFontMetrics FM(FValFont);
  // Every cell is as wide as the widest digit, so one character can be replaced without moving its
  // neighbours.
  DigitWid = 1;
  const QString Chars = QString::fromLatin1(cmps::DigitChars);
  for (QChar C : Chars) DigitWid = std::max(DigitWid, FM.horizontalAdvance(C));
  Digits = Piece(QRect(0, 0, int(Chars.size()) * DigitWid, std::max(R.VALHGT, 1)));
  Digits.fill(ControlColor());
  QPainter P(&Digits);
  P.setFont(FValFont);
  P.setPen(Qt::black);
  for (int I = 0; I < Chars.size(); ++I) TextOut(P, I * DigitWid, 0, Chars.mid(I, 1));
}

QRect TDispReg::LampRect(int Pos) const {
  return QRect(R.BITS[Pos].XPOS, R.LEDSTOP, R.FLedWidth, R.FLedHeight);
}

QRect TDispReg::DigitRect(int I) const {
  return QRect(R.VALPOSN + I * DigitWid, R.LEDSTOP + 4, DigitWid, R.VALHGT);
}

void TDispReg::PaintLED(int Pos) {
  const cmps::TBitData& B = R.BITS[Pos];
  if (B.INVS) return;
  // Lighting a lamp is only a choice between two finished tiles; no text is drawn here.
  const QImage& Tile = (B.COLR == cmps::LampOnColor ? LitLamps : DarkLamps)[Pos];
  Blit(Surface, LampAt[Pos], Tile, Tile.rect());
  ++Counts.Lamps;
}

QRect TDispReg::SetValueTxt(bool Whole) {
  const std::string Text = R.ValueText();
  QRect Drawn;
  for (int I = 0; I < int(Text.size()); ++I) {
    // Characters already on the surface are passed over: from "0012" to "0013" only the last cell
    // is copied and returned as drawn.
    if (!Whole && I < int(FShownText.size()) && Text[I] == FShownText[I]) continue;
    // "A" has index 10 and so the eleventh cell; DigitChars must keep the order that DigitIndex
    // counts in.
    const QRect Glyph(DigitIndex(Text[I]) * DigitWid, 0, DigitWid, R.VALHGT);
    Blit(Surface, DeviceRect(DigitRect(I)).topLeft(), Digits, DeviceRect(Glyph));
    Drawn |= DigitRect(I);
  }
  FShownText = Text;
  ++Counts.Texts;
  return Drawn;
}

QColor TDispReg::ControlColor() const { return palette().color(backgroundRole()); }

void TDispReg::paintEvent(QPaintEvent*) {
  // The ratio can change when the window moves to another screen. RenderSurface is called rather
  // than Paint, whose update would ask for another paint from within this one.
  if (Surface.devicePixelRatio() != devicePixelRatioF()) RenderSurface();
  QPainter P(this);
  P.drawImage(0, 0, Surface);
}

void TDispReg::changeEvent(QEvent* E) {
  QWidget::changeEvent(E);
  // Surface and digit tiles have the background colour drawn in, so a new palette needs a full
  // rendering.
  if (E->type() == QEvent::PaletteChange && !Surface.isNull()) Paint();
}

}  // namespace orvix::ui
