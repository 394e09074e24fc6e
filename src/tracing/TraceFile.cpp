// The trace file: one entry per line, the category character first.
#include <vector>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "base/Host.h"
#include "tracing/TraceLog.h"

namespace orvix::trace {

namespace {
constexpr const char* DefaultTraceFile = "Orvix.TRC";

// The log L as it is now went to Name in the output folder.
void Remember(TTraceLog& L, const std::string& Name) {
  L.SavedEpoch = L.TraceListEpoch;
  L.SavedName = Name;
}
}  // namespace

void SaveTrace(const paths::TFolders& F, TTraceLog& L, const std::string& FN) {
  TBusyCursor Busy;
  std::vector<std::string> Lines;
  Lines.reserve(L.TraceList.size());
  for (const auto& E : L.TraceList) Lines.push_back(CategoryChar(E.ID) + E.Text);
  WriteLinesAtomic(paths::OutputFilePath(F, FN.empty() ? DefaultTraceFile : FN), Lines);
  L.Modified = false;
  if (FN.empty()) Remember(L, DefaultTraceFile);
}

std::string SaveTraceUnasked(const paths::TFolders& F, TTraceLog& L) {
  if (!L.Modified || L.TraceList.empty()) return {};
  const bool Ours = L.SavedEpoch == L.TraceListEpoch;
  std::string Name = Ours ? L.SavedName : DefaultTraceFile;
  for (int N = 1; !Ours && FileExists(paths::OutputFilePath(F, Name)); ++N)
    Name = "Orvix-" + std::to_string(N) + ".TRC";
  SaveTrace(F, L, Name);
  Remember(L, Name);
  return paths::OutputFilePath(F, Name);
}

void LoadTrace(TTraceLog& L, const std::string& FN) {
  std::vector<std::string> Lines = ReadLines(FN);  // before anything is cleared
  ClearTrace(L);
  for (const auto& Line : Lines) {
    if (Line.empty()) continue;
    L.TraceList.push_back({Line.substr(1), CategoryOf(Line[0])});
  }
}

}  // namespace orvix::trace
