// The trace window's display of the log: the filter list (the entries shown,
// by category and search string), the page of it under the scroll bar, the
// record and display filter boxes, the skip and stop boxes, the colours of
// the selected line's category, and the Save, Clear, Load and timer actions.
// The window draws this state and wires its controls to these operations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "operator/Settings.h"
#include "tracing/TraceLog.h"

namespace orvix::trace {

constexpr int32_t TraceLineHeight = 14;  // pixels per line of the list
constexpr int32_t TraceFontPixels = 11;  // its font's size: the line has room for descenders
constexpr int32_t DefaultStopCount = 5000000;

// What the filter list was last built from. While the log has not been
// emptied since and the filters are the same, the list built then is still
// the start of the one a full rebuild would give, and only the entries
// appended since need to be looked at: a display refreshed every half
// second during a long traced run stays cheap.
struct TFilterScan {
  uint64_t Epoch = 0;
  size_t Scanned = 0;
  bool Flags[TraceIDCount] = {};
  std::string Key;
  bool Valid = false;
};

// The trace window as it starts.
struct TTraceView {
  // The display subset: indexes into TraceList, in log order (each entry
  // carries its category).
  std::vector<uint32_t> FilterList;
  std::string FilterKey;      // the search string, trimmed; empty: every entry
  int32_t DispPageSize = 1;   // lines that fit in the list
  // The scroll bar SBPos: positions 1 to SBMax; the page shown starts at
  // FilterList index SBPosition - 1.
  int32_t SBPosition = 1;
  int32_t SBMax = 1;
  // The display filter boxes by category (those of FilterBoxes exist, ticked
  // at start); the search box's text as typed; "Auto Display".
  bool DispBoxes[TraceIDCount] = {false, true, true, true, true, true, true, true, true, false};
  std::string KeyText;
  bool AutoDisplay = true;
  // The selected line of the page shown (-1: none), and whether the colour
  // labels are enabled (they follow the selection when the list is clicked).
  int32_t SelLine = -1;
  bool ColourLabelsEnabled = false;
  TFilterScan Scan;
};

// The categories with filter boxes, in the boxes' order, with their texts.
struct TFilterBox {
  TTraceID ID;
  const char* Caption;
  const char* Hint;
};
extern const TFilterBox FilterBoxes[8];

// A record filter box ticked or unticked: the category is recorded from the
// next Trace call on, or no longer.
void CBRecdFilterClick(TTraceLog& Log, TTraceID TI, bool Ticked);
// A display filter box ticked or unticked: takes effect at the next Display.
void CBDispFilterClick(TTraceView& V, TTraceLog& Log, TTraceID TI, bool Ticked);

// Display: the boxes into TraceDispFlags, the search string from KeyText,
// the filter list rebuilt, the first page shown.
void PBDisplayClick(TTraceView& V, TTraceLog& Log);
// The filter list from the log; entry Index of TraceList added when it passes
// the filters.
void LoadFilterList(TTraceView& V, const TTraceLog& Log);
void FilterAdd(TTraceView& V, const TTraceLog& Log, uint32_t Index);
// The scroll bar moved to Pos (kept within its range): that page is shown.
void SBPosChange(TTraceView& V, int32_t Pos);
// The list's paging keys: Home and End show the first and the last page and
// select its first or last line; Page Up and Page Down move a page and keep
// the selection on its row.
enum TPageKey : uint8_t { PKHome, PKEnd, PKPageUp, PKPageDown };
void PageKey(TTraceView& V, TPageKey K);
// The list's client height changed: the page size and the scroll range follow.
void FormResize(TTraceView& V, int32_t ListHeight);

// The page shown: how many lines, and line L's entry (null past the log's end).
int32_t PageCount(const TTraceView& V);
const TTraceEntry* PageLine(const TTraceView& V, const TTraceLog& Log, int32_t L);

// The list clicked on line L (-1: no line): the selection, and the colour
// labels' enabled state.
void LBTraceDispClick(TTraceView& V, int32_t L);
// The category of the selected line; false when no line is selected.
bool SelectedCategory(const TTraceView& V, const TTraceLog& Log, TTraceID& TI);
// The text colour (FB) or background colour of a category, as 0x00BBGGRR.
uint32_t TraceColour(const config::TTraceColours& C, TTraceID TI, bool FB);
void SetTraceColour(config::TTraceColours& C, TTraceID TI, bool FB, uint32_t Colour);

// The key filter of the Skip and Stop boxes: digits and Backspace (8).
bool CountKeyAccepted(int Key);
// A box's number: empty counts as 0; beyond the largest count, the largest.
int32_t CountOf(const std::string& Box);
// After each accepted key: SkipCount and StopCount from the boxes.
void EBStopStopPress(TTraceLog& Log, const std::string& SkipBox, const std::string& StopBox);

// The buttons. Load returns whether a file was chosen and loaded.
// The trace file goes to (and the dialog starts in) the folders F.
void PBSaveClick(const paths::TFolders& F, TTraceLog& Log);
void PBClearClick(const paths::TFolders& F, TTraceLog& Log);
bool PBLoadClick(const paths::TFolders& F, TTraceLog& Log);
// The 500 ms timer: when entries were added, redisplay at the last page, with
// the newest entries (with Auto Display), select the last line shown and let
// the interface catch up. Returns whether it acted.
bool TMUpdateTimer(TTraceView& V, TTraceLog& Log);

}  // namespace orvix::trace
