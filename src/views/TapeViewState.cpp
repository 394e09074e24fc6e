#include "views/TapeViewState.h"

#include <algorithm>

#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "base/Hooks.h"
#include "base/Host.h"
#include "base/StrUtils.h"

namespace orvix::tapeview {

namespace {

constexpr const char* ViewerCaption = "RID 7094 Azedazud - Tape Viewer";
// Next Mark looks no further than this line and then starts at the top again.
constexpr int32_t MarkSearchLimit = 32000;
// A gap, mark or short-word line of the binary listing is longer than this.
constexpr size_t WordLineMax = 50;

// The selected drive when it still exists.
chan::TDevice* Drive(const TMachine& M) { return TapDev && M.Registry.DeviceExists(TapDev) ? TapDev : nullptr; }

int32_t Shown() { return static_cast<int32_t>(Listing.ShownCount()); }

int32_t ClampTop(int32_t Index) { return std::max(0, std::min(Index, Shown() - 1)); }

// A line found by Find or Next Mark stands third from the top.
void ScrollTo(int32_t Index) { TopIndex = std::max(0, Index - 2); }

void Changed() { Hooks().TapeViewChanged(); }

// The mode a tape is shown in as its file's extension says: binary for
// .BIN, BCD for .BCD; any other keeps the mode shown.
bool ModeOfTape(const chan::TDevice* Dev) {
  const std::string Ext = Dev ? chan::TDevice::UpperExtension(Dev->GetFileName()) : "";
  return Ext == ".BIN" ? false : Ext == ".BCD" ? true : BCDMode;
}

void Select(TMachine& M, chan::TDevice* Dev, int32_t DA) {
  const bool Mode = ModeOfTape(Dev);
  // Another drive's listing is not shown under this drive's name, nor a
  // listing in a mode other than the one the tape now opens in.
  if (Dev != TapDev || Mode != BCDMode) ClearDisplay();
  BCDMode = Mode;
  TapDev = Dev;
  TapAdr = DA;
  ShowTapeFileName(M);
}

}  // namespace

std::string Caption(const TMachine& M) {
  const chan::TDevice* D = Drive(M);
  return D ? std::string(ViewerCaption) + ": " + D->GetFileName() : ViewerCaption;
}

void SelectDriveByAdr(TMachine& M, int32_t DA) { Select(M, M.Registry.GetDeviceRef(DA, true), DA); }

void SelectDriveByRef(TMachine& M, chan::TDevice* Dev) { Select(M, Dev, M.Registry.GetDeviceAdr(Dev, true)); }

void ShowTapeFileName(const TMachine& M) {
  TopLineNumb = 0;
  forms::ShowHideForm(forms::FITAPEVIEW, Drive(M) != nullptr);
  Changed();
}

void SetDispMode(const TMachine& M, bool BM) {
  BCDMode = BM;
  LoadDisplay(M);
}

void SetLineNumb(const TMachine& M, int32_t LN) {
  TopLineNumb = LN;
  LoadDisplay(M);
}

void SetDeblock(const TMachine& M, int32_t BF) {
  BlockFactor = BF;
  Deblock = BF != 0;
  LoadDisplay(M);
}

void SetDeblockOn(const TMachine& M, bool On) {
  Deblock = On;
  LoadDisplay(M);
}

void SetBlockFactorText(const TMachine& M, const std::string& Text) {
  int32_t BF = 0;
  BlockFactor = StrToInt32(Trim(Text), BF) ? BF : 0;
  LoadDisplay(M);
}

void SetLineNums(const TMachine& M, bool On) {
  const int32_t Top = TopIndex;
  const int32_t Sel = SelIndex;
  LinNums = On;
  LoadDisplay(M);
  TopIndex = ClampTop(Top);
  SelIndex = Sel < Shown() ? Sel : -1;
  Changed();
}

void ClearDisplay() {
  Listing.Clear();
  ++ListingSerial;
  Listed = false;
  TopIndex = 0;
  SelIndex = -1;
}

void LoadDisplay(const TMachine& M) {
  ClearDisplay();
  const chan::TDevice* D = Drive(M);
  if (!D) {
    Changed();
    return;
  }
  DispEnabled = false;
  if (D->DataSize() > 0) {
    Listing.LinNums = LinNums;
    Listing.BlockFactor = Deblock ? BlockFactor : 0;
    const std::string Name = UpperCase(D->GetFileName());
    if (!BCDMode)
      Listing.DispBin(*D);
    else if (chan::TDevice::UpperExtension(Name) == ".BIN")
      Listing.DispBCD(*D, false, false);
    else
      Listing.DispBCD(*D, Name == "SYSOUT.BCD", true);
  }
  Listed = true;
  ++ListingSerial;
  TopIndex = ClampTop(TopLineNumb - 1);
  MarkPtr = 0;
  Changed();
}

void WordCountChanged() {
  DispEnabled = true;
  Changed();
}

void SetTopIndex(int32_t Index) { TopIndex = ClampTop(Index); }

void SetSelIndex(int32_t Index) { SelIndex = Index >= 0 && Index < Shown() ? Index : -1; }

bool FindText(const std::string& SS) {
  if (SS.empty()) return false;
  const auto& Lines = Listing.Lines();
  for (int32_t I = SelIndex >= 0 ? SelIndex + 1 : 0; I < Shown(); ++I) {
    if (orvix::FindText(Lines[I], SS) == std::string::npos) continue;
    SelIndex = I;
    ScrollTo(I);
    Changed();
    return true;
  }
  return false;
}

bool NextMark() {
  if (MarkPtr > MarkSearchLimit) MarkPtr = 0;
  const auto& Lines = Listing.Lines();
  while (++MarkPtr < Shown()) {
    if (Lines[MarkPtr].size() <= WordLineMax) continue;
    ScrollTo(MarkPtr);
    Changed();
    return true;
  }
  MarkPtr = 0;
  return false;
}

void SaveToFile(const std::string& FN) {
  if (Listing.Lines().empty()) return;
  WriteLinesAtomic(paths::OutputFilePath(FN), Listing.Lines());
}

void SaveListing(const TMachine& M) {
  const chan::TDevice* D = Drive(M);
  if (!D) return;
  struct TBusy {
    TBusy() { Host().SetBusyCursor(true); }
    ~TBusy() { Host().SetBusyCursor(false); }
  } Busy;
  SaveToFile(D->GetFileName() + ".DMP");
}

void DriveRemoved(const TMachine& M, int32_t DA) {
  // Deleting every drive (address 0) or the drive under another of its
  // addresses leaves no drive to show either.
  if (DA != TapAdr && (!TapDev || M.Registry.DeviceExists(TapDev))) return;
  TapAdr = 0;
  TapDev = nullptr;
  ClearDisplay();
  Changed();
}

void ResetTapeView() {
  TapAdr = 0;
  TapDev = nullptr;
  BCDMode = true;
  TopLineNumb = 1;
  BlockFactor = 0;
  Deblock = false;
  LinNums = false;
  DispEnabled = true;
  ClearDisplay();
  MarkPtr = 0;
}

void Initialize() {
  BCDMode = true;
  Changed();
}

}  // namespace orvix::tapeview
