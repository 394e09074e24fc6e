/*
 * Mirrors one tape drive in a panel and sends the panel's controls back to it. Initialize takes
 * the drive's notifications and copies its state; later refreshes and file changes update the
 * fields, and Changed tells the window. File and motion controls go out as device requests by
 * address, while write protection and write mode are set on the drive directly, after Drive has
 * confirmed that it still exists.
 */
#include "views/TapeUnitPanel.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "channels/DevTAP.h"
#include "views/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "operator/DeviceMessages.h"
#include "base/Hooks.h"
#include "operator/Settings.h"

namespace orvix::tapedrvs {

bool HoldLamp(bool Cond, bool Lit, int32_t& Ctr) {
  if (Cond) return true;
  if (!Lit) return false;
  // With Ctr at 50, the lamp stays lit for 50 refreshes after the condition ends and goes out on
  // the 51st.
  if (Ctr > 0) {
    --Ctr;
    return true;
  }
  Ctr = chan::LampHoldCount;
  return false;
}

TTapeUnitPanel::TTapeUnitPanel(chan::TDevTAP& Drive, tapeview::TTapeView& Viewer, forms::TFormRegistry& Forms)
    : Mach(Drive.M), Viewer(Viewer), Forms(Forms), Addr(static_cast<uint16_t>(Drive.DevAddr)), TapeDevice(&Drive) {}

void TTapeUnitPanel::Detach() {
  chan::TDevTAP* T = Drive();
  // A newer panel may have taken over the drive, and its notifications must then stay.
  if (!T || T->DisplayForm != this) return;
  T->DisplayForm = nullptr;
  T->FOnFileChange = nullptr;
  T->FOnStatusChange = nullptr;
}

chan::TDevTAP* TTapeUnitPanel::Drive() const {
  return Mach.Registry.DeviceExists(TapeDevice) ? TapeDevice : nullptr;
}

// Position 2048000 gives 2000; from 3276800 on the bar stays at 3200.
int32_t TTapeUnitPanel::BarPosition() const { return std::clamp(Posn / BarUnit, 0, BarMax); }

void TTapeUnitPanel::InstallNotifications() {
  // The notifications hold a bare pointer to this panel, so they must be cleared before it is
  // destroyed.
  TapeDevice->FOnFileChange = [this](chan::TDevice&) { ShowFileDetails(); };
  TapeDevice->FOnStatusChange = [this](chan::TDevice& D) { RefreshDisplay(D); };
}

void TTapeUnitPanel::Changed() { Hooks().TapeUnitChanged(*this); }

void TTapeUnitPanel::Initialize() {
  chan::TDevTAP& T = *TapeDevice;
  InstallNotifications();
  CUU = chan::DevAddrToUnit(&T, T.DevAddr) + "=" + codes::IntToOct(T.DevAddr, 5);
  FileName = T.GetFileName();
  Posn = 0;
  Size = T.DataSize();
  BarSelEnd = Size / BarUnit;
  T.BIWP_Ctr = T.BIBin_Ctr = T.BIRD_Ctr = T.BIWR_Ctr = chan::LampHoldCount;
  // The lamps start as the drive is.
  WPLit = T.FWrProt;
  BinLit = T.FBinMode;
  RDLit = T.Selected && !T.FWrMode;
  WRLit = T.Selected && T.FWrMode;
  Changed();
}

void TTapeUnitPanel::ShowFileDetails() {
  FileName = TapeDevice->GetFileName();
  Size = TapeDevice->DataSize();
  BarSelEnd = Size / BarUnit;
  Changed();
}

void TTapeUnitPanel::RefreshDisplay(chan::TDevice&) {
  chan::TDevTAP& T = *TapeDevice;
  WPLit = HoldLamp(T.FWrProt, WPLit, T.BIWP_Ctr);
  BinLit = HoldLamp(T.FBinMode, BinLit, T.BIBin_Ctr);
  RDLit = HoldLamp(T.Selected && !T.FWrMode, RDLit, T.BIRD_Ctr);
  WRLit = HoldLamp(T.Selected && T.FWrMode, WRLit, T.BIWR_Ctr);
  Posn = T.DataPosn();
  // The size is read again only in write mode, when the data can grow.
  if (T.FWrMode) Size = T.DataSize();
  Changed();
}

void TTapeUnitPanel::DeviceReset(chan::TDevice&) { InstallNotifications(); }

void TTapeUnitPanel::FinishDisplay() {
  WPLit = BinLit = RDLit = WRLit = false;
  Changed();
}

void TTapeUnitPanel::ToggleWrProt() {
  WPLit = !WPLit;
  if (chan::TDevTAP* T = Drive()) T->SetWrProt(WPLit);
  Changed();
}

void TTapeUnitPanel::OpenFile() {
  std::string FN;
  if (config::OpenFileDialog(Mach.Folders, config::FGTAP, FN, false)) msg::IOCMSG(Mach, Addr, chan::FCOPEN, 0, FN);
}

void TTapeUnitPanel::Rewind() { msg::IOCMSG(Mach, Addr, chan::FCREWIND, 0, ""); }

void TTapeUnitPanel::RunUnload() {
  msg::IOCMSG(Mach, Addr, chan::FCCLOSE, 0, "");
  if (chan::TDevTAP* T = Drive()) T->SetWrMode(true);
}

void TTapeUnitPanel::ViewData() {
  chan::TDevTAP* T = Drive();
  if (!T) return;
  // Selecting comes first because it may change BCDMode to suit the file's extension; the next
  // call then lists the tape in that mode.
  tapeview::SelectDriveByRef(Viewer, Mach, Forms, T);
  tapeview::SetDispMode(Viewer, Mach, Viewer.BCDMode);
}

}  // namespace orvix::tapedrvs
