// What the configuration window does: the search folder list with its five
// buttons and their enable rule, the output folder's and the start-up
// script's Browse buttons, and Run Script. The window shows this state.
#pragma once
#include <cstdint>

namespace orvix::editor {
class TTextEditor;
}

namespace orvix::config {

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

// The list clicked on entry I (-1: none).
void LBSearchPathsClick(TConfigView& V, int32_t I);
// Which buttons are enabled (SetPathModButtons), indexed by tag.
struct TPathButtonStates {
  bool Enabled[PTMOVEDOWN + 1] = {};
};
TPathButtonStates SetPathModButtons(const TConfigView& V);
// A search path button: the action on the selected entry, then the
// selection clamped to the last entry.
void PBPathClick(TConfigView& V, TPathTag Tag);

// The output folder's Browse: a chosen folder becomes OutputPath.
void PBOutputBrowseClick();
// The start-up script's Browse: a chosen script becomes StartScript.
void PBScriptBrowseClick();
// Run Script: the editor Editor runs the start-up script now (when enabled
// and found).
void PBRunScriptClick(editor::TTextEditor& Editor);

}  // namespace orvix::config
