#include "tracing/TraceLog.h"

#include <cstdio>
#include <cstring>

#include "base/Host.h"
#include "base/Hooks.h"
#include "processor/XCPU.h"

namespace orvix::trace {

char CategoryChar(TTraceID TI) { return TI == TIXXX ? '\t' : TICHARS[TI - 1]; }

TTraceID CategoryOf(char C) {
  const char* P = C ? std::strchr(TICHARS, C) : nullptr;
  return P ? TTraceID(P - TICHARS + 1) : TIXXX;
}

void Trace(TTraceID TI, const std::string& TS) {
  ++TraceCount;
  if (TraceCount < SkipCount) return;
  if (Log.LimitReached) return;
  if (static_cast<int64_t>(TraceList.size()) > StopCount) {
    Log.LimitReached = true;
    SaveTraceUnasked();
    cpu::SetStopPending("Trace limit reached");
    return;
  }
  char Num[16];
  std::snprintf(Num, sizeof Num, "%6.6d ", static_cast<int>(TraceList.size()));
  AddTraceEntry(Num + TS, TI);
}

void AddTraceEntry(const std::string& TS, TTraceID TI) {
  TraceList.push_back({TS, TI});
  Modified = true;
  EntriesAdded = true;
}

void ClearTrace() {
  if (ClearOnReset) {
    TraceList.clear();
    ++TraceListEpoch;
  }
  Hooks().TraceDisplay();
  Modified = false;
  Log.LimitReached = false;
  TraceCount = 0;
}

void ShowLastTrace() { Hooks().ShowLastTrace(); }

namespace {
TMsgResult AskToSave(TMsgButtons Buttons) {
  if (!Modified) return TMsgResult::No;
  const TMsgResult R = Host().MessageBox("Save current trace data?", "Trace", Buttons, TMsgIcon::Warning);
  if (R == TMsgResult::Cancel) return R;
  if (R == TMsgResult::Yes) SaveTrace("");
  Modified = false;
  return R;
}
}  // namespace

bool SaveFirstCheck() { return AskToSave(TMsgButtons::YesNo) == TMsgResult::Yes; }

TMsgResult AskToSaveTrace() { return AskToSave(TMsgButtons::YesNoCancel); }

void SetDefTraceColours() {
  for (auto& C : TraceColors) C = ColorRecd{};
}

void ResetTraceLog() { Log.Reset(); }

}  // namespace orvix::trace
