// The trace log's entries and what it records.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

namespace orvix::trace {

enum TTraceID : uint8_t { TIXXX, TIGEN, TIINS, TIMEM, TIREG, TICCW, TIIOT, TIDEV, TIZZZ, TISCR };
constexpr int TraceIDCount = 10;
using TTraceIDSet = uint16_t;  // bit n = category n

// File letters of categories 1 to 9; category 0 is written as a TAB.
constexpr const char* TICHARS = "GIMRCTDZS";

struct ColorRecd {
  uint32_t CLBrush = 0xFFFFFF;  // background, 0x00BBGGRR
  uint32_t CLFont = 0;          // text
};

struct TTraceEntry {
  std::string Text;
  TTraceID ID = TIXXX;
};

// The trace log and what it records.
struct TTraceLog {
  TTraceIDSet TraceRecdFlags = 0;
  bool TraceDispFlags[TraceIDCount] = {};
  int32_t TraceCount = 0;
  int32_t SkipCount = 0;
  int32_t StopCount = 5000000;
  // A deque: a log of millions of entries grows without moving them all at once
  // (a vector's doubling stalled a traced run for a fifth of a second).
  std::deque<TTraceEntry> TraceList;
  bool Modified = false;
  bool EntriesAdded = false;
  bool TraceScrs = false;
  bool TracDisp = false;
  bool ClearOnReset = false;  // the trace window's "Clear on Reset" box
  // Counts the times TraceList was emptied: between two changes of it the
  // list only grows, so a display built from it can take just the new entries.
  uint64_t TraceListEpoch = 0;
  // The epoch of the list last saved to the trace file by this program, and
  // that file's name in the output folder: the file then holds an earlier
  // state of the same list (it only grew since).
  uint64_t SavedEpoch = UINT64_MAX;
  std::string SavedName;
  // The log reached StopCount: it was saved once, the run stopped, and no
  // entry is taken until the log is cleared.
  bool LimitReached = false;

  // Back to the start-up state; a view built from the old list starts afresh.
  void Reset() {
    const uint64_t Epoch = TraceListEpoch;
    *this = TTraceLog{};
    TraceListEpoch = Epoch + 1;
  }
};

}  // namespace orvix::trace
