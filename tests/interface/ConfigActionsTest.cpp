// The configuration window's actions: the search path list and its buttons'
// enable rule, the output folder and start-up script Browse buttons.
#include <filesystem>
#include <fstream>

#include "views/ConfigActions.h"
#include "base/FilePaths.h"
#include "operator/Settings.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::config;
namespace fs = std::filesystem;

using TPaths = std::vector<std::string>;

class ConfigActionsTest : public MachineTest {
 protected:
  // The list is assigned after the base set-up, so it replaces whatever that leaves. The expected
  // lists and selections below count from A at 0, B at 1 and C at 2.
  void SetUp() override {
    MachineTest::SetUp();
    paths::SearchPaths = {"A", "B", "C"};
  }
  // The enabled buttons as a string of tags, e.g. "1245".
  static std::string Enabled() {
    // The states are worked out afresh from the current list and selection, so a test may change
    // paths::SearchPaths directly and see the effect without another click.
    const TPathButtonStates S = SetPathModButtons(Views.Config, Machine.Folders);
    std::string E;
    // Walks the tags as numbers: they must stay contiguous from PTADD to PTMOVEDOWN and below 10,
    // since a tag is printed as one digit.
    for (int T = PTADD; T <= PTMOVEDOWN; ++T)
      if (S.Enabled[T]) E += char('0' + T);
    return E;
  }
  // Creates the folder under the test's temporary folder and returns it without a closing slash.
  // The slash expected in the stored entries is therefore added by the action itself.
  std::string Folder(const std::string& Name) {
    const std::string F = Temp.File(Name);
    fs::create_directories(F);
    return F;
  }
};

TEST_F(ConfigActionsTest, TheButtonsFollowTheSelection) {
  // Tag 4, move up, is missing at the first entry and tag 5, move down, at the last. With no
  // selection (-1) neither end is met, so all five stay enabled.
  struct Case {
    int32_t Sel;
    const char* Enabled;
  } Cases[] = {{0, "1235"}, {1, "12345"}, {2, "1234"}, {-1, "12345"}};
  for (const auto& C : Cases) {
    LBSearchPathsClick(Views.Config, Machine.Folders, C.Sel);
    EXPECT_EQ(Enabled(), C.Enabled) << "selection " << C.Sel;
  }
  // The selection is still -1 here, which enabled all five buttons a moment ago, so it is the
  // empty list that leaves Add alone.
  paths::SearchPaths.clear();
  EXPECT_EQ(Enabled(), "1");
}

TEST_F(ConfigActionsTest, MovingTakesTheSelectionAlong) {
  LBSearchPathsClick(Views.Config, Machine.Folders, 0);
  PBPathClick(Views.Config, Machine.Folders, PTMOVEDOWN);
  EXPECT_EQ(paths::SearchPaths, (TPaths{"B", "A", "C"}));
  EXPECT_EQ(PathSel, 1);
  PBPathClick(Views.Config, Machine.Folders, PTMOVEDOWN);
  EXPECT_EQ(paths::SearchPaths, (TPaths{"B", "C", "A"}));
  EXPECT_EQ(PathSel, 2);
  PBPathClick(Views.Config, Machine.Folders, PTMOVEDOWN);  // the last stays last
  EXPECT_EQ(paths::SearchPaths, (TPaths{"B", "C", "A"}));
  EXPECT_EQ(PathSel, 2);
  // From index 2 two moves reach 0; the third finds the entry at the top and changes neither list
  // nor selection.
  PBPathClick(Views.Config, Machine.Folders, PTMOVEUP);
  PBPathClick(Views.Config, Machine.Folders, PTMOVEUP);
  PBPathClick(Views.Config, Machine.Folders, PTMOVEUP);
  EXPECT_EQ(paths::SearchPaths, (TPaths{"A", "B", "C"}));
  EXPECT_EQ(PathSel, 0);
}

TEST_F(ConfigActionsTest, RemovingKeepsTheSelectionWithinTheList) {
  LBSearchPathsClick(Views.Config, Machine.Folders, 2);
  // Removing C leaves two entries, so selection 2 is pulled back to 1. Removing A at 0 below keeps
  // 0, which then means B.
  PBPathClick(Views.Config, Machine.Folders, PTREMOVE);
  EXPECT_EQ(paths::SearchPaths, (TPaths{"A", "B"}));
  EXPECT_EQ(PathSel, 1) << "clamped to the last entry";
  LBSearchPathsClick(Views.Config, Machine.Folders, 0);
  PBPathClick(Views.Config, Machine.Folders, PTREMOVE);
  EXPECT_EQ(paths::SearchPaths, TPaths{"B"});
  EXPECT_EQ(PathSel, 0);
  EXPECT_EQ(Enabled(), "123");
  // With the last entry gone there is no index left to clamp to, and the selection becomes -1.
  PBPathClick(Views.Config, Machine.Folders, PTREMOVE);
  EXPECT_TRUE(paths::SearchPaths.empty());
  EXPECT_EQ(PathSel, -1);
  EXPECT_EQ(Enabled(), "1");
}

TEST_F(ConfigActionsTest, WithoutASelectionOnlyAddActs) {
  LBSearchPathsClick(Views.Config, Machine.Folders, -1);
  // The enable rule leaves these buttons on at -1, so the click itself has to check the selection,
  // and PTCHANGE must do so before it opens a dialog.
  for (TPathTag T : {PTCHANGE, PTREMOVE, PTMOVEUP, PTMOVEDOWN}) PBPathClick(Views.Config, Machine.Folders, T);
  EXPECT_EQ(paths::SearchPaths, (TPaths{"A", "B", "C"}));
  EXPECT_TRUE(TestHost.Dialogs.empty());
}

TEST_F(ConfigActionsTest, AddAppendsTheChosenFolderRelativeToTheProgram) {
  const std::string Decks = Folder("Files/Decks");
  // One answer is prepared; once it is used up, further dialogs count as cancelled.
  TestHost.DialogChoices = {Decks};
  LBSearchPathsClick(Views.Config, Machine.Folders, 1);
  PBPathClick(Views.Config, Machine.Folders, PTADD);
  ASSERT_EQ(TestHost.Dialogs.size(), 1u);
  EXPECT_TRUE(TestHost.Dialogs[0].ChooseFolder);
  EXPECT_EQ(TestHost.Dialogs[0].Folder, paths::ResolveFolder("A")) << "starts at the first folder";
  ASSERT_EQ(paths::SearchPaths.size(), 4u);
  EXPECT_EQ(paths::SearchPaths[3], paths::NativeName("../Files/Decks/"));
  EXPECT_EQ(PathSel, 1) << "the selection stays";

  PBPathClick(Views.Config, Machine.Folders, PTADD);  // cancelled
  EXPECT_EQ(paths::SearchPaths.size(), 4u);
  paths::SearchPaths.clear();
  PBPathClick(Views.Config, Machine.Folders, PTADD);
  EXPECT_EQ(TestHost.Dialogs.back().Folder, "") << "no particular folder";
}

TEST_F(ConfigActionsTest, ChangeReplacesTheSelectedEntry) {
  TestHost.DialogChoices = {Folder("Other")};
  LBSearchPathsClick(Views.Config, Machine.Folders, 1);
  PBPathClick(Views.Config, Machine.Folders, PTCHANGE);
  // Change starts at the entry being replaced, B, where Add started at the first one.
  EXPECT_EQ(TestHost.Dialogs[0].Folder, paths::ResolveFolder("B"));
  EXPECT_EQ(paths::SearchPaths, (TPaths{"A", paths::NativeName("../Other/"), "C"}));
  PBPathClick(Views.Config, Machine.Folders, PTCHANGE);  // cancelled
  EXPECT_EQ(paths::SearchPaths[1], paths::NativeName("../Other/"));
}

TEST_F(ConfigActionsTest, BrowseSetsTheOutputFolder) {
  const std::string Out = Folder("Out");
  // The closing slash is dropped before the folder is stored, as file names are joined to
  // OutputPath with a slash of their own.
  TestHost.DialogChoices = {Out + "/"};
  PBOutputBrowseClick();
  EXPECT_EQ(paths::OutputPath, Out);
  PBOutputBrowseClick();  // cancelled: unchanged
  EXPECT_EQ(paths::OutputPath, Out);
}

TEST_F(ConfigActionsTest, BrowseForTheStartupScriptOffersScriptsFromFilesScripts) {
  StartScript = "OrvDemo.EC7";
  TestHost.DialogChoices = {Temp.File("Files/Scripts/Mine.EC7")};
  PBScriptBrowseClick();
  ASSERT_EQ(TestHost.Dialogs.size(), 1u);
  EXPECT_EQ(TestHost.Dialogs[0].Folder, paths::NativeName(Temp.Path() + "/Files/Scripts/"));
  EXPECT_EQ(TestHost.Dialogs[0].FileName, "OrvDemo.EC7");
  EXPECT_EQ(TestHost.Dialogs[0].FilterIndex, FGSCR);
  // Unlike a search path, the chosen script is stored with its full path and not relative to the
  // program.
  EXPECT_EQ(StartScript, Temp.File("Files/Scripts/Mine.EC7"));
}

TEST_F(ConfigActionsTest, RunScriptTellsOfAMissingScriptAndRunsNothing) {
  StartScript = "Missing.EC7";
  RunStartScript = true;
  PBRunScriptClick(editor::TextEditor);
  ASSERT_EQ(TestHost.Messages.size(), 1u);
  EXPECT_EQ(TestHost.Messages[0], "Startup script not found:-\rMissing.EC7");
  // The script is still missing, so an unchanged message count shows that the switch is tested
  // before the file is looked for.
  RunStartScript = false;
  PBRunScriptClick(editor::TextEditor);
  EXPECT_EQ(TestHost.Messages.size(), 1u) << "disabled: nothing to run";
}

}  // namespace
}  // namespace orvix::test
