#include "views/TraceView.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "base/Host.h"
#include "operator/Settings.h"
#include "base/StrUtils.h"

namespace orvix::trace {

const TFilterBox FilterBoxes[8] = {
    {TIGEN, "General", "Filter - General trace entries"},
    {TIINS, "Instructions", "Filter - CPU Instructions"},
    {TIMEM, "Core Write", "Filter - Core storage changes"},
    {TIREG, "Registers", "Filter - Register changes"},
    {TICCW, "Channels", "Filter - Channel commands"},
    {TIIOT, "I/O Data", "Filter - I/O data transfers"},
    {TIDEV, "Devices", "Filter - I/O device operations"},
    {TIZZZ, "Scripts", "Filter - Script commands"},
};

namespace {

// What the filter list was last built from. While the log has not been
// emptied since and the filters are the same, the list built then is still
// the start of the one a full rebuild would give, and only the entries
// appended since need to be looked at: a display refreshed every half
// second during a long traced run stays cheap.
struct TScan {
  uint64_t Epoch = 0;
  size_t Scanned = 0;
  bool Flags[TraceIDCount] = {};
  std::string Key;
  bool Valid = false;
};
TScan Scan;

bool ScanStillValid(const TTraceLog& Log) {
  return Scan.Valid && Scan.Epoch == Log.TraceListEpoch && Scan.Scanned <= Log.TraceList.size() &&
         Scan.Key == FilterKey && std::equal(std::begin(Scan.Flags), std::end(Scan.Flags), Log.TraceDispFlags);
}

void StartScan(const TTraceLog& Log) {
  FilterList.clear();
  Scan.Epoch = Log.TraceListEpoch;
  Scan.Scanned = 0;
  std::copy(std::begin(Log.TraceDispFlags), std::end(Log.TraceDispFlags), Scan.Flags);
  Scan.Key = FilterKey;
  Scan.Valid = true;
}

// With N entries in the filter list the scroll bar runs from 1 to
// N - DispPageSize + 1, so that its last position shows the last page.
void SetScrollRange() {
  const auto N = static_cast<int64_t>(FilterList.size());
  SBMax = N <= DispPageSize ? 1 : static_cast<int32_t>(N - DispPageSize + 1);
}

int32_t PageFirst() { return SBPosition - 1; }

}  // namespace

void ResetTraceView() {
  FilterList.clear();
  FilterList.shrink_to_fit();
  FilterKey.clear();
  DispPageSize = 1;
  SBPosition = 1;
  SBMax = 1;
  for (int I = 0; I < TraceIDCount; ++I) DispBoxes[I] = false;
  for (const auto& B : FilterBoxes) DispBoxes[B.ID] = true;
  KeyText.clear();
  AutoDisplay = true;
  SelLine = -1;
  ColourLabelsEnabled = false;
  Scan = TScan{};
}

void CBRecdFilterClick(TTraceLog& Log, TTraceID TI, bool Ticked) {
  if (Ticked)
    Log.TraceRecdFlags |= Bit(TI);
  else
    Log.TraceRecdFlags &= TTraceIDSet(~Bit(TI));
}

void CBDispFilterClick(TTraceLog& Log, TTraceID TI, bool Ticked) {
  DispBoxes[TI] = Ticked;
  Log.TraceDispFlags[TI] = Ticked;
}

void PBDisplayClick(TTraceLog& Log) {
  TBusyCursor Busy;
  for (const auto& B : FilterBoxes) Log.TraceDispFlags[B.ID] = DispBoxes[B.ID];
  FilterKey = Trim(KeyText);
  LoadFilterList(Log);
  SBPosChange(1);
}

namespace {
bool Passes(const TTraceLog& Log, const TTraceEntry& E) {
  return Log.TraceDispFlags[E.ID] && (FilterKey.empty() || E.Text.find(FilterKey) != std::string::npos);
}
}  // namespace

void LoadFilterList(const TTraceLog& Log) {
  if (!ScanStillValid(Log)) StartScan(Log);
  const size_t Count = Log.TraceList.size();
  auto E = Log.TraceList.cbegin() + static_cast<std::ptrdiff_t>(Scan.Scanned);
  for (size_t I = Scan.Scanned; I < Count; ++I, ++E)
    if (Passes(Log, *E)) FilterList.push_back(static_cast<uint32_t>(I));
  Scan.Scanned = Count;
  SetScrollRange();
}

void FilterAdd(const TTraceLog& Log, uint32_t Index) {
  if (!Passes(Log, Log.TraceList[Index])) return;
  FilterList.push_back(Index);
  SetScrollRange();
}

void SBPosChange(int32_t Pos) {
  SBPosition = std::clamp(Pos, 1, SBMax);
  SelLine = -1;  // the list is refilled
}

void PageKey(TPageKey K) {
  const int32_t Row = SelLine;
  switch (K) {
    case PKHome: SBPosChange(1); break;
    case PKEnd: SBPosChange(SBMax); break;
    case PKPageUp: SBPosChange(SBPosition - DispPageSize); break;
    case PKPageDown: SBPosChange(SBPosition + DispPageSize); break;
  }
  LBTraceDispClick(K == PKHome ? 0 : K == PKEnd ? PageCount() - 1 : std::min(Row, PageCount() - 1));
}

void FormResize(int32_t ListHeight) {
  DispPageSize = std::max(1, ListHeight / TraceLineHeight);
  SetScrollRange();
  SBPosition = std::clamp(SBPosition, 1, SBMax);
  if (SelLine >= PageCount()) SelLine = -1;
}

int32_t PageCount() {
  const int64_t Last = static_cast<int64_t>(FilterList.size()) - 1;
  const int64_t End = std::min<int64_t>(PageFirst() + DispPageSize - 1, Last);
  return static_cast<int32_t>(std::max<int64_t>(0, End - PageFirst() + 1));
}

const TTraceEntry* PageLine(const TTraceLog& Log, int32_t L) {
  if (L < 0 || L >= PageCount()) return nullptr;
  const uint32_t Index = FilterList[static_cast<size_t>(PageFirst() + L)];
  return Index < Log.TraceList.size() ? &Log.TraceList[Index] : nullptr;
}

void LBTraceDispClick(int32_t L) {
  SelLine = L >= 0 && L < PageCount() ? L : -1;
  ColourLabelsEnabled = SelLine >= 0;
}

bool SelectedCategory(const TTraceLog& Log, TTraceID& TI) {
  const TTraceEntry* E = PageLine(Log, SelLine);
  if (!E) return false;
  TI = E->ID;
  return true;
}

uint32_t TraceColour(TTraceID TI, bool FB) {
  return FB ? config::TraceColours[TI].CLFont : config::TraceColours[TI].CLBrush;
}

void SetTraceColour(TTraceID TI, bool FB, uint32_t Colour) {
  (FB ? config::TraceColours[TI].CLFont : config::TraceColours[TI].CLBrush) = Colour & 0xFFFFFF;
}

bool CountKeyAccepted(int Key) { return (Key >= '0' && Key <= '9') || Key == 8; }

int32_t CountOf(const std::string& Box) {
  int64_t N = 0;
  for (char C : Box) {
    if (C < '0' || C > '9') break;
    N = std::min<int64_t>(N * 10 + (C - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(N);
}

void EBStopStopPress(TTraceLog& Log, const std::string& SkipBox, const std::string& StopBox) {
  Log.SkipCount = CountOf(SkipBox);
  Log.StopCount = CountOf(StopBox);
}

void PBSaveClick(TTraceLog& Log) { SaveTrace(Log, ""); }

void PBClearClick(TTraceLog& Log) {
  SaveFirstCheck(Log);
  ClearTrace(Log);
}

bool PBLoadClick(TTraceLog& Log) {
  SaveFirstCheck(Log);
  std::string FN;
  if (!config::OpenFileDialog(config::FGTRC, FN, false)) return false;
  LoadTrace(Log, FN);
  return true;
}

bool TMUpdateTimer(TTraceLog& Log) {
  if (!Log.EntriesAdded) return false;
  if (AutoDisplay) {
    PBDisplayClick(Log);
    SBPosChange(SBMax);
  }
  SelLine = PageCount() - 1;  // the last line shown
  Log.EntriesAdded = false;
  Host().ProcessMessages();
  return true;
}

}  // namespace orvix::trace
