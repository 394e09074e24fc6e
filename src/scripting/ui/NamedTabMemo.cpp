/*
 * Shows one tab's text in a widget and gives the script editor access to it through TMemoText. The
 * adapter holds the memo by QPointer, which turns null when Qt destroys the widget; reads then
 * give empty, false or 0 and writes do nothing. SetRuleX stores the column, and the repaint it
 * asks for draws the line.
 */
#include "scripting/ui/NamedTabMemo.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>

#include "desktop/ui/PanelColor.h"
#include "scripting/TextEditor.h"

namespace orvix::ui {

QFont EditorFont() {
  QFont F(QStringLiteral("Courier New"));
  F.setStyleHint(QFont::TypeWriter);
  F.setFixedPitch(true);
  F.setPointSize(10);
  return F;
}

TNamedTabMemo::TNamedTabMemo(QWidget* Sheet, uint32_t Colour) : QPlainTextEdit(Sheet), TabSheet(Sheet) {
  setFont(EditorFont());
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette P = palette();
  P.setColor(QPalette::Base, PanelColor(Colour));
  setPalette(P);
}

void TNamedTabMemo::SetRuleX(int X) {
  FRuleX = X;
  viewport()->update();
}

int TNamedTabMemo::FirstLine() const { return firstVisibleBlock().blockNumber(); }

int TNamedTabMemo::FirstLineTop() const {
  // Block geometry is in document coordinates; contentOffset shifts it into viewport pixels.
  return qRound(blockBoundingGeometry(firstVisibleBlock()).translated(contentOffset()).top());
}

int TNamedTabMemo::LineHeight() const { return fontMetrics().lineSpacing(); }

void TNamedTabMemo::paintEvent(QPaintEvent* Event) {
  QPlainTextEdit::paintEvent(Event);
  // The line comes after the base class has painted, so it lies over the text. Any negative X
  // means no line.
  if (FRuleX < 0) return;
  QPainter Painter(viewport());
  Painter.setPen(QPen(PanelColor(editor::RulePenColour), 1, Qt::SolidLine));
  Painter.drawLine(FRuleX, 0, FRuleX, viewport()->height());
}

std::string TMemoText::Text() const { return Memo ? Memo->toPlainText().toStdString() : std::string(); }

void TMemoText::SetText(const std::string& T) {
  if (!Memo) return;
  // The editor sets its own state after a load; the memo's change action is
  // for the operator's edits.
  const QSignalBlocker Quiet(Memo);
  Memo->setPlainText(QString::fromStdString(T));
  // setPlainText leaves the document unmodified, so the flag is raised again here. A caller whose
  // text should count as unchanged calls SetModified(false) afterwards.
  Memo->document()->setModified(true);
}

bool TMemoText::Modified() const { return Memo && Memo->document()->isModified(); }

void TMemoText::SetModified(bool M) {
  if (Memo) Memo->document()->setModified(M);
}

// An empty memo still has one block and gives 1; 0 means the memo is gone.
int TMemoText::LineCount() const { return Memo ? Memo->blockCount() : 0; }

}  // namespace orvix::ui
