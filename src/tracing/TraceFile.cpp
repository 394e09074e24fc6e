// The trace file: one entry per line, the category character first.
#include <vector>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "base/Host.h"
#include "tracing/TraceLog.h"

namespace orvix::trace {

namespace {
constexpr const char* DefaultTraceFile = "Orvix.TRC";
}  // namespace

void SaveTrace(const std::string& FN) {
  TBusyCursor Busy;
  std::vector<std::string> Lines;
  Lines.reserve(TraceList.size());
  for (const auto& E : TraceList) Lines.push_back(CategoryChar(E.ID) + E.Text);
  WriteLinesAtomic(paths::OutputFilePath(FN.empty() ? DefaultTraceFile : FN), Lines);
  Modified = false;
  if (FN.empty()) Log.SavedEpoch = TraceListEpoch;
}

std::string SaveTraceUnasked() {
  if (!Modified || TraceList.empty()) return {};
  std::string Name = DefaultTraceFile;
  const bool Ours = Log.SavedEpoch == TraceListEpoch;
  for (int N = 1; !Ours && FileExists(paths::OutputFilePath(Name)); ++N)
    Name = "Orvix-" + std::to_string(N) + ".TRC";
  SaveTrace(Name == DefaultTraceFile ? "" : Name);
  return paths::OutputFilePath(Name);
}

void LoadTrace(const std::string& FN) {
  std::vector<std::string> Lines = ReadLines(FN);  // before anything is cleared
  ClearTrace();
  for (const auto& L : Lines) {
    if (L.empty()) continue;
    TraceList.push_back({L.substr(1), CategoryOf(L[0])});
  }
}

}  // namespace orvix::trace
