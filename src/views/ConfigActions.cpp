/*
 * Carries out the configuration window's buttons on a machine's folders and the settings. The
 * search folder actions share the list F.Search and the index V.PathSel: LBSearchPathsClick sets
 * the index, SetPathModButtons derives the enabled buttons from both, and PBPathClick changes the
 * list and then brings the index back into range. The browse actions write a choice back only when
 * the dialog yields one.
 */
#include "views/ConfigActions.h"

#include <string>
#include <utility>
#include <vector>

#include "base/FilePaths.h"
#include "base/Host.h"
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

using TPaths = std::vector<std::string>;
int32_t PathCount(const TPaths& P) { return static_cast<int32_t>(P.size()); }
bool PathSelected(const TConfigView& V, const TPaths& P) { return V.PathSel >= 0 && V.PathSel < PathCount(P); }

// A folder chosen starting at Folder (relative to the program's folder), as
// the list keeps it; empty when the operator cancels.
std::string ChooseSearchFolder(const std::string& Folder) {
  const std::string F = GetFolder(Folder.empty() ? "" : paths::ResolveFolder(Folder));
  return F.empty() ? F : paths::MakeRelPath(F);
}

void AddPath(TPaths& P) {
  const std::string F = ChooseSearchFolder(P.empty() ? "" : P.front());
  if (!F.empty()) P.push_back(F);
}

void ChangePath(const TConfigView& V, TPaths& P) {
  const std::string F = ChooseSearchFolder(P[static_cast<size_t>(V.PathSel)]);
  if (!F.empty()) P[static_cast<size_t>(V.PathSel)] = F;
}

// Needs a valid PathSel, which PBPathClick checks first. The index stays as it is, so it then
// names the entry that followed.
void RemovePath(const TConfigView& V, TPaths& P) { P.erase(P.begin() + V.PathSel); }

// Exchanges the selected entry with its neighbour By away; the selection follows.
void MovePath(TConfigView& V, TPaths& P, int32_t By) {
  const int32_t To = V.PathSel + By;
  if (To < 0 || To >= PathCount(P)) return;
  std::swap(P[static_cast<size_t>(V.PathSel)], P[static_cast<size_t>(To)]);
  V.PathSel = To;
}

}  // namespace

void LBSearchPathsClick(TConfigView& V, const paths::TFolders& F, int32_t I) {
  V.PathSel = I >= 0 && I < PathCount(F.Search) ? I : -1;
}

TPathButtonStates SetPathModButtons(const TConfigView& V, const paths::TFolders& F) {
  TPathButtonStates S;
  S.Enabled[PTADD] = true;
  const int32_t Count = PathCount(F.Search);
  if (Count == 0) return S;
  // These depend on the list having entries, not on a selection; without one, PBPathClick ignores
  // the click.
  S.Enabled[PTCHANGE] = S.Enabled[PTREMOVE] = true;
  S.Enabled[PTMOVEUP] = V.PathSel != 0;
  S.Enabled[PTMOVEDOWN] = V.PathSel != Count - 1;
  return S;
}

void PBPathClick(TConfigView& V, paths::TFolders& F, TPathTag Tag) {
  TPaths& P = F.Search;
  if (Tag == PTADD) {
    AddPath(P);
  } else if (PathSelected(V, P)) {
    switch (Tag) {
      case PTCHANGE: ChangePath(V, P); break;
      case PTREMOVE: RemovePath(V, P); break;
      case PTMOVEUP: MovePath(V, P, -1); break;
      case PTMOVEDOWN: MovePath(V, P, 1); break;
      case PTADD: break;
    }
  }
  // Removing index 2 of three entries leaves two, so the selection drops to 1; an emptied list
  // gives -1, which means none.
  if (V.PathSel > PathCount(P) - 1) V.PathSel = PathCount(P) - 1;
}

void PBOutputBrowseClick(paths::TFolders& F) {
  const std::string Chosen = GetFolder(paths::ResolveFolder(F.Output));
  // Kept as GetFolder returned it, whereas search folders go through MakeRelPath first.
  if (!Chosen.empty()) F.Output = Chosen;
}

void PBScriptBrowseClick(TSettings& S, const paths::TFolders& F) {
  Host().LastDialog.Folder = paths::ReplaceBinFolder(paths::EXEPATH, "Files\\Scripts");
  std::string FN = paths::FileNamePart(S.StartScript);
  // FN goes in as the current script's bare file name and comes back as the choice; StartScript
  // changes only when the dialog reports success.
  if (OpenFileDialog(F, FGSCR, FN, false)) S.StartScript = FN;
}

void PBRunScriptClick(editor::TTextEditor& Editor, const TSettings& S, const paths::TFolders& F) {
  Editor.RunScript(GetStartScript(S, F));
}

}  // namespace orvix::config
