// The trace file: one entry per line, the category character first.
#include <vector>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "base/Host.h"
#include "tracing/TraceLog.h"

namespace orvix::trace {

namespace {
constexpr const char* DefaultTraceFile = "Orvix.TRC";

// The log as it is now went to Name in the output folder.
void Remember(const std::string& Name) {
  Log.SavedEpoch = TraceListEpoch;
  Log.SavedName = Name;
}
}  // namespace

void SaveTrace(const std::string& FN) {
  TBusyCursor Busy;
  std::vector<std::string> Lines;
  Lines.reserve(TraceList.size());
  for (const auto& E : TraceList) Lines.push_back(CategoryChar(E.ID) + E.Text);
  WriteLinesAtomic(paths::OutputFilePath(FN.empty() ? DefaultTraceFile : FN), Lines);
  Modified = false;
  if (FN.empty()) Remember(DefaultTraceFile);
}

std::string SaveTraceUnasked() {
  if (!Modified || TraceList.empty()) return {};
  const bool Ours = Log.SavedEpoch == TraceListEpoch;
  std::string Name = Ours ? Log.SavedName : DefaultTraceFile;
  for (int N = 1; !Ours && FileExists(paths::OutputFilePath(Name)); ++N)
    Name = "Orvix-" + std::to_string(N) + ".TRC";
  SaveTrace(Name);
  Remember(Name);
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
