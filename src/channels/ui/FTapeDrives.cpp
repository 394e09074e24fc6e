/*
 * Shows a panel for each drive the tape drives view lists and sizes the window to fit them.
 * DisplayDrives has the view work out its list, then replaces the old panels with new ones placed
 * by column and row. A change in a single drive goes through TapeUnitChanged, which redraws that
 * panel without rebuilding the rest.
 */
#include "channels/ui/FTapeDrives.h"

#include "machine/Machine.h"

#include <QPushButton>
#include <QRadioButton>

#include "views/TapeDrives.h"
#include "channels/ui/FTapeUnit.h"
#include "channels/ui/UnitControls.h"
#include "desktop/ui/DesktopHooks.h"

namespace orvix::ui {

namespace {
constexpr int CtrlHeight = 30;
}

TTapeDrivesForm::TTapeDrivesForm(forms::TFormRegistry& F, TMachine& M, tapedrvs::TTapeDrivesView& V, tapeview::TTapeView& TV)
    : TForm(F, forms::FITAPEDRVS, QStringLiteral("IBM 729 Tape Drives")), Mach(M), View(V), Viewer(TV) {
  PACtrl = new QWidget(this);
  PACtrl->setObjectName(QStringLiteral("PACtrl"));
  PACtrl->setGeometry(0, 0, tapedrvs::EmptyWidth, CtrlHeight);
  RBAll = MakeCaptioned<QRadioButton>(PACtrl, "RBAll", tr("All"), QString(), {6, 5, 46, 20});
  RBUsed = MakeCaptioned<QRadioButton>(PACtrl, "RBUsed", tr("Used"), QString(), {56, 5, 56, 20});
  RBUsed->setChecked(true);
  // All and Used exclude each other, so this one signal covers both: On is true for Used and false
  // for All.
  connect(RBUsed, &QRadioButton::toggled, this,
          [this](bool On) { RunAction(Mach.Control, [this, On] { tapedrvs::SetUsedOnly(View, On); }); });
  PBAddDrive = MakeCaptioned<QPushButton>(PACtrl, "PBAddDrive", tr("Add Drive"), QString(), {120, 3, 80, 24});
  connect(PBAddDrive, &QPushButton::clicked, this, [this] { RunAction(Mach.Control, [this] { tapedrvs::AddDrive(Mach); }); });
  PATapes = new QWidget(this);
  PATapes->setObjectName(QStringLiteral("PATapes"));
  PATapes->setGeometry(0, CtrlHeight, tapedrvs::EmptyWidth, 0);
  DesktopHooks().TapeDrives = this;
}

TTapeDrivesForm::~TTapeDrivesForm() {
  if (DesktopHooks().TapeDrives == this) DesktopHooks().TapeDrives = nullptr;
}

void TTapeDrivesForm::Initialize() { View.UsedOnly = RBUsed->isChecked(); }

void TTapeDrivesForm::DisplayDrives() {
  tapedrvs::DisplayDrives(View, Viewer, Forms, Mach);
  // The old panels may be answering a click of their own: they go later.
  for (TTapeUnitForm* F : DriveForms) {
    // Hidden at once, since deletion waits for the event loop and the old panels would otherwise
    // stay visible among the new ones.
    F->hide();
    F->deleteLater();
  }
  DriveForms.clear();
  for (const auto& P : View.DriveForms) {
    auto* F = new TTapeUnitForm(PATapes, P);
    // A panel in column 1, row 2 lands one panel width across and two panel heights down.
    F->move(P->Column * tapedrvs::PanelWidth, P->Row * tapedrvs::PanelHeight);
    F->show();
    DriveForms.push_back(F);
  }
  // The height includes the control row, so PATapes gets what is left after CtrlHeight.
  const tapedrvs::TWindowSize S = tapedrvs::WindowSize(View, CtrlHeight);
  PACtrl->resize(S.Width, CtrlHeight);
  PATapes->resize(S.Width, S.Height - CtrlHeight);
  resize(S.Width, S.Height);
}

void TTapeDrivesForm::TapeUnitChanged(const tapedrvs::TTapeUnitPanel& P) {
  // Panels are matched by address, not by unit name; a drive that is not shown matches none and
  // nothing happens.
  for (TTapeUnitForm* F : DriveForms)
    if (&F->Panel() == &P) F->RefreshDisplay();
}

void TTapeDrivesForm::FinishTapeDisplays() { tapedrvs::FinishTapeDisplays(View); }

}  // namespace orvix::ui
