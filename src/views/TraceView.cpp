/*
 * Keeps a filtered list of indexes into the trace log and works out which page of it is shown,
 * with the selection counted from the top of that page. A display request copies the boxes and the
 * search text into the filters, extends or restarts the list, derives the scroll range from its
 * length and then clamps the position to that range. Lines are looked up from position, page size
 * and list together, so a change to the list or the page size must refresh the range before the
 * position is used.
 */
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

// The flags compared are the log's own, so a box click that leaves one different makes the next
// load start afresh. The Scanned test keeps LoadFilterList from moving its iterator past the end
// of TraceList.
bool ScanStillValid(const TTraceView& V, const TTraceLog& Log) {
  const TFilterScan& Scan = V.Scan;
  return Scan.Valid && Scan.Epoch == Log.TraceListEpoch && Scan.Scanned <= Log.TraceList.size() &&
         Scan.Key == V.FilterKey && std::equal(std::begin(Scan.Flags), std::end(Scan.Flags), Log.TraceDispFlags);
}

void StartScan(TTraceView& V, const TTraceLog& Log) {
  V.FilterList.clear();
  V.Scan.Epoch = Log.TraceListEpoch;
  V.Scan.Scanned = 0;
  std::copy(std::begin(Log.TraceDispFlags), std::end(Log.TraceDispFlags), V.Scan.Flags);
  V.Scan.Key = V.FilterKey;
  V.Scan.Valid = true;
}

// With N entries in the filter list the scroll bar runs from 1 to
// N - DispPageSize + 1, so that its last position shows the last page.
void SetScrollRange(TTraceView& V) {
  const auto N = static_cast<int64_t>(V.FilterList.size());
  // With 25 entries and a page of 10, SBMax is 16 and the last page covers indexes 15 to 24. A
  // list that fits on one page, or is empty, gives 1, so the clamps to SBMax have a valid range.
  V.SBMax = N <= V.DispPageSize ? 1 : static_cast<int32_t>(N - V.DispPageSize + 1);
}

int32_t PageFirst(const TTraceView& V) { return V.SBPosition - 1; }

}  // namespace

void CBRecdFilterClick(TTraceLog& Log, TTraceID TI, bool Ticked) {
  if (Ticked)
    Log.TraceRecdFlags |= Bit(TI);
  else
    Log.TraceRecdFlags &= TTraceIDSet(~Bit(TI));
}

void CBDispFilterClick(TTraceView& V, TTraceLog& Log, TTraceID TI, bool Ticked) {
  V.DispBoxes[TI] = Ticked;
  Log.TraceDispFlags[TI] = Ticked;
}

void PBDisplayClick(TTraceView& V, TTraceLog& Log) {
  TBusyCursor Busy;
  // A category without a box keeps the display flag the log already has.
  for (const auto& B : FilterBoxes) Log.TraceDispFlags[B.ID] = V.DispBoxes[B.ID];
  V.FilterKey = Trim(V.KeyText);
  // The flags and the key must be set by now, since they decide whether the old scan can be
  // continued. The position comes after, because the load sets SBMax.
  LoadFilterList(V, Log);
  SBPosChange(V, 1);
}

namespace {
// The search is for a substring and is case-sensitive.
bool Passes(const TTraceView& V, const TTraceLog& Log, const TTraceEntry& E) {
  return Log.TraceDispFlags[E.ID] && (V.FilterKey.empty() || E.Text.find(V.FilterKey) != std::string::npos);
}
}  // namespace

void LoadFilterList(TTraceView& V, const TTraceLog& Log) {
  if (!ScanStillValid(V, Log)) StartScan(V, Log);
  const size_t Count = Log.TraceList.size();
  auto E = Log.TraceList.cbegin() + static_cast<std::ptrdiff_t>(V.Scan.Scanned);
  // With 100 entries scanned and 103 in the log, unchanged filters look at indexes 100 to 102
  // alone.
  for (size_t I = V.Scan.Scanned; I < Count; ++I, ++E)
    if (Passes(V, Log, *E)) V.FilterList.push_back(static_cast<uint32_t>(I));
  V.Scan.Scanned = Count;
  SetScrollRange(V);
}

void FilterAdd(TTraceView& V, const TTraceLog& Log, uint32_t Index) {
  if (!Passes(V, Log, Log.TraceList[Index])) return;
  V.FilterList.push_back(Index);
  SetScrollRange(V);
}

void SBPosChange(TTraceView& V, int32_t Pos) {
  V.SBPosition = std::clamp(Pos, 1, V.SBMax);
  V.SelLine = -1;  // the list is refilled
}

void PageKey(TTraceView& V, TPageKey K) {
  // Taken before the page moves, because SBPosChange clears SelLine.
  const int32_t Row = V.SelLine;
  switch (K) {
    case PKHome: SBPosChange(V, 1); break;
    case PKEnd: SBPosChange(V, V.SBMax); break;
    case PKPageUp: SBPosChange(V, V.SBPosition - V.DispPageSize); break;
    case PKPageDown: SBPosChange(V, V.SBPosition + V.DispPageSize); break;
  }
  LBTraceDispClick(V, K == PKHome ? 0 : K == PKEnd ? PageCount(V) - 1 : std::min(Row, PageCount(V) - 1));
}

void FormResize(TTraceView& V, int32_t ListHeight) {
  V.DispPageSize = std::max(1, ListHeight / TraceLineHeight);
  SetScrollRange(V);
  V.SBPosition = std::clamp(V.SBPosition, 1, V.SBMax);
  if (V.SelLine >= PageCount(V)) V.SelLine = -1;
}

// Signed 64-bit values keep an empty list from wrapping: Last and End are -1 and the count is 0.
// With 5 entries and a page of 10 at position 1, End is 4 and the count 5.
int32_t PageCount(const TTraceView& V) {
  const int64_t Last = static_cast<int64_t>(V.FilterList.size()) - 1;
  const int64_t End = std::min<int64_t>(PageFirst(V) + V.DispPageSize - 1, Last);
  return static_cast<int32_t>(std::max<int64_t>(0, End - PageFirst(V) + 1));
}

const TTraceEntry* PageLine(const TTraceView& V, const TTraceLog& Log, int32_t L) {
  if (L < 0 || L >= PageCount(V)) return nullptr;
  const uint32_t Index = V.FilterList[static_cast<size_t>(PageFirst(V) + L)];
  // The filter list may still hold indexes from before the log became shorter; those give null.
  return Index < Log.TraceList.size() ? &Log.TraceList[Index] : nullptr;
}

void LBTraceDispClick(TTraceView& V, int32_t L) {
  V.SelLine = L >= 0 && L < PageCount(V) ? L : -1;
  V.ColourLabelsEnabled = V.SelLine >= 0;
}

bool SelectedCategory(const TTraceView& V, const TTraceLog& Log, TTraceID& TI) {
  const TTraceEntry* E = PageLine(V, Log, V.SelLine);
  if (!E) return false;
  TI = E->ID;
  return true;
}

uint32_t TraceColour(const config::TTraceColours& C, TTraceID TI, bool FB) {
  return FB ? C[TI].CLFont : C[TI].CLBrush;
}

void SetTraceColour(config::TTraceColours& C, TTraceID TI, bool FB, uint32_t Colour) {
  (FB ? C[TI].CLFont : C[TI].CLBrush) = Colour & 0xFFFFFF;
}

bool CountKeyAccepted(int Key) { return (Key >= '0' && Key <= '9') || Key == 8; }

int32_t CountOf(const std::string& Box) {
  int64_t N = 0;
  for (char C : Box) {
    if (C < '0' || C > '9') break;
    // Capped at each digit, so a text of any length stays within 64 bits; 3000000000 becomes
    // 2147483647.
    N = std::min<int64_t>(N * 10 + (C - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(N);
}

void EBStopStopPress(TTraceLog& Log, const std::string& SkipBox, const std::string& StopBox) {
  Log.SkipCount = CountOf(SkipBox);
  Log.StopCount = CountOf(StopBox);
}

void PBSaveClick(const paths::TFolders& F, TTraceLog& Log) { SaveTrace(F, Log, ""); }

void PBClearClick(const paths::TFolders& F, TTraceLog& Log) {
  SaveFirstCheck(F, Log);
  ClearTrace(Log);
}

bool PBLoadClick(const paths::TFolders& F, TTraceLog& Log) {
  // Runs before the dialog, so it has taken place even when no file is chosen.
  SaveFirstCheck(F, Log);
  std::string FN;
  if (!config::OpenFileDialog(F, config::FGTRC, FN, false)) return false;
  LoadTrace(Log, FN);
  return true;
}

bool TMUpdateTimer(TTraceView& V, TTraceLog& Log) {
  if (!Log.EntriesAdded) return false;
  if (V.AutoDisplay) {
    PBDisplayClick(V, Log);
    // PBDisplayClick has just gone to the first page; this moves on to the last.
    SBPosChange(V, V.SBMax);
  }
  V.SelLine = PageCount(V) - 1;  // the last line shown
  // Cleared before messages are processed, so a flag raised during that processing survives to the
  // next tick.
  Log.EntriesAdded = false;
  Host().ProcessMessages();
  return true;
}

}  // namespace orvix::trace
