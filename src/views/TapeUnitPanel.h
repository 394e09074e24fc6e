// One tape drive's panel in the tape drives window, as the core keeps it:
// the unit name and file, position and size, the position bar, and the four
// lamps (write protect, binary, read, write), each held lit for a while after
// its condition has ended. The panel is the drive's display: the drive asks it
// to refresh while reading and writing, and its notifications go to it. The
// window is told of every change through the TapeUnitChanged hook.
#pragma once
#include <cstdint>
#include <string>

#include "channels/Device.h"

namespace orvix::chan {
class TDevTAP;
}

namespace orvix::tapeview {
struct TTapeView;
}

namespace orvix::forms {
struct TFormRegistry;
}

namespace orvix::tapedrvs {

// The position bar: tape positions in units of 1024 frames.
constexpr int32_t BarMax = 3200;
constexpr int32_t BarTick = 512;
constexpr int32_t BarUnit = 1024;

// One lamp: lit while Cond holds; once it has ended, lit for Ctr (50) more
// refreshes, after which it goes out and Ctr starts again at 50.
bool HoldLamp(bool Cond, bool Lit, int32_t& Ctr);

class TTapeUnitPanel : public chan::TTapeDisplay {
 public:
  // The panel of Drive; its unit name shows the drive in the tape viewer
  // Viewer, whose window registry Forms shows.
  TTapeUnitPanel(chan::TDevTAP& Drive, tapeview::TTapeView& Viewer, forms::TFormRegistry& Forms);
  TTapeUnitPanel(const TTapeUnitPanel&) = delete;
  TTapeUnitPanel& operator=(const TTapeUnitPanel&) = delete;

  // The drive; null once it has been deleted.
  chan::TDevTAP* Drive() const;
  TMachine& Mach;     // the drive's machine
  tapeview::TTapeView& Viewer;  // the tape viewer its unit name lists the drive in
  forms::TFormRegistry& Forms;  // the registry of the viewer's window
  uint16_t Addr = 0;  // the drive's address, for device requests

  std::string CUU;       // unit name and address, e.g. A1=01201
  std::string FileName;  // the attached file's name
  int32_t Posn = 0;      // current position
  int32_t Size = 0;      // end of the data on the tape
  int32_t BarSelEnd = 0; // the position bar's mark of the tape's size
  bool WPLit = false, BinLit = false, RDLit = false, WRLit = false;
  int Column = 0;        // 0 left, 1 right in the drives window
  int Row = 0;           // from the top of its column

  // The position bar's value.
  int32_t BarPosition() const;

  // Takes the drive's notifications and shows its state.
  void Initialize();
  // Gives them back: the drive, if it still shows this panel, shows none.
  void Detach();
  void ShowFileDetails();
  void RefreshDisplay(chan::TDevice& Device) override;
  void DeviceReset(chan::TDevice& Device) override;
  // All four lamps out (the end of a run).
  void FinishDisplay();

  // The panel's controls.
  void ToggleWrProt();
  void OpenFile();
  void Rewind();
  void RunUnload();
  // The unit name clicked: the tape viewer lists this drive.
  void ViewData();

 private:
  void InstallNotifications();
  void Changed();

  chan::TDevTAP* TapeDevice;
};

}  // namespace orvix::tapedrvs
