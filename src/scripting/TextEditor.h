// The script editor as the core keeps it: the open files, one tab each, with
// their names and modified state, and what New, Open, Save, Save As, Close,
// Run and Hide do to them; hiding around script runs; the editor's part of the
// settings file; the column ruler and the line numbers. The editor window
// draws this state, hands each tab's memo to it and wires its controls to
// these operations. Everything here runs on the interface thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Folders.h"
#include "scripting/EditText.h"

namespace orvix {
class TIniFile;
}

namespace orvix::forms {
struct TFormRegistry;
}

namespace orvix::script {
class TOCLThread;
}

namespace orvix::editor {

constexpr const char* FormHeading = "Orvix Emulatior Text Editor";
constexpr const char* NewFileName = "Untitled.EC7";
constexpr const char* EditFilesSection = "EditFiles";

// Colours, 0x00BBGGRR.
constexpr uint32_t ScriptMemoColour = 15134950;  // pale green: a .EC7 file
constexpr uint32_t TextMemoColour = 16378073;    // pale blue: any other file
constexpr uint32_t RulerColour = 16056319;       // pale yellow
constexpr uint32_t RulePenColour = 8388608;      // navy

// One tab: the file it edits and its text (TNamedTabMemo's own fields; the
// tab page is the window's).
struct TNamedTab {
  std::string FileName;
  bool NewFile = false;  // created by New and never saved
  std::unique_ptr<TEditText> Memo;
};

// What the editor window does for the editor. Page indexes are the tabs'
// indexes; none of these calls comes back into the editor.
class TEditorView {
 public:
  virtual ~TEditorView() = default;
  // Adds a tab page at the end, makes it the active page and returns its
  // memo, with the background Colour.
  virtual std::unique_ptr<TEditText> AddPage(uint32_t Colour) = 0;
  virtual void RemovePage(int Index) = 0;
  virtual void SetActivePage(int Index) = 0;
  virtual void SetPageCaption(int Index, const std::string& Caption) = 0;
  // Heading, button states or the current memo changed.
  virtual void EditorChanged() = 0;
  // The line-number list changed.
  virtual void LineNumsChanged() = 0;
};

// Whether FN names a script file: its extension is ".EC7" exactly.
bool IsScriptFile(const std::string& FN);
// Where the editor reads and writes FN: a relative name is taken from the
// program's folder, as the names the editor stores are made.
std::string EditFilePath(const std::string& FN);
// FN as the editor finds a file to open: a name with a folder part from the
// program's folder, a bare name along the search folders of F
// (CheckSearchPath). Returns whether the file exists.
bool ResolveEditFile(const paths::TFolders& F, std::string& FN);

class TTextEditor {
 public:
  std::vector<TNamedTab> Tabs;
  int ActivePage = -1;  // the page control's active page; -1 when there is none
  int Current = -1;     // the tab of CurrEditor; -1 when there is none
  TEditorView* View = nullptr;
  // The registry of the editor's window and the script thread Run runs its
  // scripts on, given when the session builds its machine.
  forms::TFormRegistry* Forms = nullptr;
  script::TOCLThread* Thread = nullptr;
  // The folders of the machine the editor's scripts drive (none without a
  // thread: files are looked for in the program's folder only).
  paths::TFolders DrivenFolders() const;

  // The window's controls as the editor reads and sets them.
  bool AutoSave = false;   // CBAutoSave
  bool HideOnRun = true;   // CBHideOnRun
  bool RunHidden = false;  // the editor hid itself for a running script
  bool LineNumsOn = false;
  std::string Heading = FormHeading;
  bool SaveEnabled = false;
  bool RunEnabled = false;
  bool SaveAsEnabled = false;
  bool CloseEnabled = false;
  // The line-number list (LBLNums): one entry per line of the current memo.
  std::vector<std::string> LineNums;

  TNamedTab* CurrEditor() { return Current >= 0 ? &Tabs[Current] : nullptr; }

  void LoadEditFile(std::string FN, bool NF);
  bool FileIsLoaded(const std::string& FN);
  // A modified current tab is saved (AutoSave, or the operator's Yes: true)
  // or keeps its changes unsaved (No: false); false when it is not modified.
  bool SaveFirstCheck();
  void RunScript(const std::string& SP);
  void ScriptRunState(bool RF);
  void SaveModifiedFiles();
  // The operator or the editor chose another page.
  void SetActivePage(int Index);
  void PGPageChange();
  void SetTabFileName();
  void SetButtons();
  void GenLineNums();
  void SetLineNumsOn(bool On);
  void SaveConfig(TIniFile& Ini);
  void LoadConfig(TIniFile& Ini);

  void PBNewClick();
  void PBOpenClick();
  void PBSaveClick();
  void PBSaveAsClick();
  void PBCloseClick();
  void PBRunClick();
  void PBHideClick();

  // Every tab gone and the controls as at creation; the view, the registry
  // and the thread stay.
  void Reset();

 private:
  forms::TFormRegistry& Windows() const;
  script::TOCLThread& ScriptThread() const;
  void CreateEditor(std::string FN, bool NF);
  // The save dialog with its replace question, starting at FN; the tab's
  // new name, written; false when the operator cancels.
  bool SaveAsChosenFile(const std::string& FN);
  void WriteCurrent();
};

}  // namespace orvix::editor
