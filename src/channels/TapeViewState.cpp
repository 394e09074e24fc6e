/*
 * Setters store the new value before calling the TapeViewChanged hook, so that whoever answers it
 * already finds the new settings; ResetTapeView calls no hook.
 */
#include "channels/TapeViewState.h"

#include "channels/XChanDevs.h"
#include "interface/Hooks.h"

namespace orvix::tapeview {

void SelectDriveByAdr(int32_t DA) {
  TapAdr = DA;
  TapDev = chan::GetDeviceRef(DA, true);
  Hooks().TapeViewChanged();
}

void SetDispMode(bool BM) {
  BCDMode = BM;
  Hooks().TapeViewChanged();
}

void SetLineNumb(int32_t LN) {
  TopLineNumb = LN;
  Hooks().TapeViewChanged();
}

void SetDeblock(int32_t BF) {
  BlockFactor = BF;
  Deblock = BF != 0;
  Hooks().TapeViewChanged();
}

void SaveToFile(const std::string& FN) { Hooks().TapeViewSave(FN); }

// Removing a drive that isn't shown changes nothing; for the one shown, TapDev is cleared so that
// no pointer to it stays here.
void DriveRemoved(int32_t DA) {
  if (DA != TapAdr) return;
  TapAdr = 0;
  TapDev = nullptr;
  Hooks().TapeViewChanged();
}

void ResetTapeView() {
  TapAdr = 0;
  TapDev = nullptr;
  BCDMode = true;
  TopLineNumb = 1;
  BlockFactor = 0;
  Deblock = false;
}

}  // namespace orvix::tapeview
