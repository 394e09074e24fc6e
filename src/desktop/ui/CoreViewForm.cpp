/*
 * Draws core storage as lines of text into an off-screen image, which the drawing area copies to
 * the screen when Qt asks for a paint. The address box, the buttons and the page keys change the
 * shared View through the coreview functions, then go through BaseChanged, which refreshes the box
 * and redraws. A store is only passed on to View; the picture catches up at CoreRefresh or at the
 * next tick of a half-second timer.
 */
#include "desktop/ui/CoreViewForm.h"

#include "machine/Machine.h"

#include <QFontMetrics>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "views/CoreView.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/FixedFont.h"
#include "desktop/ui/KeyFilter.h"
#include "desktop/ui/PanelColor.h"
#include "desktop/ui/NamedControls.h"

namespace orvix::ui {

using namespace orvix::coreview;

namespace {
constexpr int ViewFontPixels = 12;

// The button takes no focus, so after a click the address box keeps the keyboard and the page keys
// go on working. Without auto-default, Enter in a dialog does not press it.
QPushButton* Button(const char* Name, const char* Caption, const char* Hint, QWidget* Parent) {
  auto* B = MakeCaptioned<QPushButton>(Parent, Name, QString::fromLatin1(Caption), QString::fromLatin1(Hint));
  B->setAutoDefault(false);
  B->setFocusPolicy(Qt::NoFocus);
  return B;
}
}  // namespace

// The area is marked opaque, so Qt does not clear it first; Redraw keeps the bitmap as large as
// the area to cover it all.
void TCoreViewArea::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.drawImage(0, 0, DrwBitmap);
}

TCoreViewForm::TCoreViewForm(forms::TFormRegistry& F, TMachine& M, coreview::TCoreView& V)
    : TForm(F, forms::FICOREVIEW, QString::fromLatin1(FormHeading)), Mach(M), View(V) {
  setMinimumWidth(515);
  auto* Main = new QVBoxLayout(this);
  Main->setContentsMargins(0, 0, 0, 0);
  Main->setSpacing(0);

  auto* Bar = new QHBoxLayout;
  Bar->setContentsMargins(4, 2, 4, 2);
  Bar->addWidget(new QLabel(QStringLiteral("Address:"), this));
  EBAddr = new QLineEdit(QStringLiteral("00000"), this);
  EBAddr->setObjectName(QStringLiteral("EBAddr"));
  EBAddr->setToolTip(QStringLiteral("Base address for display"));
  EBAddr->setMaxLength(5);
  EBAddr->setFixedWidth(56);
  Bar->addWidget(EBAddr);
  PBBeg = Button("PBBeg", "00000", "Display Low storage", this);
  PBEnd = Button("PBEnd", "Highest", "Display High storage", this);
  BIHexMode = new TButnInd(this);
  BIHexMode->setObjectName(QStringLiteral("BIHexMode"));
  BIHexMode->SetOnCaption(QStringLiteral("hex"));
  BIHexMode->SetOfCaption(QStringLiteral("oct"));
  BIHexMode->setToolTip(QStringLiteral("Select Hex/Octal display format"));
  BIHexMode->setFixedSize(50, 20);
  Bar->addWidget(PBBeg);
  Bar->addWidget(PBEnd);
  Bar->addWidget(BIHexMode);
  Bar->addStretch();
  Main->addLayout(Bar);

  Area = new TCoreViewArea(this);
  Area->setObjectName(QStringLiteral("DrawingArea"));
  Area->setAttribute(Qt::WA_OpaquePaintEvent);
  Area->setFont(LucidaConsole(ViewFontPixels));
  Main->addWidget(Area, 1);
  // Measured after the font is set, since FormResize divides the window's height by it.
  TxtHgt = QFontMetrics(Area->font()).height();

  // Key codes from 256 up are passed on as 0. The cast through unsigned char keeps the answer from
  // going negative: character 233 comes back as 233, not -23.
  new TCharKeyFilter(EBAddr, [this](int K) {
    return int(static_cast<unsigned char>(AddrBoxKey(View, char(K < 256 ? K : 0))));
  });
  // Qt calls the filter installed last first, so this line has to stay below the character filter.
  EBAddr->installEventFilter(this);  // page keys and Enter, ahead of the character rule
  connect(PBBeg, &QPushButton::clicked, this, [this] {
    PBBegClick(View, Mach.Storage);
    BaseChanged();
  });
  connect(PBEnd, &QPushButton::clicked, this, [this] {
    PBEndClick(View, Mach.Storage);
    BaseChanged();
  });
  BIHexMode->SetOnClick([this] {
    BIHexModeClick(View, Mach.Storage);
    BIHexMode->SetState(View.HexMode);
    BaseChanged();
  });

  TMUpdate = new QTimer(this);
  TMUpdate->setInterval(500);
  // The tick redraws whether or not CoreFlag is set, and leaves the flag alone.
  connect(TMUpdate, &QTimer::timeout, this, &TCoreViewForm::Redraw);
  TMUpdate->start();
  DesktopHooks().CoreView = this;
  BIHexMode->SetState(View.HexMode);
  BaseChanged();
}

TCoreViewForm::~TCoreViewForm() {
  // The slot is cleared only while it still points here, so a window that has since taken it keeps
  // its notifications.
  if (DesktopHooks().CoreView == this) DesktopHooks().CoreView = nullptr;
}

// The qualified name is needed: a plain CoreUpdate would find this member again.
void TCoreViewForm::CoreUpdate(int32_t MA) { coreview::CoreUpdate(View, MA); }

// Redraw only queues a paint, so repaint follows to show the image at once. The flag falls last,
// and further calls return early until it is set again.
void TCoreViewForm::CoreRefresh() {
  if (!View.CoreFlag) return;
  Redraw();
  Area->repaint();  // the run loop may not let the window paint for a while
  View.CoreFlag = false;
}

// Returning true ends the key here, so the box does not see page keys or Enter; other keys go on
// to it through the base class.
bool TCoreViewForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EBAddr && Event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(Event)->key()) {
      case Qt::Key_PageUp: PageUp(View, Mach.Storage); break;
      case Qt::Key_PageDown: PageDown(View, Mach.Storage); break;
      case Qt::Key_Return:
      case Qt::Key_Enter: AddrBoxEnter(View, Mach.Storage, EBAddr->text().toStdString()); break;
      default: return TForm::eventFilter(Watched, Event);
    }
    BaseChanged();
    return true;
  }
  return TForm::eventFilter(Watched, Event);
}

void TCoreViewForm::resizeEvent(QResizeEvent* E) {
  TForm::resizeEvent(E);
  FormResize();
}

void TCoreViewForm::showEvent(QShowEvent* E) {
  TForm::showEvent(E);
  Redraw();
}

void TCoreViewForm::FormResize() {
  // The count takes in the address bar, so the last lines lie below the
  // visible area; the window's height is a whole number of lines.
  View.LineCnt = std::max(1, height() / TxtHgt);
  if (height() != View.LineCnt * TxtHgt) resize(width(), View.LineCnt * TxtHgt);
  Redraw();
}

void TCoreViewForm::BaseChanged() {
  // The length limit comes before the text, because setText cuts its text to the limit in force.
  EBAddr->setMaxLength(AddrBoxMaxLength(View));
  EBAddr->setText(QString::fromStdString(View.AddrText));
  Redraw();
}

void TCoreViewForm::Redraw() {
  ++Draws;
  const std::vector<TViewLine> Lines = ViewLines(View, Mach.Storage);
  // A painter cannot open on an empty image, so the bitmap is at least 1 x 1 even before the
  // layout has given the area a size.
  const QSize S = Area->size().expandedTo(QSize(1, 1));
  if (Area->DrwBitmap.size() != S) Area->DrwBitmap = QImage(S, QImage::Format_RGB32);
  Area->DrwBitmap.fill(Qt::white);
  QPainter P(&Area->DrwBitmap);
  P.setFont(Area->font());
  const QFontMetrics FM(Area->font());
  P.setPen(Qt::black);
  auto Text = [&](int X, int Y, const std::string& T, uint32_t BG) {
    const QString Q = QString::fromStdString(T);
    P.fillRect(X, Y, FM.horizontalAdvance(Q), TxtHgt, PanelColor(BG));
    P.drawText(X, Y + FM.ascent(), Q);
  };
  int Y = 0;
  for (const TViewLine& L : Lines) {
    if (!L.Blank) {
      Text(0, Y, L.Addr, AddrBG);
      // K indexes WordX and WordBG too, so a line must not hold more words than those tables have
      // columns.
      for (size_t K = 0; K < L.Words.size(); ++K) Text(WordX[K], Y, L.Words[K], WordBG[K]);
    }
    // A blank line still takes up its height, which keeps the lines below in place.
    Y += TxtHgt;
  }
  P.end();
  Area->update();
}

}  // namespace orvix::ui
