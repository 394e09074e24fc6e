// The core plot: a 2 x 2 pixel block per word of core storage, painted as
// the machine fetches, reads and writes the word. The picture is the core's
// (interface/CorePlot.h); this window copies it to the screen.
#pragma once
#include <QTimer>

#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"

namespace orvix::coreplot {
struct TCorePlot;
}

namespace orvix::ui {

class TCorePlotForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The window of plot V.
  TCorePlotForm(forms::TFormRegistry& F, coreplot::TCorePlot& V);
  ~TCorePlotForm() override;

  coreplot::TCorePlot& View;  // the plot it shows

  // The plot starts black.
  void Initialize() override;

  // THooks: each access paints its word's block; clearing blackens all.
  void PlotFetch(int32_t AD) override;
  void PlotRead(int32_t AD) override;
  void PlotWrite(int32_t AD) override;
  void PlotClear() override;

  // Shows what was painted since the last time.
  void ShowPainted();

  QTimer* TMShow;

 protected:
  void paintEvent(QPaintEvent* E) override;
};

}  // namespace orvix::ui
