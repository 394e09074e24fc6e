/*
 * Feeds the input bytes to the settings loader, then checks that what was saved loads back as the
 * same settings. The settings live in the globals of several modules and in the editor the hooks
 * point to, so each load starts from defaults with an editor of its own, and a snapshot gathers
 * both places for the comparison. A difference between the two snapshots aborts, which libFuzzer
 * reports as a crash.
 */
#include "SettingsFuzzBody.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "views/ConfigActions.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "operator/Settings.h"
#include "scripting/TextEditor.h"
#include "tracing/TraceLog.h"
#include "support/TestViews.h"

namespace orvix::fuzz {

namespace {

// The editor's section goes to a script editor, as the desktop's hooks send it.
class TEditorHooks : public THooks {
 public:
  editor::TTextEditor* Editor = nullptr;
  void LoadEditorConfig(TIniFile& Ini) override { Editor->LoadConfig(Ini); }
  void SaveEditorConfig(TIniFile& Ini) override { Editor->SaveConfig(Ini); }
};

// Everything the settings file sets.
struct TSettings {
  std::vector<std::string> SearchPaths;
  std::string OutputPath, StartScript;
  bool RunStartScript = false;
  std::vector<forms::TFormBounds> Bounds;
  std::vector<uint32_t> Colours;
  std::vector<std::string> EditFiles;
  int ActivePage = -1;
  // Compares member by member, lists by length and order. A setting added here is checked only if
  // Current fills it in too.
  bool operator==(const TSettings&) const = default;
};

TSettings Current(const editor::TTextEditor& E) {
  TSettings S;
  for (const auto& P : paths::SearchPaths) S.SearchPaths.push_back(paths::NativeName(P));
  S.OutputPath = paths::NativeName(paths::OutputPath);
  S.StartScript = paths::NativeName(config::StartScript);
  S.RunStartScript = config::RunStartScript;
  for (int I = 0; I < forms::FormCount; ++I) S.Bounds.push_back(forms::GetFormBounds(forms::TFormID(I)));
  for (const auto& C : trace::TraceColors) {
    S.Colours.push_back(C.CLBrush);
    S.Colours.push_back(C.CLFont);
  }
  for (const auto& T : E.Tabs) S.EditFiles.push_back(T.FileName);
  S.ActivePage = E.ActivePage;
  return S;
}

// The configuration window's search folder list: each entry selected and
// moved down and up again.
void WorkThroughPaths() {
  Views.Config = {};
  // Runs one index past each end: two folders give -1, 0, 1 and 2, so the clicks also meet
  // selections that name no entry.
  for (int32_t I = -1; I <= static_cast<int32_t>(paths::SearchPaths.size()); ++I) {
    config::LBSearchPathsClick(Views.Config, Machine.Folders, I);
    config::SetPathModButtons(Views.Config, Machine.Folders);
    config::PBPathClick(Views.Config, Machine.Folders, config::PTMOVEDOWN);
    config::PBPathClick(Views.Config, Machine.Folders, config::PTMOVEUP);
  }
  Views.Config = {};
}

void StartFresh() {
  config::ResetSettings();
  forms::ResetForms();
  trace::SetDefTraceColours();
}

}  // namespace

int FuzzSettings(const uint8_t* Data, size_t Size) {
  TFuzzScope Scope("settings");
  TEditorHooks Hooks;
  // The hooks use Editor without a null check, so it must point to a live editor before the first
  // load.
  THooks* Old = SetHooks(&Hooks);
  const std::vector<std::string> Search = paths::SearchPaths;
  StartFresh();
  editor::TTextEditor First;
  Hooks.Editor = &First;
  config::Initialize(Scope.File("ORVIX.INI", Data, Size), true);
  config::GetStartScript();
  WorkThroughPaths();
  // What Power Off writes, read back at the next start.
  config::SaveConfigData(false);
  const TSettings Saved = Current(First);
  const std::string Text = config::IniFile.Text();
  // Without this reset, a value missing from the saved text would survive from the first load and
  // the comparison would still pass.
  StartFresh();
  editor::TTextEditor Second;
  Hooks.Editor = &Second;
  config::IniFile.LoadFromText(Text);
  config::LoadConfigData();
  if (!(Current(Second) == Saved)) std::abort();
  StartFresh();
  paths::SearchPaths = Search;
  SetHooks(Old);
  return 0;
}

}  // namespace orvix::fuzz
