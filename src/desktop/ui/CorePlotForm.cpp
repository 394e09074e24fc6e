/*
 * Shows the core plot. Fetches, reads and writes are passed on to the plot in View, and a 40 ms
 * timer asks for a repaint only when View is marked dirty, so many dots share one drawing.
 */
#include "desktop/ui/CorePlotForm.h"

#include <QImage>
#include <QPainter>

#include "views/CorePlot.h"
#include "base/Host.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/PanelColor.h"

namespace orvix::ui {

namespace {
// Painted dots reach the screen at most this often.
constexpr int ShowIntervalMs = 40;
}  // namespace

TCorePlotForm::TCorePlotForm(forms::TFormRegistry& F, coreplot::TCorePlot& V)
    : TForm(F, forms::FICOREPLOT, QStringLiteral("IBM 7094 Core Plotter")), View(V) {
  // Qt need not erase the window first, as paintEvent fills all of it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(coreplot::PlotWidth, coreplot::PlotHeight);
  TMShow = new QTimer(this);
  TMShow->setInterval(ShowIntervalMs);
  connect(TMShow, &QTimer::timeout, this, &TCorePlotForm::ShowPainted);
  TMShow->start();
  DesktopHooks().CorePlot = this;
}

TCorePlotForm::~TCorePlotForm() {
  if (DesktopHooks().CorePlot == this) DesktopHooks().CorePlot = nullptr;
}

void TCorePlotForm::Initialize() { PlotClear(); }

void TCorePlotForm::PlotFetch(int32_t AD) { coreplot::PlotFetch(View, AD); }
void TCorePlotForm::PlotRead(int32_t AD) { coreplot::PlotRead(View, AD); }
void TCorePlotForm::PlotWrite(int32_t AD) { coreplot::PlotWrite(View, AD); }

void TCorePlotForm::PlotClear() {
  coreplot::PlotClear(View);
  ShowPainted();
  Host().ProcessMessages();
}

void TCorePlotForm::ShowPainted() {
  if (!View.Dirty) return;
  // Cleared when the repaint is requested, so dots painted later mark the picture dirty again.
  View.Dirty = false;
  update(0, 0, coreplot::PlotWidth, coreplot::PlotHeight);
}

void TCorePlotForm::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.fillRect(rect(), PanelColor(coreplot::PlotBackground));
  // The image borrows View's pixels without copying: 4 bytes each, rows end to end.
  const QImage Picture(reinterpret_cast<const uchar*>(View.Pixels.front().data()), coreplot::PlotWidth,
                       coreplot::PlotHeight, coreplot::PlotWidth * 4, QImage::Format_RGB32);
  P.drawImage(0, 0, Picture);
}

}  // namespace orvix::ui
