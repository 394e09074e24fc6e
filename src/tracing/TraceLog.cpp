/*
 * Appends entries to the machine's trace log, turns categories into file letters and back, and
 * offers unsaved entries for saving. Trace applies the skip and stop counts and numbers its
 * entries, while AddTraceEntry appends whatever it is given. Modified tells the saving functions
 * whether there is anything new.
 */
#include "tracing/TraceLog.h"

#include <cstdio>
#include <cstring>

#include "base/Host.h"
#include "base/Hooks.h"
#include "processor/XCPU.h"

namespace orvix::trace {

char CategoryChar(TTraceID TI) { return TI == TIXXX ? '\t' : TICHARS[TI - 1]; }

TTraceID CategoryOf(char C) {
  // Zero is tested apart because strchr would find the string's end and give category 10. 'I'
  // gives 2.
  const char* P = C ? std::strchr(TICHARS, C) : nullptr;
  return P ? TTraceID(P - TICHARS + 1) : TIXXX;
}

void Trace(TMachine& M, TTraceID TI, const std::string& TS) {
  TTraceLog& L = M.Log;
  ++L.TraceCount;
  if (L.TraceCount < L.SkipCount) return;
  if (L.LimitReached) return;
  if (static_cast<int64_t>(L.TraceList.size()) > L.StopCount) {
    // The flag makes later calls return above, so the save and the stop request are not repeated
    // for each further entry.
    L.LimitReached = true;
    SaveTraceUnasked(M.Folders, L);
    cpu::SetStopPending(M, "Trace limit reached");
    return;
  }
  char Num[16];
  std::snprintf(Num, sizeof Num, "%6.6d ", static_cast<int>(L.TraceList.size()));
  AddTraceEntry(L, Num + TS, TI);
}

void AddTraceEntry(TTraceLog& L, const std::string& TS, TTraceID TI) {
  L.TraceList.push_back({TS, TI});
  L.Modified = true;
  L.EntriesAdded = true;
}

void ClearTrace(TTraceLog& L) {
  if (L.ClearOnReset) {
    L.TraceList.clear();
    ++L.TraceListEpoch;
  }
  Hooks().TraceDisplay();
  L.Modified = false;
  L.LimitReached = false;
  L.TraceCount = 0;
}

void ShowLastTrace() { Hooks().ShowLastTrace(); }

namespace {
TMsgResult AskToSave(const paths::TFolders& F, TTraceLog& L, TMsgButtons Buttons) {
  if (!L.Modified) return TMsgResult::No;
  const TMsgResult R = Host().MessageBox("Save current trace data?", "Trace", Buttons, TMsgIcon::Warning);
  if (R == TMsgResult::Cancel) return R;
  if (R == TMsgResult::Yes) SaveTrace(F, L, "");
  L.Modified = false;
  return R;
}
}  // namespace

bool SaveFirstCheck(const paths::TFolders& F, TTraceLog& L) {
  return AskToSave(F, L, TMsgButtons::YesNo) == TMsgResult::Yes;
}

TMsgResult AskToSaveTrace(const paths::TFolders& F, TTraceLog& L) {
  return AskToSave(F, L, TMsgButtons::YesNoCancel);
}

}  // namespace orvix::trace
