/*
 * Keeps the open files of the text editor as a list of tabs and carries out the operator's
 * commands on the current one. Opening reads the file, adds a tab and makes it current; each
 * change of page then refreshes the line numbers, heading and button states. Saving writes the
 * current tab's text, and running a script offers to save it before its path goes to the script
 * thread. The view is optional: without one, tabs hold plain text objects. Tabs and view pages
 * share their indexes, so both must be added and removed together.
 */
#include "scripting/TextEditor.h"

#include <stdexcept>

#include "operator/ControlMessages.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "base/Host.h"
#include "operator/Settings.h"
#include "base/StrUtils.h"
#include "machine/Machine.h"
#include "scripting/EditorRuler.h"
#include "scripting/OCLThread.h"

namespace orvix::editor {

using forms::FITEXTEDIT;

namespace {

std::string JoinLines(const std::vector<std::string>& Lines) {
  std::string T;
  for (size_t I = 0; I < Lines.size(); ++I) {
    if (I) T += '\n';
    T += Lines[I];
  }
  return T;
}

// Looks for the dot in the name part only, so a dot in a folder name is not taken for an
// extension. The result includes the dot.
std::string ExtractFileExt(const std::string& FN) {
  const std::string Name = paths::FileNamePart(FN);
  const size_t Dot = Name.rfind('.');
  return Dot == std::string::npos ? std::string() : Name.substr(Dot);
}

// Stops at one character, so a root folder "/" survives.
std::string WithoutTrailingSeparator(std::string S) {
  while (S.size() > 1 && (S.back() == '/' || S.back() == '\\')) S.pop_back();
  return S;
}

}  // namespace

bool IsScriptFile(const std::string& FN) { return ExtractFileExt(FN) == ".EC7"; }

std::string EditFilePath(const std::string& FN) { return paths::ResolveFolder(FN); }

paths::TFolders TTextEditor::DrivenFolders() const {
  return Thread ? Thread->DrivenMachine().Folders : paths::TFolders{};
}

// Only a name with a folder part is made a full path here; a bare name goes to the search folders
// as it is.
bool ResolveEditFile(const paths::TFolders& F, std::string& FN) {
  if (paths::HasFolderPart(FN)) FN = EditFilePath(FN);
  return paths::CheckSearchPath(F, FN);
}

void TTextEditor::LoadEditFile(std::string FN, bool NF) {
  FN = Trim(FN);
  if (NF) FN = NewFileName;
  CreateEditor(FN, NF);
  SetTabFileName();
  SetButtons();
}

void TTextEditor::CreateEditor(std::string FN, bool NF) {
  // The file is read before its page exists: a file that cannot be read
  // leaves no empty tab that a Save would write over it.
  std::string Text;
  if (!NF) {
    ResolveEditFile(DrivenFolders(), FN);
    Text = JoinLines(ReadLines(EditFilePath(FN)));
  }
  const uint32_t Colour = IsScriptFile(FN) ? ScriptMemoColour : TextMemoColour;
  std::unique_ptr<TEditText> Memo = View ? View->AddPage(Colour) : std::make_unique<TPlainText>();
  Memo->SetText(Text);
  // Cleared after the text is set, so a page just loaded does not count as changed.
  Memo->SetModified(false);
  Tabs.push_back(TNamedTab{FN, NF, std::move(Memo)});
  ActivePage = static_cast<int>(Tabs.size()) - 1;
  PGPageChange();
}

void TTextEditor::SetActivePage(int Index) {
  if (Index < 0 || Index >= static_cast<int>(Tabs.size())) return;
  ActivePage = Index;
  if (View) View->SetActivePage(Index);
  PGPageChange();
}

void TTextEditor::PGPageChange() {
  Current = Tabs.empty() ? -1 : ActivePage;
  GenLineNums();
  SetButtons();
}

// Besides answering, it brings the matching tab to the front. Names are compared exactly, so FN
// must be in the form the tabs store.
bool TTextEditor::FileIsLoaded(const std::string& FN) {
  bool Found = false;
  for (size_t I = 0; I < Tabs.size() && !Found; ++I)
    if (Tabs[I].FileName == FN) {
      SetActivePage(static_cast<int>(I));
      Found = true;
    }
  SetButtons();
  return Found;
}

void TTextEditor::SetTabFileName() {
  if (TNamedTab* T = CurrEditor(); T && View) View->SetPageCaption(Current, paths::FileNamePart(T->FileName));
}

void TTextEditor::SetButtons() {
  Host().ProcessMessages();
  // Fetched after ProcessMessages, because an event handled there may change the tabs and leave an
  // earlier pointer stale.
  const TNamedTab* T = CurrEditor();
  Heading = FormHeading;
  if (T) Heading += " - " + T->FileName;
  SaveEnabled = T && T->Memo->Modified();
  RunEnabled = T && IsScriptFile(T->FileName);
  SaveAsEnabled = CloseEnabled = T != nullptr;
  if (View) View->EditorChanged();
}

void TTextEditor::GenLineNums() {
  if (!LineNumsOn) return;
  const TNamedTab* T = CurrEditor();
  LineNums = LineNumbers(T ? T->Memo->LineCount() : 0);
  if (View) View->LineNumsChanged();
}

void TTextEditor::SetLineNumsOn(bool On) {
  LineNumsOn = On;
  GenLineNums();
  // Needed for switching off, when GenLineNums returns early and would not tell the view.
  if (View) View->LineNumsChanged();
}

void TTextEditor::PBNewClick() { LoadEditFile("", true); }

void TTextEditor::PBOpenClick() {
  std::string FN;
  if (!config::OpenFileDialog(DrivenFolders(), config::FGSCR, FN, false)) return;
  // Compared as a tab stores it, so that the same file is found however the
  // dialog names it.
  ResolveEditFile(DrivenFolders(), FN);
  if (!FileIsLoaded(FN)) LoadEditFile(FN, false);
}

// Needs a current tab. The modified mark is cleared only after the write, so a write that throws
// leaves the tab marked as changed.
void TTextEditor::WriteCurrent() {
  TNamedTab* T = CurrEditor();
  WriteLinesAtomic(EditFilePath(T->FileName), SplitLines(T->Memo->Text()));
  T->Memo->SetModified(false);
  SetButtons();
}

bool TTextEditor::SaveAsChosenFile(const std::string& FN) {
  std::string Chosen = FN;
  if (!config::OpenFileDialog(DrivenFolders(), config::FGSCR, Chosen, true)) return false;
  const std::string Path = EditFilePath(Chosen);
  if (FileExists(Path) && Host().MessageBox("File exists. Replace?", "Warning", TMsgButtons::YesCancel,
                                            TMsgIcon::Warning) != TMsgResult::Yes)
    return false;
  // The new name must be in the tab before WriteCurrent runs, since that writes to the tab's
  // FileName. Until this point a cancelled dialog or a refused replacement has changed nothing.
  TNamedTab* T = CurrEditor();
  T->FileName = WithoutTrailingSeparator(paths::MakeRelPath(Path));
  T->NewFile = false;
  SetTabFileName();
  WriteCurrent();
  return true;
}

void TTextEditor::PBSaveClick() {
  const TNamedTab* T = CurrEditor();
  if (!T || !T->Memo->Modified()) return;
  if (T->NewFile)
    SaveAsChosenFile(T->FileName);
  else
    WriteCurrent();
}

void TTextEditor::PBSaveAsClick() {
  if (const TNamedTab* T = CurrEditor()) SaveAsChosenFile(T->FileName);
}

// True means that a save was attempted, not that it succeeded: a new file's save dialog may have
// been cancelled. A caller that depends on the outcome must test Modified again, as PBCloseClick
// does.
bool TTextEditor::SaveFirstCheck() {
  const TNamedTab* T = CurrEditor();
  if (!T || !T->Memo->Modified()) return false;
  if (!AutoSave && Host().MessageBox("Save \"" + paths::FileNamePart(T->FileName) + "\"?", "Warning",
                                     TMsgButtons::YesNo, TMsgIcon::Warning) != TMsgResult::Yes)
    return false;
  PBSaveClick();
  SetButtons();
  return true;
}

void TTextEditor::PBCloseClick() {
  if (Current < 0) return;
  // A save the operator asked for that did not happen (the save dialog was
  // cancelled) keeps the tab and its changes.
  if (SaveFirstCheck() && CurrEditor() && CurrEditor()->Memo->Modified()) return;
  const int I = Current;
  // The tab is moved out of the list but lives until the end of the method, so its text object
  // still exists while the view removes the page.
  TNamedTab Gone = std::move(Tabs[I]);
  Tabs.erase(Tabs.begin() + I);
  if (View) View->RemovePage(I);
  // The next tab moves into the freed place, or the new last one is taken: closing index 2 of
  // three tabs gives min(2, 1) = 1.
  ActivePage = Tabs.empty() ? -1 : std::min(I, static_cast<int>(Tabs.size()) - 1);
  if (View && ActivePage >= 0) View->SetActivePage(ActivePage);
  PGPageChange();
}

void TTextEditor::PBRunClick() {
  if (!CurrEditor()) return;
  SaveFirstCheck();
  // Asked for again because saving a new file may have changed its name.
  const TNamedTab* T = CurrEditor();
  if (!T) return;
  msg::TRCMSG(ScriptThread().DrivenMachine(), msg::CCSCRIPTTRACE, 0, 0, "Editor RUN " + T->FileName);
  // The file just saved, wherever the search folders would look first.
  RunScript(EditFilePath(T->FileName));
}

void TTextEditor::RunScript(const std::string& SP) {
  if (SP.empty()) return;
  Heading = "RID 7094 Azedazud - " + paths::FileNamePart(SP);
  if (View) View->EditorChanged();
  ScriptThread().DrivenMachine().ErrorFlag = false;
  script::ResetAndRunScript(ScriptThread(), SP, script::TParmList{});
}

void TTextEditor::ScriptRunState(bool RF) {
  if (RF) {
    if (forms::FormVisible(Windows(), FITEXTEDIT) && HideOnRun) {
      // RunHidden records that the run hid the window, so a window the operator had hidden is not
      // brought up when the script ends.
      forms::HideForm(Windows(), FITEXTEDIT);
      RunHidden = true;
    }
  } else if (RunHidden) {
    forms::ShowForm(Windows(), FITEXTEDIT);
    RunHidden = false;
  }
}

void TTextEditor::SaveModifiedFiles() {
  for (size_t I = 0; I < Tabs.size(); ++I) {
    // SaveFirstCheck works on the current tab, so Current is pointed at each one in turn.
    Current = static_cast<int>(I);
    SaveFirstCheck();
  }
}

void TTextEditor::PBHideClick() { forms::HideForm(Windows(), FITEXTEDIT); }

forms::TFormRegistry& TTextEditor::Windows() const {
  if (!Forms) throw std::logic_error("The text editor has no window registry");
  return *Forms;
}

script::TOCLThread& TTextEditor::ScriptThread() const {
  if (!Thread) throw std::logic_error("The text editor has no script thread");
  return *Thread;
}

// Drops all tabs without offering to save. They go from the back, so the size after the removal is
// the index of the removed page: with three tabs, RemovePage gets 2, 1 and 0.
void TTextEditor::Reset() {
  while (!Tabs.empty()) {
    TNamedTab Gone = std::move(Tabs.back());
    Tabs.pop_back();
    if (View) View->RemovePage(static_cast<int>(Tabs.size()));
  }
  ActivePage = Current = -1;
  AutoSave = false;
  HideOnRun = true;
  RunHidden = false;
  LineNumsOn = false;
  LineNums.clear();
  Heading = FormHeading;
  SaveEnabled = RunEnabled = SaveAsEnabled = CloseEnabled = false;
  if (View) {
    View->EditorChanged();
    View->LineNumsChanged();
  }
}

}  // namespace orvix::editor
