/*
 * Shows two rows of column digits and, while the mouse is over them, a vertical line down the page
 * at the same place. Mouse moves on the ruler are turned into page coordinates and handed to a
 * marker layer, which is a child of the page and so lives only as long as the page does.
 */
#include "channels/ui/ColumnRuler.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "channels/ColumnRuler.h"
#include "desktop/ui/PanelColor.h"

namespace orvix::ui {

// The marker: a see-through layer over the page that draws one vertical line.
class TRulerMarker : public QWidget {
 public:
  explicit TRulerMarker(QWidget* Page) : QWidget(Page) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Keeps the layer as large as the page; the filter returns false, so the page still gets its
    // own events.
    Page->installEventFilter(this);
    setGeometry(Page->rect());
  }
  int X = -1;
  void MoveTo(int NewX) {
    X = NewX;
    parentWidget()->update();  // the page is drawn again, then the line over it
    raise();
    update();
  }

 protected:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    if (X < 0) return;
    QPainter P(this);
    P.setPen(PanelColor(ruler::RulerPenColor));
    P.drawLine(X, 0, X, height());
  }
};

TColumnRuler::TColumnRuler(QWidget* Parent, QWidget* Page, int Ind)
    : QFrame(Parent),
      Tens(new QLabel(QString::fromStdString(ruler::RulerTens()), this)),
      Units(new QLabel(QString::fromStdString(ruler::RulerUnits()), this)),
      Marker(new TRulerMarker(Page)),
      Indent(Ind) {
  setObjectName(QStringLiteral("PARuler"));
  // Without tracking, Qt reports moves only while a button is held.
  setMouseTracking(true);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(Indent, 0, 0, 0);
  L->setSpacing(0);
  for (QLabel* T : {Tens, Units}) {
    // The labels cover the ruler, so they must let the mouse through to its own mouseMoveEvent.
    T->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its hundred columns run on past a narrow window rather than widen it.
    T->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    L->addWidget(T);
  }
}

void TColumnRuler::SetRulerFont(const QFont& F) {
  Tens->setFont(F);
  Units->setFont(F);
}

int TColumnRuler::MarkerX() const { return Marker->X; }

void TColumnRuler::mouseMoveEvent(QMouseEvent* E) {
  const QWidget* Page = Marker->parentWidget();
  const QPoint OnPage = Page->mapFromGlobal(mapToGlobal(E->position().toPoint()));
  Marker->MoveTo(OnPage.x());
}

// A negative X makes paintEvent draw nothing, which hides the line.
void TColumnRuler::leaveEvent(QEvent*) { Marker->MoveTo(-1); }

}  // namespace orvix::ui
