#include "views/ConfigActions.h"

#include <string>
#include <utility>

#include "base/FilePaths.h"
#include "operator/Settings.h"
#include "scripting/TextEditor.h"

namespace orvix::config {

const TPathButton PathButtons[5] = {
    {PTADD, "Add", "Add a new path to the search list"},
    {PTCHANGE, "Change", "Change the selected path"},
    {PTREMOVE, "Remove", "Remove selected path from the search list"},
    {PTMOVEUP, "Move Up", "Search the selected path earlier"},
    {PTMOVEDOWN, "Move Down", "Search the selected path later"},
};

namespace {

auto& Paths() { return paths::SearchPaths; }
int32_t PathCount() { return static_cast<int32_t>(Paths().size()); }
bool PathSelected(const TConfigView& V) { return V.PathSel >= 0 && V.PathSel < PathCount(); }

// A folder chosen starting at Folder (relative to the program's folder), as
// the list keeps it; empty when the operator cancels.
std::string ChooseSearchFolder(const std::string& Folder) {
  const std::string F = GetFolder(Folder.empty() ? "" : paths::ResolveFolder(Folder));
  return F.empty() ? F : paths::MakeRelPath(F);
}

void AddPath() {
  const std::string F = ChooseSearchFolder(Paths().empty() ? "" : Paths().front());
  if (!F.empty()) Paths().push_back(F);
}

void ChangePath(const TConfigView& V) {
  const std::string F = ChooseSearchFolder(Paths()[static_cast<size_t>(V.PathSel)]);
  if (!F.empty()) Paths()[static_cast<size_t>(V.PathSel)] = F;
}

void RemovePath(const TConfigView& V) { Paths().erase(Paths().begin() + V.PathSel); }

// Exchanges the selected entry with its neighbour By away; the selection follows.
void MovePath(TConfigView& V, int32_t By) {
  const int32_t To = V.PathSel + By;
  if (To < 0 || To >= PathCount()) return;
  std::swap(Paths()[static_cast<size_t>(V.PathSel)], Paths()[static_cast<size_t>(To)]);
  V.PathSel = To;
}

}  // namespace

void LBSearchPathsClick(TConfigView& V, int32_t I) { V.PathSel = I >= 0 && I < PathCount() ? I : -1; }

TPathButtonStates SetPathModButtons(const TConfigView& V) {
  TPathButtonStates S;
  S.Enabled[PTADD] = true;
  if (PathCount() == 0) return S;
  S.Enabled[PTCHANGE] = S.Enabled[PTREMOVE] = true;
  S.Enabled[PTMOVEUP] = V.PathSel != 0;
  S.Enabled[PTMOVEDOWN] = V.PathSel != PathCount() - 1;
  return S;
}

void PBPathClick(TConfigView& V, TPathTag Tag) {
  if (Tag == PTADD) {
    AddPath();
  } else if (PathSelected(V)) {
    switch (Tag) {
      case PTCHANGE: ChangePath(V); break;
      case PTREMOVE: RemovePath(V); break;
      case PTMOVEUP: MovePath(V, -1); break;
      case PTMOVEDOWN: MovePath(V, 1); break;
      case PTADD: break;
    }
  }
  if (V.PathSel > PathCount() - 1) V.PathSel = PathCount() - 1;
}

void PBOutputBrowseClick() {
  const std::string F = GetFolder(paths::ResolveFolder(paths::OutputPath));
  if (!F.empty()) paths::OutputPath = F;
}

void PBScriptBrowseClick() {
  DialogFolder = paths::ReplaceBinFolder(paths::EXEPATH, "Files\\Scripts");
  std::string FN = paths::FileNamePart(StartScript);
  if (OpenFileDialog(FGSCR, FN, false)) StartScript = FN;
}

void PBRunScriptClick(editor::TTextEditor& Editor) { Editor.RunScript(GetStartScript()); }

}  // namespace orvix::config
