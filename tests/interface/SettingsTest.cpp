// The settings file: first start, reading what was written by hand or by
// another system, bad files, the start-up script and the file dialogs.
#include <filesystem>

#include "channels/MediaForms.h"
#include "machine/Machine.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "operator/Settings.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

namespace fs = std::filesystem;
using namespace orvix::config;

// A host with a screen of 1000 x 800 whose operator picks files.
class TSettingsHost : public TTestHost {
 public:
  // Each request is copied in before the answer changes it, so a test sees what was asked for, in
  // the order of the calls.
  std::vector<TFileDialogRequest> Asked;
  std::string Answer;  // empty: cancel
  // Zero leaves the filter the dialog was asked to open with.
  int ReturnedFilter = 0;
  // The fixed size makes the default layout checkable in plain numbers: a window 510 wide centred
  // on 1000 has its left edge at (1000 - 510) / 2 = 245.
  void GetScreenSize(int& W, int& H) override {
    W = 1000;
    H = 800;
  }
  // The filter is handed back even when the operator cancels, since it is set before the answer is
  // looked at. A cancel leaves FileName as it was asked.
  bool FileDialog(TFileDialogRequest& R) override {
    Asked.push_back(R);
    if (ReturnedFilter) R.FilterIndex = ReturnedFilter;
    if (Answer.empty()) return false;
    R.FileName = Answer;
    return true;
  }
};

class SettingsTest : public MachineTest {
 protected:
  // Runs before each test and leaves the Bin folder without a settings file, so Initialize() makes
  // a first start unless the test writes one. EXEPATH must end in a slash, because names are
  // appended to it directly.
  void SetUp() override {
    MachineTest::SetUp();
    SetHost(&Host);
    fs::create_directories(Temp.File("Bin"));
    paths::EXEPATH = Temp.File("Bin") + "/";
    paths::EXENAME = "Orvix";
  }
  // The path follows from EXEPATH and EXENAME as SetUp sets them; a change there has to be made
  // here too.
  std::string IniPath() const { return Temp.File("Bin/Orvix.INI"); }

  TSettingsHost Host;
};

TEST_F(SettingsTest, FirstStartWritesTheDefaults) {
  Initialize();
  ASSERT_TRUE(FileExists(IniPath()));
  // A second reader loads the file from disk, so the checks below cover what was written and not
  // what Initialize() holds in memory.
  TIniFile Ini(IniPath());
  Ini.Load();
  EXPECT_EQ(Ini.ReadString("Operation", "SearchPath1", ""), paths::NativeName("..\\Files"));
  EXPECT_EQ(Ini.ReadString("Operation", "SearchPath2", ""), paths::NativeName("..\\Files\\Scripts"));
  EXPECT_EQ(Ini.ReadString("Operation", "SearchPath3", ""), paths::NativeName("..\\Files\\Cards"));
  EXPECT_EQ(Ini.ReadString("Operation", "SearchPath4", ""), paths::NativeName("..\\Files\\Tapes"));
  // ValueExists is asked because ReadString with an empty default could not tell a missing key
  // from an empty one.
  EXPECT_FALSE(Ini.ValueExists("Operation", "SearchPath5"));
  EXPECT_EQ(Ini.ReadString("Operation", "OutputPath", ""), paths::NativeName("..\\Output"));
  EXPECT_EQ(Ini.ReadString("Operation", "StartupScript", ""), "OrvDemo.EC7");
  EXPECT_EQ(Ini.ReadString("Operation", "RunStartUpScript", ""), "1");
  EXPECT_EQ(Ini.ReadString("Operation", "ScratchTapeImage", ""), "P7B");
  EXPECT_EQ(Ini.ReadString("Operation", "PunchCardMarks", ""), "0");
  for (const char* Name : forms::FormNames)
    for (const char* Part : {".Top", ".Lft", ".Wid", ".Hgt"})
      EXPECT_TRUE(Ini.ValueExists("Forms", std::string(Name) + Part)) << Name << Part;
  for (int I = 0; I < 10; ++I) {
    // The default of -1 is no expected colour, so a missing key fails the check.
    EXPECT_EQ(Ini.ReadInteger("Trace Colours", "TI" + std::to_string(I) + ".BGd", -1), 0xFFFFFF);
    EXPECT_EQ(Ini.ReadInteger("Trace Colours", "TI" + std::to_string(I) + ".Txt", -1), 0);
  }
  // The default layout on a 1000 x 800 screen; only the control panel and the console show.
  EXPECT_EQ(forms::GetFormBounds(forms::FICONSOLE), (forms::TFormBounds{245, 10, 510, 500}));
  // Bounds are left, top, width, height. The console ends at 10 + 500 = 510, so the control panel
  // at 530 starts 20 below it.
  EXPECT_EQ(forms::GetFormBounds(forms::FICONTROL), (forms::TFormBounds{245, 530, 510, 200}));
  // 460 + 525 = 985, which leaves 15 to the right edge; the tape view below comes to the same edge
  // with 305 + 680.
  EXPECT_EQ(forms::GetFormBounds(forms::FITAPEDRVS), (forms::TFormBounds{460, 10, 525, 150}));
  EXPECT_EQ(forms::GetFormBounds(forms::FITAPEVIEW), (forms::TFormBounds{305, 30, 680, 700}));
  // Centred both ways: (1000 - 510) / 2 = 245 and (800 - 530) / 2 = 135.
  EXPECT_EQ(forms::GetFormBounds(forms::FISCRIPT), (forms::TFormBounds{245, 135, 510, 530}));
  EXPECT_EQ(forms::GetFormBounds(forms::FISTOPS), (forms::TFormBounds{481, 343, 427, 96}));
  for (int I = 0; I < forms::FormCount; ++I) EXPECT_EQ(forms::FormVisible(forms::TFormID(I)), I <= 1) << I;
  EXPECT_EQ(paths::SearchPaths.size(), 4u);
  EXPECT_EQ(StartScript, "OrvDemo.EC7");
  EXPECT_TRUE(Host.Messages.empty());
}

// The defaults still take effect in memory; only the file is left unwritten.
TEST_F(SettingsTest, AReadOnlyStartWritesNothing) {
  Initialize("", true);
  EXPECT_FALSE(FileExists(IniPath()));
  EXPECT_EQ(paths::SearchPaths.size(), 4u);
  EXPECT_EQ(paths::OutputPath, paths::NativeName("..\\Output"));
}

// Two sessions read two settings files: each keeps its own start-up script
// and trace colours, each machine its own folders, and Power Off's write of
// one file leaves the other alone.
TEST_F(SettingsTest, EachSessionKeepsTheSettingsItRead) {
  // Everything one session owns. The machine is part of it because the folders are read into the
  // machine, while script and colours go into the settings.
  struct TOne {
    std::string File, Script;
    uint32_t Colour;
    TSettings Settings;
    TMachine Machine;
  };
  TOne One{Temp.File("Bin/One.INI"), "ONE.EC7", 0x0000FF, {}, {}};
  TOne Two{Temp.File("Bin/Two.INI"), "TWO.EC7", 0x00FF00, {}, {}};
  forms::TFormRegistry Forms;  // the windows of both
  for (TOne* O : {&One, &Two}) {
    // Every value is made from the session's own script name or colour, such as
    // SearchPath1=ONE.EC7.IN, so a value that strays into the other session is recognised. Colours
    // are written in decimal: 0x00FF00 becomes 65280.
    WriteFileAtomic(O->File, "[Operation]\r\nSearchPath1=" + O->Script + ".IN\r\nOutputPath=" + O->Script +
                                 ".OUT\r\nStartupScript=" + O->Script + "\r\nRunStartUpScript=1\r\n"
                                 "[Trace Colours]\r\nTI1.BGd=" + std::to_string(O->Colour) + "\r\n");
    Initialize(O->Settings, O->Machine, Forms, O->File);
  }
  // A separate loop, run after both files are read: checks inside the first loop would miss the
  // second read overwriting the first session.
  for (const TOne* O : {&One, &Two}) {
    EXPECT_EQ(O->Settings.IniFileName, O->File);
    EXPECT_EQ(O->Settings.StartScript, O->Script);
    EXPECT_EQ(O->Settings.TraceColours[1].CLBrush, O->Colour);
    EXPECT_EQ(O->Machine.Folders.Search, std::vector<std::string>{O->Script + ".IN"});
    EXPECT_EQ(O->Machine.Folders.Output, O->Script + ".OUT");
  }
  EXPECT_TRUE(StartScript.empty()) << "the tests' own settings were not read";
  One.Settings.StartScript = "CHANGED";
  SaveConfigData(One.Settings, One.Machine, Forms);
  TIniFile A(One.File), B(Two.File);
  A.Load();
  B.Load();
  // The extension is added on saving, so the name in memory needs none.
  EXPECT_EQ(A.ReadString("Operation", "StartupScript", ""), "CHANGED.EC7");
  EXPECT_EQ(B.ReadString("Operation", "StartupScript", ""), "TWO.EC7");
  EXPECT_EQ(Two.Settings.StartScript, "TWO.EC7");
}

TEST_F(SettingsTest, AFileFromAnotherSystemReadsAsDescribed) {
  // Section and key names differ in case from those the program writes and must still match. The
  // empty SearchPath3 ends the list, so SearchPath4 is not taken.
  WriteFileAtomic(IniPath(),
                  "[operation]\r\nsearchpath1=..\\Files\\Scripts\r\nSEARCHPATH2=C:\\Decks\r\nSearchPath3=\r\n"
                  "SearchPath4=..\\Never\r\nOutputPath=..\\Output\\\r\nStartupScript=Demo.EC7\r\n"
                  "RunStartupScript=0\r\n\r\n[FORMS]\r\ntrace.top=5\r\nTrace.Lft=6\r\nTRACE.WID=7\r\n"
                  "Trace.Hgt=8\r\n[trace colours]\r\nti2.bgd=255\r\n");
  Initialize();
  EXPECT_EQ(paths::SearchPaths, (std::vector<std::string>{"..\\Files\\Scripts", "C:\\Decks"}));
  // The trailing backslash of the file's value is dropped.
  EXPECT_EQ(paths::OutputPath, "..\\Output");
  EXPECT_EQ(StartScript, "Demo.EC7");
  EXPECT_FALSE(RunStartScript);
  EXPECT_EQ(forms::GetFormBounds(forms::FITRACE), (forms::TFormBounds{6, 5, 7, 8}));
  // Windows missing from a file that was read get zeros, not the first-start layout; the punch
  // window is the exception, tested below.
  EXPECT_EQ(forms::GetFormBounds(forms::FICONSOLE), (forms::TFormBounds{0, 0, 0, 0}));  // no keys
  EXPECT_EQ(trace::TraceColors[2].CLBrush, 255u);
  EXPECT_EQ(trace::TraceColors[3].CLBrush, 0xFFFFFFu);
  // The backslashes work as separators when a file is looked up.
  fs::create_directories(Temp.File("Files/Scripts"));
  WriteFileAtomic(Temp.File("Files/Scripts/Demo.EC7"), "");
  // The script exists by now, so the empty result comes from the switch alone.
  EXPECT_EQ(GetStartScript(), "");  // switched off
  RunStartScript = true;
  EXPECT_EQ(GetStartScript(), paths::EXEPATH + "../Files/Scripts/Demo.EC7");
  EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(SettingsTest, AFileFromBeforeThePunchWindowPlacesItAsOnAFirstStart) {
  // Every window the file knew, each at its own place.
  std::string Forms = "[Forms]\r\n";
  // Stops at FICOREPLOT, so the file has no Punch keys. All four numbers of a window are 100 plus
  // its index: the reader, index 2, gets 102.
  for (int I = 0; I <= forms::FICOREPLOT; ++I)
    for (const char* Part : {".Top=", ".Lft=", ".Wid=", ".Hgt="})
      Forms += std::string(forms::FormNames[I]) + Part + std::to_string(100 + I) + "\r\n";
  WriteFileAtomic(IniPath(), "[Operation]\r\nSearchPath1=..\\Files\r\n" + Forms);
  Initialize();
  EXPECT_EQ(forms::GetFormBounds(forms::FIREADER), (forms::TFormBounds{102, 102, 102, 102}));
  EXPECT_EQ(forms::GetFormBounds(forms::FICOREPLOT), (forms::TFormBounds{112, 112, 112, 112}));
  EXPECT_EQ(forms::GetFormName(forms::FIPUNCH), "Punch");
  // The first-start place on this screen, again 15 from the right edge: 435 + 550 = 985.
  EXPECT_EQ(forms::GetFormBounds(forms::FIPUNCH), (forms::TFormBounds{435, 195, 550, 350}));
  EXPECT_FALSE(forms::FormVisible(forms::FIPUNCH));
  EXPECT_TRUE(Host.Messages.empty());
  // Written back, the file knows it.
  SaveConfigData();
  TIniFile Ini(IniPath());
  Ini.Load();
  EXPECT_EQ(Ini.ReadInteger("Forms", "Punch.Top", 0), 195);
  EXPECT_EQ(Ini.ReadInteger("Forms", "Punch.Wid", 0), 550);
  EXPECT_EQ(Ini.ReadInteger("Forms", "Reader.Top", 0), 102);
}

TEST_F(SettingsTest, AGarbageFileStartsWithTheDefaultsAndSaysSo) {
  // The length is given because the text holds zero bytes, at which a plain literal would end. The
  // literal is split after \x7f because the E that follows would be read as another hex digit.
  const std::string Garbage("\x7f" "ELF\x01\x01\x00\x00garbage\n\xff\xfe[[[\n==\n", 24);
  WriteFileAtomic(IniPath(), Garbage);
  Initialize();
  EXPECT_EQ(paths::SearchPaths.size(), 4u);
  EXPECT_EQ(StartScript, "OrvDemo.EC7");
  EXPECT_EQ(forms::GetFormBounds(forms::FICONSOLE), (forms::TFormBounds{245, 10, 510, 500}));
  // One message covers the whole file, however many lines are bad.
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_NE(Host.Messages[0].find("could not be read in full"), std::string::npos);
  EXPECT_NE(Host.Messages[0].find("line 1 not understood"), std::string::npos);
  EXPECT_NE(Host.Messages[0].find("search paths, output path and start-up script"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(IniPath()), Garbage);  // the operator's file is left alone
}

TEST_F(SettingsTest, UnreadableNumbersTakeTheirDefaults) {
  // Only the bad value is lost: Console.Lft on the next line still reads as 4, and Top falls back
  // to 0 like the keys that are absent. Lines ending in a bare line feed are accepted.
  WriteFileAtomic(IniPath(), "[Operation]\nSearchPath1=A\n[Forms]\nConsole.Top=abc\nConsole.Lft=4\n");
  Initialize();
  EXPECT_EQ(forms::GetFormBounds(forms::FICONSOLE), (forms::TFormBounds{4, 0, 0, 0}));
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_NE(Host.Messages[0].find("[Forms] Console.Top=abc is not a number"), std::string::npos);
}

TEST_F(SettingsTest, SavingWritesWhatIsInMemory) {
  Initialize();
  // Two paths replace the four of the first start, so saving must also remove the old SearchPath3
  // from the file.
  paths::SearchPaths = {"..\\A", "B/C"};
  // Saving trims the blanks and replaces the extension, giving demo.EC7.
  StartScript = "  demo.txt ";
  forms::SetFormBounds(forms::FICOREVIEW, {1, 2, 3, 4});
  trace::TraceColors[9].CLFont = 0x123456;
  SaveConfigData();
  TIniFile Ini(IniPath());
  Ini.Load();
  EXPECT_EQ(Ini.ReadString("Operation", "SearchPath1", ""), paths::NativeName("..\\A"));
  EXPECT_EQ(Ini.ReadString("Operation", "SearchPath2", ""), paths::NativeName("B/C"));
  EXPECT_FALSE(Ini.ValueExists("Operation", "SearchPath3"));
  EXPECT_EQ(Ini.ReadString("Operation", "StartupScript", ""), "demo.EC7");
  EXPECT_EQ(Ini.ReadString("Forms", "CoreView.Lft", ""), "1");
  EXPECT_EQ(Ini.ReadString("Forms", "CoreView.Top", ""), "2");
  EXPECT_EQ(Ini.ReadInteger("Trace Colours", "TI9.Txt", 0), 0x123456);
}

TEST_F(SettingsTest, TheFormsOfNewMediaAreReadAndWritten) {
  TIniFile Ini(IniPath());
  Ini.WriteString("Operation", "ScratchTapeImage", "framed");
  Ini.WriteBool("Operation", "PunchCardMarks", true);
  Ini.UpdateFile();
  Initialize();
  EXPECT_EQ(chan::MediaForms.ScratchTapes, chan::TTapeImage::Framed);
  EXPECT_TRUE(chan::MediaForms.MarkedDecks);
  SaveConfigData();
  // Clears the values in memory; the checks below read only the file.
  chan::MediaForms = {};
  TIniFile Saved(IniPath());
  Saved.Load();
  EXPECT_EQ(Saved.ReadString("Operation", "ScratchTapeImage", ""), "framed");
  EXPECT_EQ(Saved.ReadString("Operation", "PunchCardMarks", ""), "1");
}

TEST_F(SettingsTest, AMissingStartUpScriptIsReported) {
  Initialize();
  EXPECT_EQ(GetStartScript(), "");
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.Messages[0], "Startup script not found:-\rOrvDemo.EC7");
  // A blank name counts as no script: the result is empty and no second message appears.
  StartScript = "  ";
  EXPECT_EQ(GetStartScript(), "");
  EXPECT_EQ(Host.Messages.size(), 1u);
}

TEST_F(SettingsTest, TheOpenDialogRemembersItsFilterAndShortensNamesInTheProgramsFolder) {
  Initialize();
  Host.Answer = paths::EXEPATH + "DECK.CBN";
  // The host hands back 4 where it was asked with 2; the next dialog must then open with 4.
  Host.ReturnedFilter = 4;
  std::string FN = "start.CBN";
  EXPECT_TRUE(OpenFileDialog(FGCRD, FN, false));
  // The folder is cut off because it equals EXEPATH; the file picked elsewhere further down keeps
  // its full path.
  EXPECT_EQ(FN, "DECK.CBN");
  EXPECT_EQ(Host.Asked[0].Title, "Open file");
  EXPECT_EQ(Host.Asked[0].FilterIndex, 2);
  EXPECT_EQ(Host.Asked[0].FileName, "start.CBN");
  EXPECT_EQ(Host.Asked[0].Folder, Temp.File("Files/"));  // the Bin folder's Files beside it
  EXPECT_EQ(Host.LastDialog.FilterIndex, 4);
  Host.Answer = "/elsewhere/OUT.BIN";
  Host.ReturnedFilter = 0;
  EXPECT_TRUE(OpenFileDialog(FGSAM, FN, true));
  EXPECT_EQ(FN, "/elsewhere/OUT.BIN");
  EXPECT_EQ(Host.Asked[1].Title, "Save file as");
  EXPECT_TRUE(Host.Asked[1].Save);
  EXPECT_EQ(Host.Asked[1].FilterIndex, 4);
  Host.Answer.clear();
  // A cancel returns false and leaves the caller's name untouched.
  EXPECT_FALSE(OpenFileDialog(FGTAP, FN, false));
  EXPECT_EQ(FN, "/elsewhere/OUT.BIN");
  // The dialog opens in the folder of the file picked last, even though that was for saving.
  EXPECT_EQ(Host.Asked[2].Folder, "/elsewhere/");
}

TEST_F(SettingsTest, FolderChoice) {
  Host.Answer = "/data/decks/";
  // Blanks around the given folder are trimmed before the host is asked, and the slash at the end
  // of the answer is removed.
  EXPECT_EQ(GetFolder("  /data  "), "/data/decks");
  EXPECT_EQ(Host.Asked[0].Folder, "/data");
  EXPECT_TRUE(Host.Asked[0].ChooseFolder);
  Host.Answer.clear();
  // A cancel gives an empty string, not the folder passed in, so a caller has to check before
  // replacing its own.
  EXPECT_EQ(GetFolder("/data"), "");
}

}  // namespace
}  // namespace orvix::test
