// TUnitRecordDisplay: a scrollable view of a list of text records — the cards
// in the reader's hopper (the next card to be read at the bottom), cards
// punched, or a printer page. The list belongs to the caller; the view only
// shows it. Records are drawn into an off-screen bitmap that is copied to the
// screen in one step, with no background erase, so the view does not flicker.
// The text can be selected with the mouse and copied (Ctrl+C, or Copy on the
// context menu, which also has Select All); the wheel scrolls the records.
#pragma once
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "views/CmpsModel.h"
#include "views/RecordSelection.h"

class QAction;
class QScrollBar;

namespace orvix::ui {

class TUnitRecordDisplay : public QWidget {
  Q_OBJECT

 public:
  using TRecords = std::vector<std::string>;
  // Sender and the first record shown.
  using TPositionEvent = std::function<void(TUnitRecordDisplay*, int)>;

  explicit TUnitRecordDisplay(QWidget* Parent = nullptr);

  TRecords* Records() const { return FRecords; }
  void SetRecords(TRecords* L);
  cmps::TURMode URMode() const { return V.FURMode; }
  void SetURMode(cmps::TURMode M);
  void SetOnPositionChange(TPositionEvent E) { FOnPositionChange = std::move(E); }

  // Shows from column CO and record RO (both from 1).
  void SetDisplayPosition(int CO, int RO);
  // Measures the character cell in the current font and starts again at the top.
  void SetSize();

  // The position and paging behind the drawing.
  const cmps::TRecordViewState& View() const { return V; }
  QScrollBar* VertScrollBar() const { return SBVert; }
  // The records drawn by the last paint, and where.
  const std::vector<cmps::TShownRecord>& LastDrawn() const { return Drawn; }

  // The text selected, and the context menu's actions on it.
  const cmps::TRecordSelection& Selection() const { return Sel; }
  std::string SelectedText() const;
  QAction* CopyAction() const { return ACopy; }
  QAction* SelectAllAction() const { return ASelectAll; }

 protected:
  void paintEvent(QPaintEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  void changeEvent(QEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void wheelEvent(QWheelEvent* E) override;

 private:
  int Count() const { return FRecords ? int(FRecords->size()) : 0; }
  void MeasureCell();
  void SetVSBMax();
  void ScrollBarChange(int Pos);
  void DrawRecords();
  void MakeActions();
  // The character advance of the font, and the place between characters at P.
  qreal CharAdvance() const;
  cmps::TTextPlace PlaceAt(QPointF P) const;
  void SelectionChanged();
  void CopySelection();

  cmps::TRecordViewState V;
  QPixmap DrwBitmap;
  QScrollBar* SBVert;
  bool SetOrLock = false;
  TRecords* FRecords = nullptr;
  TPositionEvent FOnPositionChange;
  std::vector<cmps::TShownRecord> Drawn;
  cmps::TRecordSelection Sel;
  QAction* ACopy = nullptr;
  QAction* ASelectAll = nullptr;
};

}  // namespace orvix::ui
