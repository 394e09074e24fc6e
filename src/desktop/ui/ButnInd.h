// TButnInd: a coloured, captioned rectangle or rounded shape that is both a
// lamp (its state chooses caption and colour) and a button (it can be
// clicked). A click does not change the state; the handler decides.
#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "views/CmpsModel.h"

namespace orvix::ui {

class TButnInd : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int RoundX READ RoundX WRITE SetRoundX)
  Q_PROPERTY(int RoundY READ RoundY WRITE SetRoundY)
  Q_PROPERTY(bool State READ State WRITE SetState)
  Q_PROPERTY(QString OnCaption READ OnCaption WRITE SetOnCaption)
  Q_PROPERTY(QString OfCaption READ OfCaption WRITE SetOfCaption)
  Q_PROPERTY(uint ONColor READ ONColor WRITE SetONColor)
  Q_PROPERTY(uint OFColor READ OFColor WRITE SetOFColor)

 public:
  explicit TButnInd(QWidget* Parent = nullptr);

  int RoundX() const { return B.FRoundX; }
  void SetRoundX(int V);
  int RoundY() const { return B.FRoundY; }
  void SetRoundY(int V);
  bool State() const { return B.FState; }
  void SetState(bool NV);
  QString OnCaption() const { return QString::fromStdString(B.FOnCaption); }
  void SetOnCaption(const QString& S);
  QString OfCaption() const { return QString::fromStdString(B.FOfCaption); }
  void SetOfCaption(const QString& S);
  // Colours as 0x00BBGGRR.
  uint ONColor() const { return B.FOnColor; }
  void SetONColor(uint C);
  uint OFColor() const { return B.FOfColor; }
  void SetOFColor(uint C);
  // The click event (OnClick).
  void SetOnClick(std::function<void()> F) { FOnClick = std::move(F); }

  // The platform's click handling (Clicked), then OnClick.
  void Click();

  // The look behind the drawing.
  const cmps::TButnIndState& Look() const { return B; }
  // The caption's top.
  int TextBegY() const { return FTextBegY; }
  // The font the captions are drawn in: the button's own, made smaller when
  // a caption would not fit inside the button's outline.
  QFont CaptionFont() const;
  // The colour the caption is drawn in: the button's text colour, or white
  // when that would be dark on a dark fill (black on the default blue).
  QColor CaptionColor() const;
  // Repaints asked for by changes.
  int Repaints = 0;

  QSize sizeHint() const override { return QSize(50, 20); }

 Q_SIGNALS:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  void changeEvent(QEvent* E) override;

 private:
  void Changed();
  void PlaceCaption();

  cmps::TButnIndState B;
  std::function<void()> FOnClick;
  int FTextBegY = 0;
  bool Pressed = false;
};

}  // namespace orvix::ui
