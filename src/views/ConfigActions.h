// What the configuration window does: the search folder list with its five
// buttons and their enable rule, the output folder's and the start-up
// script's Browse buttons, and Run Script. The window shows this state; the
// folders it edits are a machine's (TMachine::Folders).
#pragma once
#include <cstdint>

#include "base/Folders.h"

namespace orvix::editor {
class TTextEditor;
}

namespace orvix::config {

struct TSettings;

// The search path buttons, told apart by their tags.
enum TPathTag : uint8_t { PTADD = 1, PTCHANGE, PTREMOVE, PTMOVEUP, PTMOVEDOWN };

struct TPathButton {
  TPathTag Tag;
  const char* Caption;
  const char* Hint;
};
extern const TPathButton PathButtons[5];

// The configuration window as it starts.
struct TConfigView {
  int32_t PathSel = -1;  // the selected entry of the search folder list (-1: none)
};

// The list of F's search folders clicked on entry I (-1: none).
void LBSearchPathsClick(TConfigView& V, const paths::TFolders& F, int32_t I);
// Which buttons are enabled (SetPathModButtons), indexed by tag.
struct TPathButtonStates {
  bool Enabled[PTMOVEDOWN + 1] = {};
};
TPathButtonStates SetPathModButtons(const TConfigView& V, const paths::TFolders& F);
// A search path button: the action on the selected entry of F's search
// folders, then the selection clamped to the last entry.
void PBPathClick(TConfigView& V, paths::TFolders& F, TPathTag Tag);

// The output folder's Browse: a chosen folder becomes F's output folder.
void PBOutputBrowseClick(paths::TFolders& F);
// The start-up script's Browse: a chosen script becomes StartScript.
void PBScriptBrowseClick(TSettings& S, const paths::TFolders& F);
// Run Script: the editor Editor runs the start-up script, found along F's
// search folders, now (when enabled and found).
void PBRunScriptClick(editor::TTextEditor& Editor, const TSettings& S, const paths::TFolders& F);

}  // namespace orvix::config
