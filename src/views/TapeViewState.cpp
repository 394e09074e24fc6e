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
chan::TDevice* Drive(const TTapeView& V, const TMachine& M) {
  return V.TapDev && M.Registry.DeviceExists(V.TapDev) ? V.TapDev : nullptr;
}

int32_t Shown(const TTapeView& V) { return static_cast<int32_t>(V.Listing.ShownCount()); }

int32_t ClampTop(const TTapeView& V, int32_t Index) { return std::max(0, std::min(Index, Shown(V) - 1)); }

// A line found by Find or Next Mark stands third from the top.
void ScrollTo(TTapeView& V, int32_t Index) { V.TopIndex = std::max(0, Index - 2); }

void Changed() { Hooks().TapeViewChanged(); }

// The mode a tape is shown in as its file's extension says: binary for
// .BIN, BCD for .BCD; any other keeps the mode shown.
bool ModeOfTape(const TTapeView& V, const chan::TDevice* Dev) {
  const std::string Ext = Dev ? chan::TDevice::UpperExtension(Dev->GetFileName()) : "";
  return Ext == ".BIN" ? false : Ext == ".BCD" ? true : V.BCDMode;
}

void Select(TTapeView& V, TMachine& M, forms::TFormRegistry& F, chan::TDevice* Dev, int32_t DA) {
  const bool Mode = ModeOfTape(V, Dev);
  // Another drive's listing is not shown under this drive's name, nor a
  // listing in a mode other than the one the tape now opens in.
  if (Dev != V.TapDev || Mode != V.BCDMode) ClearDisplay(V);
  V.BCDMode = Mode;
  V.TapDev = Dev;
  V.TapAdr = DA;
  ShowTapeFileName(V, M, F);
}

}  // namespace

std::string Caption(const TTapeView& V, const TMachine& M) {
  const chan::TDevice* D = Drive(V, M);
  return D ? std::string(ViewerCaption) + ": " + D->GetFileName() : ViewerCaption;
}

void SelectDriveByAdr(TTapeView& V, TMachine& M, forms::TFormRegistry& F, int32_t DA) {
  Select(V, M, F, M.Registry.GetDeviceRef(DA, true), DA);
}

void SelectDriveByRef(TTapeView& V, TMachine& M, forms::TFormRegistry& F, chan::TDevice* Dev) {
  Select(V, M, F, Dev, M.Registry.GetDeviceAdr(Dev, true));
}

void ShowTapeFileName(TTapeView& V, const TMachine& M, forms::TFormRegistry& F) {
  V.TopLineNumb = 0;
  forms::ShowHideForm(F, forms::FITAPEVIEW, Drive(V, M) != nullptr);
  Changed();
}

void SetDispMode(TTapeView& V, const TMachine& M, bool BM) {
  V.BCDMode = BM;
  LoadDisplay(V, M);
}

void SetLineNumb(TTapeView& V, const TMachine& M, int32_t LN) {
  V.TopLineNumb = LN;
  LoadDisplay(V, M);
}

void SetDeblock(TTapeView& V, const TMachine& M, int32_t BF) {
  V.BlockFactor = BF;
  V.Deblock = BF != 0;
  LoadDisplay(V, M);
}

void SetDeblockOn(TTapeView& V, const TMachine& M, bool On) {
  V.Deblock = On;
  LoadDisplay(V, M);
}

void SetBlockFactorText(TTapeView& V, const TMachine& M, const std::string& Text) {
  int32_t BF = 0;
  V.BlockFactor = StrToInt32(Trim(Text), BF) ? BF : 0;
  LoadDisplay(V, M);
}

void SetLineNums(TTapeView& V, const TMachine& M, bool On) {
  const int32_t Top = V.TopIndex;
  const int32_t Sel = V.SelIndex;
  V.LinNums = On;
  LoadDisplay(V, M);
  V.TopIndex = ClampTop(V, Top);
  V.SelIndex = Sel < Shown(V) ? Sel : -1;
  Changed();
}

void ClearDisplay(TTapeView& V) {
  V.Listing.Clear();
  ++V.ListingSerial;
  V.Listed = false;
  V.TopIndex = 0;
  V.SelIndex = -1;
}

void LoadDisplay(TTapeView& V, const TMachine& M) {
  ClearDisplay(V);
  const chan::TDevice* D = Drive(V, M);
  if (!D) {
    Changed();
    return;
  }
  V.DispEnabled = false;
  if (D->DataSize() > 0) {
    V.Listing.LinNums = V.LinNums;
    V.Listing.BlockFactor = V.Deblock ? V.BlockFactor : 0;
    const std::string Name = UpperCase(D->GetFileName());
    if (!V.BCDMode)
      V.Listing.DispBin(*D);
    else if (chan::TDevice::UpperExtension(Name) == ".BIN")
      V.Listing.DispBCD(*D, false, false);
    else
      V.Listing.DispBCD(*D, Name == "SYSOUT.BCD", true);
  }
  V.Listed = true;
  ++V.ListingSerial;
  V.TopIndex = ClampTop(V, V.TopLineNumb - 1);
  V.MarkPtr = 0;
  Changed();
}

void WordCountChanged(TTapeView& V) {
  V.DispEnabled = true;
  Changed();
}

void SetTopIndex(TTapeView& V, int32_t Index) { V.TopIndex = ClampTop(V, Index); }

void SetSelIndex(TTapeView& V, int32_t Index) { V.SelIndex = Index >= 0 && Index < Shown(V) ? Index : -1; }

bool FindText(TTapeView& V, const std::string& SS) {
  if (SS.empty()) return false;
  const auto& Lines = V.Listing.Lines();
  for (int32_t I = V.SelIndex >= 0 ? V.SelIndex + 1 : 0; I < Shown(V); ++I) {
    if (orvix::FindText(Lines[I], SS) == std::string::npos) continue;
    V.SelIndex = I;
    ScrollTo(V, I);
    Changed();
    return true;
  }
  return false;
}

bool NextMark(TTapeView& V) {
  if (V.MarkPtr > MarkSearchLimit) V.MarkPtr = 0;
  const auto& Lines = V.Listing.Lines();
  while (++V.MarkPtr < Shown(V)) {
    if (Lines[V.MarkPtr].size() <= WordLineMax) continue;
    ScrollTo(V, V.MarkPtr);
    Changed();
    return true;
  }
  V.MarkPtr = 0;
  return false;
}

void SaveToFile(const TTapeView& V, const paths::TFolders& F, const std::string& FN) {
  if (V.Listing.Lines().empty()) return;
  WriteLinesAtomic(paths::OutputFilePath(F, FN), V.Listing.Lines());
}

void SaveListing(const TTapeView& V, const TMachine& M) {
  const chan::TDevice* D = Drive(V, M);
  if (!D) return;
  struct TBusy {
    TBusy() { Host().SetBusyCursor(true); }
    ~TBusy() { Host().SetBusyCursor(false); }
  } Busy;
  SaveToFile(V, M.Folders, D->GetFileName() + ".DMP");
}

void DriveRemoved(TTapeView& V, const TMachine& M, int32_t DA) {
  // Deleting every drive (address 0) or the drive under another of its
  // addresses leaves no drive to show either.
  if (DA != V.TapAdr && (!V.TapDev || M.Registry.DeviceExists(V.TapDev))) return;
  V.TapAdr = 0;
  V.TapDev = nullptr;
  ClearDisplay(V);
  Changed();
}

void Initialize(TTapeView& V) {
  V.BCDMode = true;
  Changed();
}

}  // namespace orvix::tapeview
