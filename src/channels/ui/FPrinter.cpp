/*
 * Builds the printer window and keeps it in step with the printer view, which holds the page
 * position and caption while the lines themselves come from the machine's print records. Scrolling
 * the page reports the new top line to the view; PrinterChanged goes the other way, and
 * RefreshDisplay copies the view's state into the controls. The number of lines that fit travels
 * back to the view after a refresh, a font change or a resize. The constructor enters the window
 * in DesktopHooks and the destructor takes it out.
 */
#include "channels/ui/FPrinter.h"

#include "machine/Machine.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "channels/Device.h"
#include "channels/PrintOut.h"
#include "views/PrinterView.h"
#include "channels/ui/ColumnRuler.h"
#include "channels/ui/UnitControls.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/FixedFont.h"
#include "desktop/ui/UnitRecordDisplay.h"

namespace orvix::ui {

namespace {
// The keys start 4 pixels down and are 20 high, so 4 + 20 + 4 gives the row's 28.
constexpr int CtrlHeight = 28;
// The page's characters, in pixels: about 73 columns of the regular size fit
// the window's first width; Large is for reading from further away.
constexpr int RegularFont = 12;
constexpr int LargeFont = 15;
}  // namespace

TPrinterForm::TPrinterForm(forms::TFormRegistry& F, TMachine& M, prnview::TPrinterView& V)
    : TForm(F, forms::FIPRINTER, QStringLiteral("IBM 716 Line Printer")), Mach(M), View(V) {
  auto* Ctrl = new QWidget(this);
  Ctrl->setFixedHeight(CtrlHeight);
  BIClear = MakeKey(Ctrl, "BIClear", tr("Clear"), tr("Clear print output"), {4, 4, 50, 20}, Mach.Control,
                    [this] { prnview::Clear(View, Mach); });
  BISave = MakeKey(Ctrl, "BISave", tr("Save Page"), tr("Save the printed page as a text file"), {58, 4, 70, 20}, Mach.Control,
                   [this] { prnview::SavePage(Mach); });
  CBSize = MakeCaptioned<QCheckBox>(Ctrl, "CBSize", tr("Large"), tr("Use large characters"), {136, 4, 60, 20});
  CBLUpd = MakeCaptioned<QCheckBox>(Ctrl, "CBLUpd", tr("Upd"),
                                    tr("Update display as each line is printed (slower)"), {198, 4, 50, 20});
  // Checked before the toggled handler is connected, so SetUpd does not run here; Initialize
  // copies the box's state into the view instead.
  CBLUpd->setChecked(true);
  CBRuler = MakeCaptioned<QCheckBox>(Ctrl, "CBRuler", tr("Ruler"), tr("Show Column Ruler"), {250, 4, 60, 20});
  const QString Count = tr("Number of lines printed");
  MakeLabel(Ctrl, "LALine", tr("Line:"), {318, 5, 30, 18}, Count);
  LALineNum = MakeLabel(Ctrl, "LALineNum", QStringLiteral("1"), {350, 5, 50, 18}, Count);
  MakeLabel(Ctrl, "LAOf", tr("of"), {402, 5, 16, 18}, Count);
  LALineCount = MakeLabel(Ctrl, "LALineCount", QStringLiteral("0"), {420, 5, 60, 18}, Count);

  // RN is the line now at the top of the page. The callback writes to LALineNum, so that label is
  // made before the page.
  Page = MakeRecordDisplay(this, "Page", cmps::URMPRN, Mach.PrintOut.Records(), [this](int RN) {
    prnview::PagePositionChange(View, RN);
    LALineNum->setText(QString::number(RN));
  });
  PARuler = new TColumnRuler(this, Page);
  PARuler->setVisible(false);
  // Sets the font of both Page and PARuler, so it can run only once both exist.
  SetPageFont();

  // The timer is never started: Upd only sets its interval.
  Timer = new QTimer(this);
  Timer->setInterval(prnview::TimerInterval(View));
  connect(Timer, &QTimer::timeout, this, [this] { prnview::TimerTimer(View); });
  connect(CBLUpd, &QCheckBox::toggled, this, [this](bool On) {
    prnview::SetUpd(View, On);
    Timer->setInterval(prnview::TimerInterval(View));
  });
  connect(CBSize, &QCheckBox::toggled, this, [this] { SetPageFont(); });
  connect(CBRuler, &QCheckBox::toggled, PARuler, &QWidget::setVisible);

  StackRows(this, {Ctrl, PARuler}, Page);
  DesktopHooks().Printer = this;
}

// The page is written at Power Off, not when the window goes.
TPrinterForm::~TPrinterForm() {
  // The hook is cleared only if it still names this window; another window that has since taken
  // the place keeps it.
  if (DesktopHooks().Printer == this) DesktopHooks().Printer = nullptr;
}

void TPrinterForm::Initialize() {
  prnview::Initialize(View, Mach);
  View.Upd = CBLUpd->isChecked();
}

void TPrinterForm::DeviceCreated(chan::TDevice& D) {
  if (D.DevType == chan::DT716) prnview::Attach(View, D);
}

void TPrinterForm::PrinterChanged() { RefreshDisplay(); }

void TPrinterForm::RefreshDisplay() {
  setWindowTitle(QString::fromStdString(View.Caption));
  // Moving the page also returns it to character position 1. With the top line unchanged the move
  // is skipped, so a refresh leaves a page scrolled sideways where it was.
  if (Page->View().BegRec != View.PageTop) Page->SetDisplayPosition(1, View.PageTop);
  Page->update();
  LALineCount->setText(QString::number(Mach.PrintOut.Count()));
  View.LinesPerPage = Page->View().LinesPerPage;
}

void TPrinterForm::SetPageFont() {
  // The system's fixed-pitch font, so that the page's columns line up.
  const QFont F = SystemFixedFont(CBSize->isChecked() ? LargeFont : RegularFont);
  Page->setFont(F);
  PARuler->SetRulerFont(F);
  // Another character size changes how many lines fit, so the view's count is taken again after
  // the font is set.
  View.LinesPerPage = Page->View().LinesPerPage;
}

void TPrinterForm::resizeEvent(QResizeEvent* E) {
  TForm::resizeEvent(E);
  View.LinesPerPage = Page->View().LinesPerPage;
}

}  // namespace orvix::ui
