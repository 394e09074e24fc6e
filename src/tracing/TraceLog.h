// The trace log: categorised, numbered entries that every part of the
// emulator records, and the trace file they are saved to.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "base/Host.h"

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

// The trace log and what it records; one instance (Log), the names below refer to its
// members.
struct TTraceLog {
  TTraceIDSet TraceRecdFlags = 0;
  bool TraceDispFlags[TraceIDCount] = {};
  ColorRecd TraceColors[TraceIDCount];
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
};

inline TTraceLog Log;
inline TTraceIDSet& TraceRecdFlags = Log.TraceRecdFlags;
inline bool (&TraceDispFlags)[TraceIDCount] = Log.TraceDispFlags;
inline ColorRecd (&TraceColors)[TraceIDCount] = Log.TraceColors;
inline int32_t& TraceCount = Log.TraceCount;
inline int32_t& SkipCount = Log.SkipCount;
inline int32_t& StopCount = Log.StopCount;
inline std::deque<TTraceEntry>& TraceList = Log.TraceList;
inline bool& Modified = Log.Modified;
inline bool& EntriesAdded = Log.EntriesAdded;
inline bool& TraceScrs = Log.TraceScrs;
inline bool& TracDisp = Log.TracDisp;
inline bool& ClearOnReset = Log.ClearOnReset;
inline uint64_t& TraceListEpoch = Log.TraceListEpoch;

inline bool Recorded(TTraceID TI) { return (TraceRecdFlags >> TI) & 1u; }
constexpr TTraceIDSet Bit(TTraceID TI) { return TTraceIDSet(1u << TI); }

// The file character of a category, and the category of a file character.
char CategoryChar(TTraceID TI);
TTraceID CategoryOf(char C);

void Trace(TTraceID TI, const std::string& TS);
void AddTraceEntry(const std::string& TS, TTraceID TI);
void ClearTrace();
void ShowLastTrace();
// Saves the log to FN (Orvix.TRC in the output folder when empty), replacing it.
void SaveTrace(const std::string& FN);
// The save made without the operator asking (at a failure, at the trace
// limit): nothing when no entry was added since the last save; a file this
// log did not write is never replaced, the log goes to the first free
// Orvix-N.TRC instead. Returns the path written, empty when none.
std::string SaveTraceUnasked();
void LoadTrace(const std::string& FN);
bool SaveFirstCheck();
// Asks "Save current trace data?" when the log holds unsaved entries, with
// Cancel as a third answer: Yes saves it; No lets it go; Cancel leaves it as
// it is, still to be asked about. No when there is nothing to ask.
TMsgResult AskToSaveTrace();
void SetDefTraceColours();
// The whole log back to its start-up state.
void ResetTraceLog();

}  // namespace orvix::trace
