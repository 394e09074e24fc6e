// Where files are looked for and written.
#include <filesystem>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

namespace fs = std::filesystem;

class FilePathsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (const char* D : {"Bin", "Files/A", "Files/B", "Output"}) fs::create_directories(Temp.File(D));
    // The closing slash matters, because the expected names are made by joining file names
    // straight onto EXEPATH.
    paths::EXEPATH = Temp.File("Bin") + "/";
  }
  void Touch(const std::string& Rel) { WriteFileAtomic(Temp.File(Rel), "x"); }
};

TEST_F(FilePathsTest, SearchFoldersAreTriedInOrderFromTheProgramsFolder) {
  Touch("Files/A/X.EC7");
  Touch("Files/B/X.EC7");
  Touch("Files/B/Y.EC7");
  Touch("Bin/Z.EC7");
  // Backslashes become slashes and a relative folder is put behind EXEPATH, with its ".." left in
  // the result. X.EC7 lies in both folders, so the first one listed must win.
  paths::SearchPaths = {"..\\Files\\A", "../Files/B"};
  std::string FN = "X.EC7";
  EXPECT_TRUE(paths::CheckSearchPath(FN));
  EXPECT_EQ(FN, paths::EXEPATH + "../Files/A/X.EC7");
  FN = "Y.EC7";
  EXPECT_TRUE(paths::CheckSearchPath(FN));
  EXPECT_EQ(FN, paths::EXEPATH + "../Files/B/Y.EC7");
  FN = "Z.EC7";  // found nowhere else: the program's own folder
  EXPECT_TRUE(paths::CheckSearchPath(FN));
  EXPECT_EQ(FN, paths::EXEPATH + "Z.EC7");
  FN = "NONE.EC7";
  EXPECT_FALSE(paths::CheckSearchPath(FN));
  // A failed search leaves the name as it was given.
  EXPECT_EQ(FN, "NONE.EC7");
}

TEST_F(FilePathsTest, ANameWithAFolderIsLeftWhereItIs) {
  Touch("Files/B/X.EC7");
  paths::SearchPaths = {Temp.File("Files/A")};
  // Files/B is not a search folder: a name with a folder is checked just there, with only its
  // separators changed.
  std::string FN = Temp.File("Files\\B\\X.EC7");
  EXPECT_TRUE(paths::CheckSearchPath(FN));
  EXPECT_EQ(FN, Temp.File("Files/B/X.EC7"));
  FN = Temp.File("Files/A/X.EC7");
  EXPECT_FALSE(paths::CheckSearchPath(FN));
}

TEST_F(FilePathsTest, NamesMatchWithoutRegardToLetterCase) {
  Touch("Files/A/SysTape.Bin");
  paths::SearchPaths = {Temp.File("Files/A")};
  // The name is rewritten to the spelling on disk, since a file system that minds case could not
  // open it otherwise.
  std::string FN = "SYSTAPE.BIN";
  EXPECT_TRUE(paths::CheckSearchPath(FN));
  EXPECT_EQ(FN, Temp.File("Files/A/SysTape.Bin"));
  FN = Temp.File("Files/A/systape.bin");
  EXPECT_TRUE(paths::CheckSearchPath(FN));
  EXPECT_EQ(FN, Temp.File("Files/A/SysTape.Bin"));
}

TEST_F(FilePathsTest, OutputNamesGoIntoTheOutputFolder) {
  paths::OutputPath = "..\\Made\\Here";
  EXPECT_EQ(paths::CheckOutputPath("A.LST"), paths::EXEPATH + "../Made/Here/A.LST");
  // Resolving a name makes no folder; asking where to write it does.
  EXPECT_FALSE(fs::exists(Temp.File("Made")));
  EXPECT_EQ(paths::OutputFilePath("A.LST"), paths::EXEPATH + "../Made/Here/A.LST");
  EXPECT_TRUE(fs::is_directory(Temp.File("Made/Here")));
  // A name with its own folder bypasses OutputPath, and that folder is not created even when it is
  // missing.
  EXPECT_EQ(paths::OutputFilePath(Temp.File("Gone/B.LST")), Temp.File("Gone/B.LST"));
  EXPECT_FALSE(fs::exists(Temp.File("Gone")));
  EXPECT_EQ(paths::CheckOutputPath(Temp.File("Files\\B.LST")), Temp.File("Files/B.LST"));
  paths::OutputPath.clear();
  EXPECT_EQ(paths::CheckOutputPath("A.LST"), paths::EXEPATH + "A.LST");
}

TEST_F(FilePathsTest, FolderNameHelpers) {
  // The result is relative to EXEPATH and ends in a slash.
  EXPECT_EQ(paths::MakeRelPath(Temp.File("Files/A")), "../Files/A/");
  EXPECT_EQ(paths::MakeRelPath(Temp.File("Bin")), "./");
  // Only a last folder called Bin, in any case, is replaced: /usr/bin stays in the next example. A
  // closing separator is kept, the new part takes the path's own kind of separator, and a path
  // without Bin comes back unchanged.
  EXPECT_EQ(paths::ReplaceBinFolder("/home/robin/orvix/Bin", "Files\\Cards"), "/home/robin/orvix/Files/Cards");
  EXPECT_EQ(paths::ReplaceBinFolder("/usr/bin/orvix/BIN/", "Output"), "/usr/bin/orvix/Output/");
  EXPECT_EQ(paths::ReplaceBinFolder("/opt/orvix", "Output"), "/opt/orvix");
  EXPECT_EQ(paths::ReplaceBinFolder("C:\\Orvix\\Bin\\", "Files"), "C:\\Orvix\\Files\\");
  EXPECT_EQ(paths::ChangeFileExt("demo.txt", ".EC7"), "demo.EC7");
  EXPECT_EQ(paths::ChangeFileExt("demo", ".EC7"), "demo.EC7");
  // The dot in the folder name must not be taken for the start of an extension.
  EXPECT_EQ(paths::ChangeFileExt("a.b/demo", ".EC7"), "a.b/demo.EC7");
  EXPECT_EQ(paths::FileNamePart("x\\y/z.EC7"), "z.EC7");
}

}  // namespace
}  // namespace orvix::test
