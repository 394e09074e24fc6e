// Where the shared file dialogs start and what they offer: each kind of file
// in its own folder of the settings (scripts, decks, tapes) or the output
// folder for what the machine wrote, with its filter entry selected and each
// entry showing its patterns once.
#include <filesystem>

#include "base/FilePaths.h"
#include "operator/Settings.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

namespace fs = std::filesystem;
using namespace orvix::config;

std::vector<std::string> Entries(const std::string& Filters) {
  std::vector<std::string> E;
  for (size_t From = 0;;) {
    const size_t To = Filters.find(";;", From);
    E.push_back(Filters.substr(From, To == std::string::npos ? std::string::npos : To - From));
    if (To == std::string::npos) return E;
    From = To + 2;
  }
}

class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHost(&Host);
    for (const char* F : {"Bin", "Files/Scripts", "Files/Cards", "Files/Tapes", "Output"})
      fs::create_directories(Temp.File(F));
    paths::EXEPATH = Temp.File("Bin") + "/";
    // The first start's folders, relative to the program's folder.
    paths::SearchPaths = {"../Files", "../Files/Scripts", "../Files/Cards", "../Files/Tapes"};
    paths::OutputPath = "../Output";
    Host.LastDialog.Folder = Temp.File("Files/");
    Host.LastDialog.FilterIndex = 0;
  }
  void TearDown() override {
    SetHost(nullptr);
    ResetSettings();
  }

  // The dialog the group asks for (cancelled), its folder and the filter entry it selects.
  TFileDialogRequest Ask(TFileGroup FG, bool Save) {
    std::string FN;
    OpenFileDialog(FG, FN, Save);
    return Host.Dialogs.back();
  }
  static std::string Selected(const TFileDialogRequest& R) {
    const std::vector<std::string> E = Entries(R.Filters);
    return R.FilterIndex >= 1 && size_t(R.FilterIndex) <= E.size() ? E[size_t(R.FilterIndex - 1)] : "";
  }

  TTempDir Temp;
  TTestHost Host;
};

TEST_F(FileDialogsTest, EachKindOfFileStartsInItsFolderWithItsFilter) {
  const struct {
    TFileGroup Group;
    bool Save;
    std::string Folder;  // under the test folder
    std::string Filter;  // the entry selected
    std::string Ext;
  } Cases[] = {
      {FGSCR, false, "Files/Scripts/", "Orvix Script Language files (*.EC7)", ".EC7"},
      {FGSCR, true, "Files/Scripts/", "Orvix Script Language files (*.EC7)", ".EC7"},
      {FGDECK, false, "Files/Cards/", "Card decks (*.CBN *.CRD *.JOB)", ".CBN"},
      {FGCRD, false, "Files/Cards/", "ASCII text card files (*.CRD *.JOB)", ".CRD"},
      {FGTAP, false, "Files/Tapes/", "Binary and BCD tape files (*.BIN *.BCD *.TAP)", ".BIN"},
      {FGCBN, true, "Output/", "Column Binary card files (*.CBN)", ".CBN"},
      {FGPRN, true, "Output/", "Printer pages (*.PRN *.TXT)", ".PRN"},
      {FGTRC, false, "Output/", "Orvix Trace files (*.TRC)", ".TRC"},
      {FGANY, false, "Files/", "", ".BIN"},  // the first entry, Any file, where the last dialog ended
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Folder + " " + C.Filter);
    const TFileDialogRequest R = Ask(C.Group, C.Save);
    EXPECT_EQ(R.Folder, Temp.File(C.Folder));
    EXPECT_EQ(Selected(R), C.Filter);
    EXPECT_EQ(R.DefaultExt, C.Ext);
    EXPECT_EQ(R.Save, C.Save);
  }
}

TEST_F(FileDialogsTest, EveryFilterEntryShowsItsPatternsOnce) {
  const std::vector<std::string> E = Entries(Ask(FGANY, false).Filters);
  ASSERT_EQ(E.size(), size_t(FileGroupCount - 1));
  EXPECT_EQ(E[0], "Any file (*.*)");
  for (const std::string& Entry : E) {
    SCOPED_TRACE(Entry);
    const size_t Open = Entry.find('(');
    ASSERT_NE(Open, std::string::npos);
    EXPECT_EQ(Entry.find('(', Open + 1), std::string::npos);
    EXPECT_EQ(Entry.back(), ')');
  }
}

TEST_F(FileDialogsTest, WithoutItsFolderADialogStartsWhereTheLastOneEnded) {
  fs::remove(Temp.File("Files/Tapes"));
  fs::remove(Temp.File("Output"));
  EXPECT_EQ(Ask(FGTAP, false).Folder, Temp.File("Files/"));
  EXPECT_EQ(Ask(FGCBN, true).Folder, Temp.File("Files/"));
  paths::SearchPaths.clear();
  EXPECT_EQ(Ask(FGSCR, false).Folder, Temp.File("Files/"));

  // A choice elsewhere moves the start of the dialogs without a folder of
  // their own only; a search folder whose name ends in Tapes serves tapes.
  Host.DialogChoices = {"/elsewhere/X.CRD"};
  std::string FN;
  ASSERT_TRUE(OpenFileDialog(FGCRD, FN, false));
  fs::create_directories(Temp.File("More/OldTapes"));
  paths::SearchPaths = {Temp.File("More"), Temp.File("More/OldTapes")};
  EXPECT_EQ(Ask(FGANY, false).Folder, "/elsewhere/");
  EXPECT_EQ(Ask(FGTAP, false).Folder, Temp.File("More/OldTapes/"));
}

}  // namespace
}  // namespace orvix::test
