// TDispReg: a register display. One lamp per bit under a legend of bit
// names, the lamps banded in digit groups, and the value as octal or
// hexadecimal text beside them.
//
// The whole control is kept in an off-screen surface. Each lamp, lit and
// dark, and each digit of the value font are drawn once per layout; a value
// change then only copies the lamps whose bit changed and the digits that
// changed into the surface and asks the screen to copy just that area.
// An unchanged value costs nothing.
#pragma once
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <string>

#include "views/CmpsModel.h"

namespace orvix::ui {

class TDispReg : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Legend READ Legend WRITE SetLegend)
  Q_PROPERTY(qint64 Value READ Value WRITE SetValue)
  Q_PROPERTY(bool HexMode READ HexMode WRITE SetHexMode)
  Q_PROPERTY(bool ShowLgd READ ShowLgd WRITE SetShowLgd)
  Q_PROPERTY(bool Compact READ Compact WRITE SetCompact)
  Q_PROPERTY(int BitWidth READ BitWidth WRITE SetBitWidth)
  Q_PROPERTY(int LedWidth READ LedWidth WRITE SetLedWidth)
  Q_PROPERTY(int BitHeight READ BitHeight WRITE SetBitHeight)
  Q_PROPERTY(int LedHeight READ LedHeight WRITE SetLedHeight)
  Q_PROPERTY(QFont BitFont READ BitFont WRITE SetBitFont)
  Q_PROPERTY(QFont ValFont READ ValFont WRITE SetValFont)

 public:
  explicit TDispReg(QWidget* Parent = nullptr);

  QString Legend() const { return QString::fromStdString(R.FLegend); }
  void SetLegend(const QString& L);
  qint64 Value() const { return R.FValue; }
  void SetValue(qint64 NV);
  bool HexMode() const { return R.FHexMode; }
  void SetHexMode(bool HM);
  bool ShowLgd() const { return R.FShowLgd; }
  void SetShowLgd(bool V);
  bool Compact() const { return R.FCompact; }
  void SetCompact(bool V);
  int BitWidth() const { return R.FBitWidth; }
  void SetBitWidth(int V);
  int LedWidth() const { return R.FLedWidth; }
  void SetLedWidth(int V);
  int BitHeight() const { return R.FBitHeight; }
  void SetBitHeight(int V);
  int LedHeight() const { return R.FLedHeight; }
  void SetLedHeight(int V);
  QFont BitFont() const { return FBitFont; }
  void SetBitFont(const QFont& F);
  QFont ValFont() const { return FValFont; }
  void SetValFont(const QFont& F);

  // The options of the panel the display is on (none: the value text is shown).
  void SetPanelOptions(const cmps::TPanelOptions* O) { Options = O; }

  // The layout and lamp state behind the drawing.
  const cmps::TDispRegState& State() const { return R; }
  // The value text last drawn (empty until one is drawn).
  QString ShownText() const { return QString::fromStdString(FShownText); }
  // Where lamp P, digit I of the value text (from 0 at the left) and the
  // whole value text lie in the control.
  QRect LampRect(int P) const;
  QRect DigitRect(int I) const;
  QRect TextRect() const { return DigitRect(0) | DigitRect(R.VALDIGS - 1); }

  // What has been drawn, for watching the cost of updates.
  struct TPaintCounts {
    int Full = 0;    // whole-surface paints
    int Lamps = 0;   // lamps painted
    int Texts = 0;   // value texts painted
  };
  TPaintCounts Counts;

 protected:
  void paintEvent(QPaintEvent* E) override;
  void changeEvent(QEvent* E) override;

 private:
  void SetupLEDs();
  void Paint();
  void RenderSurface();
  void RenderLamps();
  void RenderDigits();
  QImage Piece(const QRect& Area) const;
  QRect DeviceRect(const QRect& Area) const;
  void PaintLED(int Pos);
  // Draws the value text (every digit, or those that differ from the text
  // shown) and returns the area drawn.
  QRect SetValueTxt(bool Whole);
  QColor ControlColor() const;
  bool ShowsValueText() const { return !Options || Options->ShowTextValues; }

  cmps::TDispRegState R;
  const cmps::TPanelOptions* Options = nullptr;
  QFont FValFont;
  QFont FBitFont;
  QImage Surface;
  std::array<QImage, cmps::MaxBits + 1> LitLamps, DarkLamps;  // by position
  std::array<QPoint, cmps::MaxBits + 1> LampAt;  // where each lamp goes, in device pixels
  QImage Digits;     // "0123456789ABCDEF" in the value font, one cell each
  int DigitWid = 1;  // a digit cell's width
  std::string FShownText;
};

}  // namespace orvix::ui
