// The script editor without its window: tabs, New, Open, Save, Save As,
// Close, Run, hiding around script runs, the settings file section, Power
// Off's save, the ruler and the line numbers.
#include <deque>
#include <filesystem>

#include "ScriptFixture.h"
#include "views/ConfigActions.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "base/IniFile.h"
#include "operator/Settings.h"
#include "processor/FCoreView.h"
#include "scripting/EditorRuler.h"
#include "scripting/OCLThread.h"
#include "scripting/TextEditor.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

namespace fs = std::filesystem;
using editor::TextEditor;

// The batch host with an operator who answers the editor's questions and
// file dialogs as the test says.
class TEditorHost : public TBatchHost {
 public:
  using TBatchHost::TBatchHost;
  std::vector<std::string> Questions;
  // Stays in force for every question until the test changes it; unlike Choices it is not used up.
  TMsgResult Answer = TMsgResult::Yes;
  std::deque<std::string> Choices;  // the files chosen in the next dialogs; "" cancels
  std::vector<TFileDialogRequest> Dialogs;

  TMsgResult MessageBox(const std::string& Text, const std::string&, TMsgButtons, TMsgIcon) override {
    Questions.push_back(Text);
    return Answer;
  }
  void ScriptDialogShown(script::TScriptDialogState&) override {}  // the operator answers the dialog himself
  // Notes the request before the choice is put in, so a test can check the name the editor
  // proposed. An empty queue and an empty choice both return false, but the empty choice is also
  // taken off the queue and clears the name.
  bool FileDialog(TFileDialogRequest& R) override {
    Dialogs.push_back(R);
    if (Choices.empty()) return false;
    R.FileName = Choices.front();
    Choices.pop_front();
    return !R.FileName.empty();
  }
};

// A view that notes what the editor asked of the window.
class TRecordingView : public editor::TEditorView {
 public:
  // Runs parallel to Captions: AddPage and RemovePage change both together, so an index means the
  // same page in each.
  std::vector<uint32_t> Colours;
  std::vector<std::string> Captions;  // one per page, in page order
  int Active = -1;
  int LineNumChanges = 0;

  // The new page goes last and is active at once, with an empty caption until SetPageCaption is
  // called. The text object belongs to the caller; the view keeps no pointer to it.
  std::unique_ptr<editor::TEditText> AddPage(uint32_t Colour) override {
    Colours.push_back(Colour);
    Captions.emplace_back();
    Active = static_cast<int>(Captions.size()) - 1;
    return std::make_unique<editor::TPlainText>();
  }
  // Leaves Active as it was, so after a close it is right only if the editor itself names the page
  // that follows.
  void RemovePage(int I) override {
    Colours.erase(Colours.begin() + I);
    Captions.erase(Captions.begin() + I);
  }
  void SetActivePage(int I) override { Active = I; }
  // A page that does not exist makes at() throw, so a caption sent before its page was added fails
  // the test instead of passing unnoticed.
  void SetPageCaption(int I, const std::string& C) override { Captions.at(I) = C; }
  void EditorChanged() override {}
  void LineNumsChanged() override { ++LineNumChanges; }
};

// Puts the editor, which is not a member and so is not made anew here, between a recording view
// and a host with prepared answers. Tests queue a choice or set an answer, click a button method,
// then compare the tabs, the view's notes and the files on disk.
class TextEditorTest : public ScriptTest {
 protected:
  // The base SetUp installs Batch as the host, so Operator can take its place only afterwards.
  // Files/Scripts is another folder than ScriptDir and is not on the search path; a test that
  // wants bare names found there sets SearchPaths itself.
  void SetUp() override {
    ScriptTest::SetUp();
    SetHost(&Operator);
    fs::create_directories(Temp.File("Files/Scripts"));
    TextEditor.View = &View;
  }
  // The editor is reset while its view is still attached, and View is then cleared because it
  // points at a member that dies with this test. The script thread ends before the host is changed
  // under it. ScriptTest::TearDown destroys the thread once more, so that call must bear being
  // repeated.
  void TearDown() override {
    TextEditor.Reset();
    TextEditor.View = nullptr;
    script::DestroyScriptThread();
    SetHost(&Batch);
    ScriptTest::TearDown();
  }
  std::string Write(const std::string& Rel, const std::string& Text) {
    WriteFileAtomic(Temp.File(Rel), Text);
    return Temp.File(Rel);
  }
  std::string Read(const std::string& Rel) { return ReadWholeFile(Temp.File(Rel)); }
  // The choice must be queued before the click, because the dialog is answered inside it. A choice
  // left over from an earlier step would be taken first.
  void Open(const std::string& Rel) {
    Operator.Choices.push_back(Temp.File(Rel));
    TextEditor.PBOpenClick();
  }
  // Needs an open tab: CurrEditor() is null when there is none, so tests that may have closed the
  // last one ask CurrEditor() themselves.
  editor::TNamedTab& Cur() { return *TextEditor.CurrEditor(); }
  // Replaces the whole text, which the tests rely on to mark the memo modified. SetButtons is
  // called by hand because no window is there to report the edit.
  void Type(const std::string& Text) {
    Cur().Memo->SetText(Text);
    TextEditor.SetButtons();
  }

  TEditorHost Operator{Out};
  TRecordingView View;
};

TEST_F(TextEditorTest, NewTwiceGivesTwoUntitledTabsThatEachAskForANameOnFirstSave) {
  TextEditor.PBNewClick();
  TextEditor.PBNewClick();
  ASSERT_EQ(TextEditor.Tabs.size(), 2u);
  for (const auto& T : TextEditor.Tabs) {
    EXPECT_EQ(T.FileName, "Untitled.EC7");
    EXPECT_TRUE(T.NewFile);
  }
  EXPECT_EQ(View.Captions, (std::vector<std::string>{"Untitled.EC7", "Untitled.EC7"}));
  EXPECT_EQ(TextEditor.Current, 1);
  EXPECT_EQ(TextEditor.Heading, "Orvix Emulatior Text Editor - Untitled.EC7");
  EXPECT_FALSE(TextEditor.SaveEnabled);
  EXPECT_TRUE(TextEditor.RunEnabled && TextEditor.SaveAsEnabled && TextEditor.CloseEnabled);

  // Saving tab 1 first shows that naming it leaves the other tab new: when tab 0 has its turn, its
  // dialog must still propose Untitled.EC7.
  for (int Tab : {1, 0}) {
    TextEditor.SetActivePage(Tab);
    Type("DISPLAY 'tab " + std::to_string(Tab) + "'");
    EXPECT_TRUE(TextEditor.SaveEnabled);
    const std::string Name = "Files/Scripts/T" + std::to_string(Tab) + ".EC7";
    Operator.Choices.push_back(Temp.File(Name));
    TextEditor.PBSaveClick();
    ASSERT_FALSE(Operator.Dialogs.empty());
    const TFileDialogRequest& D = Operator.Dialogs.back();
    EXPECT_TRUE(D.Save);
    EXPECT_EQ(D.Title, "Save file as");
    EXPECT_EQ(D.FilterIndex, 5);  // the script files
    EXPECT_EQ(D.FileName, "Untitled.EC7");
    // The typed text has no line end; the write adds "\r\n" after the last line.
    EXPECT_EQ(Read(Name), "DISPLAY 'tab " + std::to_string(Tab) + "'\r\n");
    EXPECT_FALSE(Cur().NewFile);
    EXPECT_FALSE(Cur().Memo->Modified());
    EXPECT_EQ(View.Captions[Tab], "T" + std::to_string(Tab) + ".EC7");
  }
  EXPECT_EQ(Operator.Dialogs.size(), 2u);
}

TEST_F(TextEditorTest, ASavedNewFileIsNamedRelativeToTheProgramFolder) {
  fs::create_directories(Temp.File("Bin"));
  fs::create_directories(Temp.File("Other/Deep"));
  // The names are as seen from Bin, the program's folder here: a file in Bin needs no folder,
  // while Files/Scripts/X.EC7 is one step up and down again, hence the "../". X.EC7 occurs in two
  // folders, so the first two cases must stay separate tabs.
  const struct {
    std::string Chosen;    // under the test folder
    std::string Expected;  // the tab's name
  } Cases[] = {
      {"Bin/X.EC7", "X.EC7"},
      {"Files/Scripts/X.EC7", "../Files/Scripts/X.EC7"},
      {"Other/Deep/Y.TXT", "../Other/Deep/Y.TXT"},
  };
  for (const auto& C : Cases) {
    TextEditor.PBNewClick();
    Type("* " + C.Chosen);
    Operator.Choices.push_back(Temp.File(C.Chosen));
    TextEditor.PBSaveClick();
    EXPECT_EQ(Cur().FileName, paths::NativeName(C.Expected)) << C.Chosen;
    EXPECT_EQ(Read(C.Chosen), "* " + C.Chosen + "\r\n");
  }
  // A name kept relative to the program's folder still finds its file,
  // whatever the working folder.
  TextEditor.SetActivePage(1);
  // No choice is queued now. A save that asked for a name again would count as cancelled, and the
  // file would keep its first text, "* Files/Scripts/X.EC7".
  Type("* again");
  TextEditor.PBSaveClick();
  EXPECT_EQ(Read("Files/Scripts/X.EC7"), "* again\r\n");
}

TEST_F(TextEditorTest, ReplacingAnExistingFileNeedsTheOperatorsYes) {
  Write("Files/Scripts/OLD.EC7", "old\r\n");
  // Cancel has to come first, since it checks that the old text is still there and Yes overwrites
  // it. The refused tab stays open, new and modified, while the second pass works in a tab of its
  // own.
  for (TMsgResult A : {TMsgResult::Cancel, TMsgResult::Yes}) {
    TextEditor.PBNewClick();
    Type("new");
    Operator.Answer = A;
    Operator.Questions.clear();
    Operator.Choices.push_back(Temp.File("Files/Scripts/OLD.EC7"));
    TextEditor.PBSaveClick();
    EXPECT_EQ(Operator.Questions, (std::vector<std::string>{"File exists. Replace?"}));
    const bool Replaced = A == TMsgResult::Yes;
    EXPECT_EQ(Read("Files/Scripts/OLD.EC7"), Replaced ? "new\r\n" : "old\r\n");
    EXPECT_EQ(Cur().NewFile, !Replaced);
    EXPECT_EQ(Cur().FileName, Replaced ? paths::NativeName("../Files/Scripts/OLD.EC7") : "Untitled.EC7");
    EXPECT_EQ(Cur().Memo->Modified(), !Replaced);
  }
}

TEST_F(TextEditorTest, SaveWritesOnlyAModifiedTabAndSaveAsAlwaysWrites) {
  Write("Files/Scripts/A.EC7", "one\r\ntwo\r\n");
  Open("Files/Scripts/A.EC7");
  // Loading turns "\r\n" into "\n" and drops the line end after the last line, so two lines on
  // disk do not become three in the memo. Saving puts it back.
  EXPECT_EQ(Cur().Memo->Text(), "one\ntwo");
  // With the file gone, a write cannot hide: had Save written the unmodified tab, the file would
  // exist again.
  fs::remove(Temp.File("Files/Scripts/A.EC7"));
  TextEditor.PBSaveClick();
  EXPECT_FALSE(FileExists(Temp.File("Files/Scripts/A.EC7")));

  Type("three");
  TextEditor.PBSaveClick();
  EXPECT_EQ(Read("Files/Scripts/A.EC7"), "three\r\n");
  EXPECT_TRUE(Operator.Dialogs.size() == 1 && Operator.Questions.empty());  // the open dialog only

  Operator.Choices.push_back(Temp.File("Files/Scripts/B.EC7"));
  TextEditor.PBSaveAsClick();
  EXPECT_EQ(Operator.Dialogs.back().FileName, Temp.File("Files/Scripts/A.EC7"));  // starts at its name
  EXPECT_EQ(Read("Files/Scripts/B.EC7"), "three\r\n");
  // Opening kept the full path as chosen, as the dialog's proposal above shows; saving under a
  // chosen name stores it relative to the program's folder.
  EXPECT_EQ(Cur().FileName, paths::NativeName("../Files/Scripts/B.EC7"));
  EXPECT_EQ(View.Captions[0], "B.EC7");
}

TEST_F(TextEditorTest, OpenStartsOnTheScriptsInTheirFolder) {
  // Files stands first on the path and yet the dialog must start in Files/Scripts, so taking
  // simply the first search folder would fail here.
  paths::SearchPaths = {Temp.File("Files"), Temp.File("Files/Scripts")};
  Write("Files/Scripts/S.EC7", "* S\r\n");
  Open("Files/Scripts/S.EC7");
  ASSERT_EQ(Operator.Dialogs.size(), 1u);
  EXPECT_EQ(Operator.Dialogs[0].Folder, Temp.File("Files/Scripts/"));
  EXPECT_EQ(Operator.Dialogs[0].FilterIndex, 5);  // the script files
  EXPECT_FALSE(Operator.Dialogs[0].Save);
  EXPECT_EQ(Cur().Memo->Text(), "* S");
}

TEST_F(TextEditorTest, OpeningAFileAlreadyOpenActivatesItsTab) {
  Write("Files/Scripts/A.EC7", "a");
  Write("Files/Scripts/B.EC7", "b");
  Open("Files/Scripts/A.EC7");
  Open("Files/Scripts/B.EC7");
  ASSERT_EQ(TextEditor.Current, 1);
  Open("Files/Scripts/A.EC7");
  EXPECT_EQ(TextEditor.Tabs.size(), 2u);
  EXPECT_EQ(TextEditor.ActivePage, 0);
  EXPECT_EQ(View.Active, 0);
  EXPECT_EQ(Cur().Memo->Text(), "a");
  // A bare name found along the search folders is the same file.
  paths::SearchPaths = {Temp.File("Files/Scripts")};
  Operator.Choices.push_back("B.EC7");
  TextEditor.PBOpenClick();
  EXPECT_EQ(TextEditor.Tabs.size(), 2u);
  EXPECT_EQ(TextEditor.ActivePage, 1);
}

TEST_F(TextEditorTest, OnlyAnUpperCaseEC7ExtensionMakesAScript) {
  // What counts is the last extension of the last path part, compared with case. TEST.EC7.BAK
  // therefore ends in .BAK, EC7 alone has no extension, and in dir.EC7/NOTE the dot belongs to the
  // folder.
  const struct {
    const char* Name;
    bool Script;
  } Cases[] = {{"TEST.EC7", true},  {"TEST.ec7", false},     {"TEST.Ec7", false},
               {"TEST.TXT", false}, {"EC7.TXT", false},      {"TEST.EC7.BAK", false},
               {"EC7", false},      {"dir.EC7/NOTE", false}};
  for (const auto& C : Cases) EXPECT_EQ(editor::IsScriptFile(C.Name), C.Script) << C.Name;

  for (const char* Name : {"TEST.ec7", "TEST.EC7"}) {
    Write(std::string("Files/Scripts/") + Name, "* x");
    Open(std::string("Files/Scripts/") + Name);
    const bool Script = std::string(Name) == "TEST.EC7";
    // The view appends a colour per page, so the last one belongs to the file just opened.
    EXPECT_EQ(View.Colours.back(), Script ? editor::ScriptMemoColour : editor::TextMemoColour) << Name;
    EXPECT_EQ(TextEditor.RunEnabled, Script) << Name;
  }
}

TEST_F(TextEditorTest, CloseOfAModifiedTab) {
  // The first case pairs AutoSave with the answer No: the file must be saved all the same, which
  // shows that the answer was not asked for. The other two leave the decision to the operator.
  const struct {
    bool AutoSave;
    TMsgResult Answer;
    bool Asked;
    bool Saved;
  } Cases[] = {
      {true, TMsgResult::No, false, true},
      {false, TMsgResult::Yes, true, true},
      {false, TMsgResult::No, true, false},
  };
  for (const auto& C : Cases) {
    // Written anew for each case, because the cases that save leave "after\r\n" behind and the
    // next one must start from "before\r\n".
    Write("Files/Scripts/C.EC7", "before\r\n");
    Open("Files/Scripts/C.EC7");
    Type("after");
    TextEditor.AutoSave = C.AutoSave;
    Operator.Answer = C.Answer;
    Operator.Questions.clear();
    TextEditor.PBCloseClick();
    EXPECT_TRUE(TextEditor.Tabs.empty());
    EXPECT_EQ(TextEditor.CurrEditor(), nullptr);
    EXPECT_FALSE(TextEditor.CloseEnabled || TextEditor.SaveAsEnabled || TextEditor.RunEnabled);
    EXPECT_EQ(TextEditor.Heading, "Orvix Emulatior Text Editor");
    EXPECT_EQ(Operator.Questions, C.Asked ? std::vector<std::string>{"Save \"C.EC7\"?"} : std::vector<std::string>{});
    EXPECT_EQ(Read("Files/Scripts/C.EC7"), C.Saved ? "after\r\n" : "before\r\n");
  }
}

// Two questions follow each other here: Yes to saving, then a name dialog that returns false
// because no choice is queued. The tab must survive that, or text that exists nowhere else would
// be lost.
TEST_F(TextEditorTest, CloseKeepsANewTabWhoseSaveWasCancelled) {
  TextEditor.PBNewClick();
  Type("precious");
  Operator.Answer = TMsgResult::Yes;
  TextEditor.PBCloseClick();  // no file chosen
  ASSERT_EQ(TextEditor.Tabs.size(), 1u);
  EXPECT_EQ(Cur().Memo->Text(), "precious");
  EXPECT_TRUE(Cur().Memo->Modified());
}

TEST_F(TextEditorTest, ClosingATabActivatesItsNeighbour) {
  for (const char* N : {"A", "B", "C"}) {
    Write(std::string("Files/Scripts/") + N + ".TXT", N);
    Open(std::string("Files/Scripts/") + N + ".TXT");
  }
  // Closing index 1 of A, B, C moves C down to index 1, where it becomes current. The next close
  // removes the last tab, with nothing to its right, so the choice falls back to A at index 0.
  TextEditor.SetActivePage(1);
  TextEditor.PBCloseClick();
  EXPECT_EQ(View.Captions, (std::vector<std::string>{"A.TXT", "C.TXT"}));
  EXPECT_EQ(Cur().Memo->Text(), "C");
  TextEditor.PBCloseClick();
  EXPECT_EQ(Cur().Memo->Text(), "A");
  EXPECT_EQ(View.Active, 0);
}

TEST_F(TextEditorTest, AFileThatCannotBeReadLeavesNoTab) {
  EXPECT_THROW(TextEditor.LoadEditFile(Temp.File("Files/Scripts/NONE.EC7"), false), EFileError);
  EXPECT_TRUE(TextEditor.Tabs.empty());
  // The page must be gone as well as the tab. One left over would put the view's page numbers out
  // of step with the editor's tabs.
  EXPECT_TRUE(View.Captions.empty());
}

TEST_F(TextEditorTest, AFailedWriteKeepsTheTextAndItsModifiedFlag) {
  Write("Files/Scripts/W.EC7", "x");
  Open("Files/Scripts/W.EC7");
  Type("changed");
  // The name is changed only after opening, which needs a readable file. The folder Gone was not
  // created, so the write fails and the error comes out of the click itself.
  Cur().FileName = Temp.File("Gone/W.EC7");
  EXPECT_THROW(TextEditor.PBSaveClick(), EFileError);
  EXPECT_EQ(Cur().Memo->Text(), "changed");
  EXPECT_TRUE(Cur().Memo->Modified());
}

TEST_F(TextEditorTest, RunSavesThenRunsTheFileFromDiskEndingTheRunningScript) {
  WriteScript("WAIT.EC7", "DISPLAY 'waiting'\nCORE [200] = 1\n");
  script::ResetAndRunScript("WAIT", script::TParmList{});
  // The operator leaves the dialog unanswered, so WAIT stays at its DISPLAY and cannot reach the
  // store to word 200. Waiting for this point ensures that Run meets a script that is under way.
  Operator.RunUntil([] { return script::OCLThread->ScripterState() == script::SSWAIT && script::OCLThread->Idle() == false; });

  Write("Files/Scripts/R.EC7", "CORE [100] = 1\n");
  Open("Files/Scripts/R.EC7");
  // Disk holds 1 and the memo 7, so the value found in word 100 tells which text ran. With 7
  // there, the save must have come before the start.
  Type("CORE [100] = 7");
  TextEditor.AutoSave = true;
  // The recording flags are cleared on purpose: the editor's RUN line is expected in the trace
  // list even so.
  trace::TraceRecdFlags = 0;
  // A set error flag stops scripts, so Run has to clear it before the new script begins; otherwise
  // word 100 would stay unset.
  ErrorFlag = true;
  TextEditor.PBRunClick();
  Operator.RunUntil([] { return script::OCLThread->Idle(); });
  EXPECT_TRUE(Operator.Questions.empty());
  EXPECT_EQ(Read("Files/Scripts/R.EC7"), "CORE [100] = 7\r\n");
  EXPECT_EQ(core::Core[100], 7) << (Operator.ErrorPanels.empty() ? "" : Operator.ErrorPanels.back());
  EXPECT_EQ(core::Core[200], 0);  // the waiting script was ended
  EXPECT_FALSE(ErrorFlag);
  EXPECT_EQ(TextEditor.Heading, "RID 7094 Azedazud - R.EC7");
  bool Traced = false;
  for (const auto& E : trace::TraceList)
    if (E.Text == "Editor RUN " + Cur().FileName) Traced = true;
  EXPECT_TRUE(Traced);
}

TEST_F(TextEditorTest, TheConfigurationsRunScriptRunsTheStartUpScriptThroughTheEditor) {
  WriteScript("MINE.EC7", "CORE [100] = 5\n");
  // A bare name is enough because SetUp made the scripts folder, where WriteScript puts the file,
  // the search path.
  config::StartScript = "MINE.EC7";
  config::RunStartScript = true;
  ErrorFlag = true;
  config::PBRunScriptClick(editor::TextEditor);
  Operator.RunUntil([] { return script::OCLThread->Idle(); });
  EXPECT_EQ(core::Core[100], 5);
  EXPECT_FALSE(ErrorFlag);
  EXPECT_EQ(TextEditor.Heading, "RID 7094 Azedazud - MINE.EC7");
}

TEST_F(TextEditorTest, RunOfAMissingScriptRaisesAndStartsNothing) {
  try {
    // Given without an extension, so the message also shows that .EC7 was added before the search.
    TextEditor.RunScript("NOWHERE");
    FAIL() << "no error";
  } catch (const script::EScriptError& E) {
    EXPECT_EQ(E.Message(), "Scipt file not found: \"NOWHERE.EC7\"");
  }
  EXPECT_EQ(script::OCLThread->ScripterState(), script::SSNONE);
  TextEditor.RunScript("");  // nothing to run
  EXPECT_EQ(script::OCLThread->ScripterState(), script::SSNONE);
}

TEST_F(TextEditorTest, HideOnRunHidesTheEditorUntilTheLastScriptEnds) {
  // In the third case the editor is hidden from the start, and the end of the run must not bring
  // it up: the state before the run is restored, not simply "visible".
  const struct {
    bool Visible;
    bool HideOnRun;
    bool HiddenWhileRunning;
  } Cases[] = {{true, true, true}, {true, false, false}, {false, true, true}};
  for (const auto& C : Cases) {
    forms::ShowHideForm(forms::FITEXTEDIT, C.Visible);
    TextEditor.HideOnRun = C.HideOnRun;
    TextEditor.ScriptRunState(true);
    TextEditor.ScriptRunState(true);  // a second start changes nothing
    EXPECT_EQ(forms::FormVisible(forms::FITEXTEDIT), !C.HiddenWhileRunning);
    TextEditor.ScriptRunState(false);
    // In the first case this fails if the second start notes the window's state again: it would
    // find the editor already hidden and restore that.
    EXPECT_EQ(forms::FormVisible(forms::FITEXTEDIT), C.Visible);
    EXPECT_FALSE(TextEditor.RunHidden);
  }
}

TEST_F(TextEditorTest, SettingsRestoreTheFilesUpToTheFirstEmptyKeyAndSkipMissingOnes) {
  Write("Files/Scripts/ONE.EC7", "1");
  Write("Files/Scripts/THREE.TXT", "3");
  paths::SearchPaths = {Temp.File("Files/Scripts")};
  // A file that is missing is skipped, but a missing key ends the list, so File3 without File2 is
  // not read. Current counts from 0 over the tabs really restored: with File2 skipped, 1 means
  // THREE.TXT. An index out of range, such as 7 with one tab, still leaves a tab active. Section
  // and key names match in either case.
  const struct {
    const char* Text;
    std::vector<std::string> Restored;
    std::string Active;
  } Cases[] = {
      {"[EditFiles]\nFile1=ONE.EC7\nFile2=MISSING.EC7\nFile3=THREE.TXT\nCurrent=1\n", {"ONE.EC7", "THREE.TXT"}, "THREE.TXT"},
      {"[EditFiles]\nFile1=ONE.EC7\nFile3=THREE.TXT\n", {"ONE.EC7"}, "ONE.EC7"},
      {"[editfiles]\nfile1=..\\Files\\Scripts\\THREE.TXT\ncurrent=7\n", {"THREE.TXT"}, "THREE.TXT"},
      {"[Other]\nFile1=ONE.EC7\n", {}, ""},
  };
  for (const auto& C : Cases) {
    // Clears the tabs of the case before, which would otherwise be counted among the restored
    // ones.
    TextEditor.Reset();
    TIniFile Ini;
    Ini.LoadFromText(C.Text);
    TextEditor.LoadConfig(Ini);
    std::vector<std::string> Names;
    for (const auto& T : TextEditor.Tabs) Names.push_back(paths::FileNamePart(T.FileName));
    EXPECT_EQ(Names, C.Restored) << C.Text;
    EXPECT_EQ(TextEditor.CurrEditor() ? paths::FileNamePart(Cur().FileName) : "", C.Active) << C.Text;
    // Loading fills the memo but must not count as an edit, or closing an untouched file would ask
    // to save it.
    for (const auto& T : TextEditor.Tabs) EXPECT_FALSE(T.Memo->Modified());
  }
}

TEST_F(TextEditorTest, SettingsHoldTheOpenFilesInTabOrderAndTheActiveTab) {
  Write("Files/Scripts/A.EC7", "a");
  Write("Files/Scripts/B.EC7", "b");
  Open("Files/Scripts/A.EC7");
  TextEditor.PBNewClick();
  Open("Files/Scripts/B.EC7");
  TextEditor.SetActivePage(1);
  TIniFile Ini;
  // Three files are open but four keys exist. File4 must be removed, not just left: loading reads
  // on until a key is missing and would take the stale name for a fourth file.
  Ini.LoadFromText("[EditFiles]\nFile1=x\nFile2=y\nFile3=z\nFile4=stale\n");
  TextEditor.SaveConfig(Ini);
  EXPECT_EQ(Ini.ReadString("EditFiles", "File1", ""), TextEditor.Tabs[0].FileName);
  EXPECT_EQ(Ini.ReadString("EditFiles", "File2", ""), "Untitled.EC7");
  EXPECT_EQ(Ini.ReadString("EditFiles", "File3", ""), TextEditor.Tabs[2].FileName);
  EXPECT_FALSE(Ini.ValueExists("EditFiles", "File4"));
  // The default of -5 cannot be mistaken for a tab, so 1 proves the key was written. It counts
  // from 0, while the File keys count from 1.
  EXPECT_EQ(Ini.ReadInteger("EditFiles", "Current", -5), 1);

  // Read back: the new file never saved is not there, the others are.
  TextEditor.Reset();
  TextEditor.LoadConfig(Ini);
  ASSERT_EQ(TextEditor.Tabs.size(), 2u);
  EXPECT_EQ(TextEditor.Tabs[0].Memo->Text(), "a");
  EXPECT_EQ(TextEditor.Tabs[1].Memo->Text(), "b");
}

TEST_F(TextEditorTest, PowerOffSavesOrOffersToSaveEveryModifiedFile) {
  for (const char* N : {"A", "B", "C"}) {
    Write(std::string("Files/Scripts/") + N + ".EC7", "old");
    Open(std::string("Files/Scripts/") + N + ".EC7");
  }
  // B stays unmodified between two modified tabs, so the run over the tabs has to pass it by and
  // still reach C.
  for (int Tab : {0, 2}) {
    TextEditor.SetActivePage(Tab);
    Type("new");
  }
  editor::SaveModifiedFiles();
  EXPECT_EQ(Operator.Questions, (std::vector<std::string>{"Save \"A.EC7\"?", "Save \"C.EC7\"?"}));
  EXPECT_EQ(Read("Files/Scripts/A.EC7"), "new\r\n");
  // The missing line end is the proof: a write would have made this "old\r\n" even with the text
  // unchanged.
  EXPECT_EQ(Read("Files/Scripts/B.EC7"), "old");
  EXPECT_EQ(Read("Files/Scripts/C.EC7"), "new\r\n");
}

TEST_F(TextEditorTest, HideHidesTheWindowThroughTheRegistry) {
  // Shown first, so that the hidden state checked below can only come from the button.
  forms::ShowForm(forms::FITEXTEDIT);
  TextEditor.PBHideClick();
  EXPECT_FALSE(forms::FormVisible(forms::FITEXTEDIT));
}

TEST_F(TextEditorTest, LineNumbersFollowTheCurrentMemoWhileSwitchedOn) {
  Write("Files/Scripts/L.TXT", "1\r\n2\r\n3\r\n");
  Open("Files/Scripts/L.TXT");
  EXPECT_TRUE(TextEditor.LineNums.empty());
  TextEditor.SetLineNumsOn(true);
  // The "\r\n" after the 3 ends that line and starts no fourth one.
  EXPECT_EQ(TextEditor.LineNums, (std::vector<std::string>{"1", "2", "3"}));
  TextEditor.PBNewClick();
  // An empty memo still counts as one line, so a new tab shows a 1.
  EXPECT_EQ(TextEditor.LineNums, (std::vector<std::string>{"1"}));
  TextEditor.SetActivePage(0);
  EXPECT_EQ(TextEditor.LineNums.size(), 3u);
  TextEditor.SetLineNumsOn(false);
  TextEditor.SetActivePage(1);
  // Tab 1 is empty and would give one number; the three are those left from tab 0.
  EXPECT_EQ(TextEditor.LineNums.size(), 3u);  // not refreshed while off
}

TEST(EditorRulerTest, TheRulerMarksEveryTenthColumnOverTheColumnDigits) {
  const std::string Scale = editor::RulerScale(), Digits = editor::RulerDigits();
  ASSERT_EQ(Scale.size(), 100u);
  ASSERT_EQ(Digits.size(), 100u);
  for (size_t C = 0; C < 100; ++C) {
    // C counts from 0, so column 10 is C = 9 and gets '1' + 0 = '1', and column 90 is C = 89 and
    // gets '9'. Column 100 needs its own case, since '1' + 9 is no longer a digit; it is marked H.
    const char Mark = C % 10 != 9 ? ' ' : C == 99 ? 'H' : char('1' + C / 10);
    EXPECT_EQ(Scale[C], Mark) << C;
    // The digits repeat every ten columns: C = 0 gives '1' and C = 9 gives '0', which stands right
    // under the mark for column 10.
    EXPECT_EQ(Digits[C], "1234567890"[C % 10]) << C;
  }
  // Asked for zero lines, the function gives an empty list; the single 1 of an empty tab therefore
  // comes from the line count passed in.
  EXPECT_EQ(editor::LineNumbers(0), std::vector<std::string>{});
  EXPECT_EQ(editor::LineNumbers(12).back(), "12");
}

}  // namespace
}  // namespace orvix::test
