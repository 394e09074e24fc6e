#include "TraceFuzzBody.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tracing/TraceLog.h"
#include "views/TraceView.h"
#include "support/TestViews.h"

namespace orvix::fuzz {

namespace {

using namespace trace;

// Every page of the display, every line of it selected and its colours read.
void ShowEveryPage(int32_t ListHeight) {
  FormResize(Views.Trace, ListHeight);
  for (int32_t Pos = 1; Pos <= SBMax; Pos += DispPageSize) {
    SBPosChange(Views.Trace, Pos);
    for (int32_t L = -1; L <= PageCount(Views.Trace); ++L) {
      LBTraceDispClick(Views.Trace, L);
      TTraceID TI;
      if (SelectedCategory(Views.Trace, Machine.Log, TI)) SetTraceColour(TI, L & 1, TraceColour(TI, !(L & 1)) + 1);
    }
  }
}

void Display(const std::string& Key) {
  KeyText = Key;
  PBDisplayClick(Views.Trace, Machine.Log);
  ShowEveryPage(TraceLineHeight * 7);
}

std::vector<TTraceEntry> Entries() { return {TraceList.begin(), TraceList.end()}; }

bool Same(const std::vector<TTraceEntry>& A, const std::vector<TTraceEntry>& B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (A[I].Text != B[I].Text || A[I].ID != B[I].ID) return false;
  return true;
}

}  // namespace

int FuzzTraceFile(const uint8_t* Data, size_t Size) {
  TFuzzScope Scope("trace");
  ResetTraceLog();
  Views.Trace = {};
  const std::string FN = Scope.File("FUZZ.TRC", Data, Size);
  ClearOnReset = true;
  LoadTrace(Machine.Log, FN);
  // The search string: the second to fifth characters of the first entry.
  Display(TraceList.empty() ? std::string() : TraceList.front().Text.substr(0, 4));
  CBDispFilterClick(Views.Trace, Machine.Log, TIGEN, false);
  Display("");
  // Loaded again after what is there, and new numbered entries after them.
  ClearOnReset = false;
  LoadTrace(Machine.Log, FN);
  Trace(Machine, TIGEN, "after the load");
  TMUpdateTimer(Views.Trace, Machine.Log);
  ShowEveryPage(TraceLineHeight);
  // Saved and loaded again: the same entries.
  const std::vector<TTraceEntry> Before = Entries();
  SaveTrace(Machine.Log, Scope.Folder() + "/SAVED.TRC");
  ClearOnReset = true;
  LoadTrace(Machine.Log, Scope.Folder() + "/SAVED.TRC");
  if (!Same(Before, Entries())) std::abort();
  ResetTraceLog();
  Views.Trace = {};
  return 0;
}

}  // namespace orvix::fuzz
