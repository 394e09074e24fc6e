// The tape drives window as the core keeps it: which drives have a unit
// panel and where the panels stand, the All/Used choice, and the drive
// definitions made from the window and by scripts. The window is told to
// rebuild its panels through the DisplayDrives hook and answers it by calling
// DisplayDrives here.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "views/TapeUnitPanel.h"

namespace orvix::chan {
class TDevice;
}

namespace orvix {
struct TMachine;
}

namespace orvix::tapeview {
struct TTapeView;
}

namespace orvix::tapedrvs {

// A unit panel's size and the window's width with no panel.
constexpr int PanelWidth = 260;
constexpr int PanelHeight = 68;
constexpr int EmptyWidth = 520;

// The tape drives window as it starts: no panels, and no drive shows one.
struct TTapeDrivesView {
  // The unit panels shown, in the drives' definition order.
  std::vector<std::shared_ptr<TTapeUnitPanel>> DriveForms;
  bool UsedOnly = true;  // "Used": only drives used so far have a panel
};

// The drive at DA, defined when there is none.
void DefineDrive(TMachine& M, int32_t DA);
// Deletes the drive at DA; 0 deletes every tape drive.
void DeleteDrive(TMachine& M, int32_t DA);
// Rebuilds the unit panels: every drive of M loses its panel, then each
// drive to be shown gets a new one (whose unit name lists it in Viewer, whose
// window F shows).
void DisplayDrives(TTapeDrivesView& V, tapeview::TTapeView& Viewer, forms::TFormRegistry& F, TMachine& M);
// Add Drive: defines the first free drive of B1 to B9 and B0.
void AddDrive(TMachine& M);
// All or Used.
void SetUsedOnly(TTapeDrivesView& V, bool On);
// The end of a run: every panel's lamps go out.
void FinishTapeDisplays(const TTapeDrivesView& V);

// The column of a drive's panel: channels A and C on the left (0), the
// others on the right (1).
int DriveColumn(const chan::TDevice& Drive);
// The window's client size for the panels shown below a control panel of CtrlHeight.
struct TWindowSize {
  int Width = 0;
  int Height = 0;
};
TWindowSize WindowSize(const TTapeDrivesView& V, int CtrlHeight);

// Every panel gives its drive's notifications back and goes: done before the
// drives themselves go.
void ReleasePanels(TTapeDrivesView& V);

}  // namespace orvix::tapedrvs
