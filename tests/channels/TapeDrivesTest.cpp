// The tape drives window and its unit panels: which drives have a panel and
// where, Add Drive, the lamps with their hold counters, the panels' actions,
// and a panel keeping its drive's notifications across channel resets.
#include "UnitViewSupport.h"
#include "views/TapeDrives.h"
#include "views/TapeViewState.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;
using namespace tapedrvs;

constexpr uint16_t A1 = 01201, A2 = 01202, B1 = 02201, B2 = 02202;

// Hooks that rebuild the panels as the tape drives window does.
class TDrivesHooks : public TTestHooks {
 public:
  int Redisplays = 0;
  int PanelChanges = 0;
  void DisplayDrives() override {
    ++Redisplays;
    tapedrvs::DisplayDrives(Views.TapeDrives, Views.TapeView, Views.Forms, Machine);
  }
  void TapeUnitChanged(const TTapeUnitPanel&) override { ++PanelChanges; }
};

class TapeDrivesTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetHooks(&Hooks);
  }
  // The panel of drive DA, or null.
  static TTapeUnitPanel* Panel(uint16_t DA) {
    for (const auto& P : DriveForms)
      if (P->Addr == DA) return P.get();
    return nullptr;
  }
  static std::vector<uint16_t> Shown() {
    std::vector<uint16_t> A;
    for (const auto& P : DriveForms) A.push_back(P->Addr);
    return A;
  }
  // Mounts a binary image on DA.
  void Mount(uint16_t DA, const Bytes& B, const std::string& Name = "T.BIN") {
    WriteBytes(Temp.File(Name), B);
    Control(DA, FCOPEN, 0, Temp.File(Name));
  }
  TDrivesHooks Hooks;
};

TEST_F(TapeDrivesTest, AddDriveTakesTheFirstFreeDriveOnChannelB) {
  SetUsedOnly(Views.TapeDrives, false);
  DefineDrive(Machine, B1);
  DefineDrive(Machine, B2);
  AddDrive(Machine);
  EXPECT_TRUE(DeviceExists(02203));
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{B1, B2, 02203}));
  for (int N = 0; N < 7; ++N) AddDrive(Machine);
  EXPECT_TRUE(DeviceExists(02212));  // B0 last
  EXPECT_EQ(Unit(02212).DevAdrString(), "02212 (B0)");
  const size_t Drives = DevicesList.size();
  const int Before = Hooks.Redisplays;
  AddDrive(Machine);  // all ten are there: only a redisplay
  EXPECT_EQ(DevicesList.size(), Drives);
  EXPECT_EQ(Hooks.Redisplays, Before + 1);
}

TEST_F(TapeDrivesTest, DefineDriveKeepsADriveThatIsThere) {
  DefineDrive(Machine, A1);
  TDevice* First = &Unit(A1);
  DefineDrive(Machine, A1);
  EXPECT_EQ(&Unit(A1), First);
  EXPECT_EQ(DevicesList.size(), 4u);  // reader, printer, punch, A1
}

TEST_F(TapeDrivesTest, WithUsedADriveAppearsAfterItsFirstUse) {
  DefineDrive(Machine, A1);
  DefineDrive(Machine, A2);
  Mount(A1, BinRecord({1, 2}));
  tapedrvs::DisplayDrives(Views.TapeDrives, Views.TapeView, Views.Forms, Machine);
  EXPECT_TRUE(DriveForms.empty());
  Chan(1).SelectDevice(GetDeviceRef(A1 + 16, true), false);
  Tape(A1).ReadWord();
  EXPECT_EQ(Shown(), std::vector<uint16_t>{A1});
  SetUsedOnly(Views.TapeDrives, false);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{A1, A2}));
}

TEST_F(TapeDrivesTest, PanelsStandInTwoColumnsByChannel) {
  SetupChnDev(8);
  SetUsedOnly(Views.TapeDrives, false);
  // Channels A and C on the left, the others on the right.
  const uint16_t Drives[] = {01201, 02201, 03201, 04201, 01202, 05201};
  for (uint16_t DA : Drives) DefineDrive(Machine, DA);
  tapedrvs::DisplayDrives(Views.TapeDrives, Views.TapeView, Views.Forms, Machine);
  const struct {
    uint16_t DA;
    int Column, Row;
  } Expected[] = {{01201, 0, 0}, {02201, 1, 0}, {03201, 0, 1}, {04201, 1, 1}, {01202, 0, 2}, {05201, 1, 2}};
  for (const auto& E : Expected) {
    SCOPED_TRACE(E.DA);
    ASSERT_NE(Panel(E.DA), nullptr);
    EXPECT_EQ(Panel(E.DA)->Column, E.Column);
    EXPECT_EQ(Panel(E.DA)->Row, E.Row);
  }
  const TWindowSize S = WindowSize(Views.TapeDrives, 30);
  EXPECT_EQ(S.Width, 2 * PanelWidth);
  EXPECT_EQ(S.Height, 30 + 3 * PanelHeight);
  SetUsedOnly(Views.TapeDrives, true);
  EXPECT_EQ(WindowSize(Views.TapeDrives, 30).Width, EmptyWidth);
  EXPECT_EQ(WindowSize(Views.TapeDrives, 30).Height, 30);
}

TEST_F(TapeDrivesTest, APanelShowsItsDrive) {
  DefineDrive(Machine, A1);
  Mount(A1, BinRecord(std::vector<TWord>(400, 7)), "DATA.BIN");  // 2400 frames
  SetUsedOnly(Views.TapeDrives, false);
  TTapeUnitPanel& P = *Panel(A1);
  EXPECT_EQ(P.CUU, "A1=01201");
  EXPECT_EQ(P.FileName, "DATA.BIN");
  EXPECT_EQ(P.Size, 2400);
  EXPECT_EQ(P.BarSelEnd, 2);
  EXPECT_TRUE(P.BinLit);
  EXPECT_EQ(Tape(A1).BIRD_Ctr, LampHoldCount);
  Tape(A1).SetDataPosition(2100);
  EXPECT_EQ(P.Posn, 2101);
  EXPECT_EQ(P.BarPosition(), 2);
  P.Posn = 40 * 1024 * 1024;
  EXPECT_EQ(P.BarPosition(), BarMax);
}

// A tape read past its file mark and its end keeps its size, in its panel
// and in the panels Add Drive builds anew.
TEST_F(TapeDrivesTest, ReadingPastTheEndLeavesThePanelsSizeAsItWas) {
  DefineDrive(Machine, A1);
  Bytes Image = BinRecord({1, 2});
  Image.push_back(codes::FileMark);
  Mount(A1, Image, "PAST.BIN");
  SetUsedOnly(Views.TapeDrives, false);
  Chan(1).SelectDevice(GetDeviceRef(A1, true), false);
  for (int I = 0; I < 6; ++I) Tape(A1).ReadWord();
  EXPECT_EQ(Panel(A1)->Size, int32_t(Image.size()));
  AddDrive(Machine);
  EXPECT_EQ(Panel(A1)->Size, int32_t(Image.size())) << "the rebuilt panel";
  EXPECT_EQ(Tape(A1).DataSize(), int32_t(Image.size()));
}

TEST_F(TapeDrivesTest, ALampStaysLitFiftyRefreshesAfterItsCondition) {
  DefineDrive(Machine, A1);
  Mount(A1, BinRecord({1, 2}));
  SetUsedOnly(Views.TapeDrives, false);
  TTapeUnitPanel& P = *Panel(A1);
  TDevTAP& T = Tape(A1);
  Chan(1).SelectDevice(&T, false);
  EXPECT_TRUE(P.RDLit);
  EXPECT_FALSE(P.WRLit);
  T.DeviceStop();  // the read has ended: one refresh
  for (int R = 2; R <= 50; ++R) T.UpdateStatus();
  EXPECT_TRUE(P.RDLit);
  EXPECT_EQ(T.BIRD_Ctr, 0);
  T.UpdateStatus();  // the 51st refresh puts it out
  EXPECT_FALSE(P.RDLit);
  EXPECT_EQ(T.BIRD_Ctr, LampHoldCount);
  const struct {
    bool Cond, Lit;
    int32_t Ctr;
    bool Result;
    int32_t CtrAfter;
  } Cases[] = {{true, false, 50, true, 50}, {false, false, 50, false, 50}, {false, true, 50, true, 49},
               {false, true, 1, true, 0},   {false, true, 0, false, 50}};
  for (const auto& C : Cases) {
    int32_t Ctr = C.Ctr;
    EXPECT_EQ(HoldLamp(C.Cond, C.Lit, Ctr), C.Result);
    EXPECT_EQ(Ctr, C.CtrAfter);
  }
}

TEST_F(TapeDrivesTest, TheEndOfARunPutsEveryLampOut) {
  DefineDrive(Machine, A1);
  Mount(A1, BinRecord({1}));
  SetUsedOnly(Views.TapeDrives, false);
  Tape(A1).SetWrProt(true);
  TTapeUnitPanel& P = *Panel(A1);
  ASSERT_TRUE(P.WPLit && P.BinLit);
  FinishTapeDisplays(Views.TapeDrives);
  EXPECT_FALSE(P.WPLit || P.BinLit || P.RDLit || P.WRLit);
}

TEST_F(TapeDrivesTest, AResetDriveKeepsFollowingItsPanel) {
  DefineDrive(Machine, A1);
  SetUsedOnly(Views.TapeDrives, false);
  Chan(1).ResetChannel();
  EXPECT_TRUE(Tape(A1).FOnStatusChange);
  EXPECT_TRUE(Tape(A1).FOnFileChange);
  Mount(A1, BinRecord({1, 2, 3}), "AFTER.BIN");
  EXPECT_EQ(Panel(A1)->FileName, "AFTER.BIN");
  EXPECT_EQ(Panel(A1)->Size, 18);
}

TEST_F(TapeDrivesTest, ThePanelsActions) {
  DefineDrive(Machine, A1);
  SetUsedOnly(Views.TapeDrives, false);
  TTapeUnitPanel& P = *Panel(A1);
  TDevTAP& T = Tape(A1);
  P.ToggleWrProt();
  EXPECT_TRUE(T.FWrProt);
  EXPECT_TRUE(P.WPLit);
  P.ToggleWrProt();
  EXPECT_FALSE(T.FWrProt);

  TDialogHost Host;
  SetHost(&Host);
  WriteBytes(Temp.File("PICK.BIN"), BinRecord({1, 2}));
  MakeFolders(Temp.File("Files/Tapes"));
  paths::SearchPaths = {Temp.File("Files"), Temp.File("Files/Tapes")};
  Host.Chosen = Temp.File("PICK.BIN");
  P.OpenFile();
  EXPECT_EQ(Host.Filter, 3);  // "Binary and BCD tape files"
  EXPECT_EQ(Host.Dialogs.back().Folder, Temp.File("Files/Tapes/"));
  EXPECT_EQ(T.GetFileName(), "PICK.BIN");
  SetHost(&TestHost);

  Chan(1).SelectDevice(GetDeviceRef(A1 + 16, true), false);
  T.ReadWord();  // the first use redisplays the drives: a new panel
  TTapeUnitPanel& Q = *Panel(A1);
  ASSERT_GT(T.DataPosn(), 0);
  Q.Rewind();
  EXPECT_EQ(T.DataPosn(), 0);

  Q.ViewData();
  EXPECT_EQ(tapeview::TapDev, &T);
  EXPECT_FALSE(tapeview::BCDMode);  // a .BIN tape is listed in binary, a line a word
  EXPECT_EQ(tapeview::Listing.Lines().size(), 2u);

  Q.RunUnload();
  EXPECT_EQ(T.GetFileName(), "");
  EXPECT_TRUE(T.FWrMode);
  EXPECT_TRUE(TestHost.ErrorPanels.empty());
}

TEST_F(TapeDrivesTest, ADeletedDrivesPanelGoesAtOnce) {
  DefineDrive(Machine, A1);
  DefineDrive(Machine, A2);
  SetUsedOnly(Views.TapeDrives, false);
  std::shared_ptr<TTapeUnitPanel> Kept = DriveForms[0];  // as a window still holds it
  DeleteDrive(Machine, A1);
  EXPECT_EQ(Shown(), std::vector<uint16_t>{A2});
  EXPECT_EQ(Kept->Drive(), nullptr);
  Kept->ToggleWrProt();  // a panel whose drive is gone touches nothing
  Kept->RunUnload();
  Kept->ViewData();
  EXPECT_EQ(tapeview::TapDev, nullptr);
  DeleteDrive(Machine, 0);
  EXPECT_TRUE(DriveForms.empty());
}

TEST_F(TapeDrivesTest, APanelThatGoesTakesItsNotificationsAlong) {
  DefineDrive(Machine, A1);
  SetUsedOnly(Views.TapeDrives, false);
  ASSERT_EQ(Tape(A1).DisplayForm, Panel(A1));
  SetUsedOnly(Views.TapeDrives, true);  // A1 is unused: no panel
  EXPECT_EQ(Tape(A1).DisplayForm, nullptr);
  EXPECT_FALSE(Tape(A1).FOnStatusChange);
  EXPECT_FALSE(Tape(A1).FOnFileChange);
  Mount(A1, BinRecord({1}));  // nothing left to notify
  SetUsedOnly(Views.TapeDrives, false);
  ASSERT_EQ(Tape(A1).DisplayForm, Panel(A1));
  ReleasePanels(Views.TapeDrives);  // as a new machine is built
  Views.TapeDrives = {};
  EXPECT_TRUE(DriveForms.empty());
  EXPECT_TRUE(UsedOnly);
  EXPECT_EQ(Tape(A1).DisplayForm, nullptr);
  EXPECT_FALSE(Tape(A1).FOnStatusChange);
}

}  // namespace
}  // namespace orvix::test
