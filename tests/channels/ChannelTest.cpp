// Data channels: the eight commands in both directions, chaining, the stop of
// a channel, and the registry of channels and units.
#include "ChannelTestSupport.h"
#include <functional>
#include <utility>

#include "channels/DevPUN.h"
#include "session/MachineSetup.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;

constexpr uint16_t A1 = 01201, A1Bin = 01221, A2 = 01202, A2Bin = 01222;

class ChannelTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(A1, DT729);
    DefineDevice(A2, DT729);
  }
  // Tape A1 holding the records, selected for reading in binary mode.
  TDevTAP& ReadTape(const std::vector<std::vector<TWord>>& Records) {
    Bytes Image;
    for (const auto& R : Records) Append(Image, BinRecord(R));
    WriteBytes(Temp.File("C.BIN"), Image);
    Control(A1, FCOPEN, 0, Temp.File("C.BIN"));
    Chan(1).SelectDevice(GetDeviceRef(A1Bin, true), false);
    return Tape(A1);
  }
  // A scratch tape on A2 selected for writing in binary mode.
  TDevTAP& WriteTape() {
    Control(A2, FCOPEN);
    Chan(1).SelectDevice(GetDeviceRef(A2Bin, true), true);
    return Tape(A2);
  }
  std::vector<TWord> CoreWords(TAddr At, int N) {
    return std::vector<TWord>(core::Core + At, core::Core + At + N);
  }
};

TEST_F(ChannelTest, CommandTable) {
  EXPECT_EQ(LastComd, 8);
  EXPECT_EQ(ComdMnemonic(CCIOCD), "IOCD I/O Under Count Control and Disconnect");
  EXPECT_EQ(ComdMnemonic(CCTCH), "TCH Transfer in Channel");
  EXPECT_EQ(ComdMnemonic(CCIOST), "IOST I/O Until Signal, then Transfer");
  EXPECT_EQ(ComdMnemonic(8), "???? Unknown Command Code");
}

TEST_F(ChannelTest, CommandWordDecoded) {
  ReadTape({{1}});
  core::Core[0300] = 0500;
  const struct {
    TWord CW;
    int Comd, Count;
    TAddr Addr;
    bool NonXmit;
  } Cases[] = {
      {Ccw(CCIORT, 077777, 012345, false, true), CCIORT, 077777, 012345, true},
      {Ccw(CCIOCP, 3, 0300, true), CCIOCP, 3, 0300, false},  // indirect ignored with a count
      {Ccw(CCIOSP, 3, 0300, true), CCIOSP, 3, 0300, false},
      {Ccw(CCIOCP, 0, 0300, true), CCIOCP, 0, 0500, false},  // indirect used
      {Ccw(CCIOCT, 3, 0300, true), CCIOCT, 3, 0500, false},
      {Ccw(CCTCH, 0, 0300, true), CCTCH, 0, 0500, false},
  };
  for (const auto& C : Cases) {
    core::Core[0100] = C.CW;
    Chan(1).LoadChannelCommand(0100);
    const TChannel& Ch = Chan(1);
    EXPECT_EQ(Ch.ComdReg, C.Comd);
    EXPECT_EQ(Ch.WordReg, C.Count);
    EXPECT_EQ(Ch.WordCnt, C.Count);
    EXPECT_EQ(Ch.AddrReg, C.Addr) << std::oct << C.CW;
    EXPECT_EQ(Ch.NonXmit, C.NonXmit);
    EXPECT_EQ(Ch.PrevLReg, 0100);
    EXPECT_EQ(Ch.LocnReg, 0101);
    EXPECT_TRUE(Ch.Active);
    EXPECT_FALSE(Ch.SelectWaiting);
  }
}

TEST_F(ChannelTest, IOCDWithCountZeroSkipsTheRecordOrEndsIt) {
  TDevTAP& T = ReadTape({{1, 2, 3}, {4}});
  StartProgram(1, 0100, {Ccw(CCIOCD, 0, 0200)});
  RunChannel(1);
  EXPECT_EQ(T.DataPosn(), 19);  // the look-ahead is the next record's first frame
  Chan(1).SelectDevice(&T, false);
  StartProgram(1, 0100, {Ccw(CCIOCD, 1, 0200)});
  RunChannel(1);
  EXPECT_EQ(core::Core[0200], 4);

  TDevTAP& W = WriteTape();
  core::Core[0300] = 5;
  StartProgram(1, 0100, {Ccw(CCIOCD, 1, 0300), Ccw(CCIOCD, 0, 0)});
  RunChannel(1);
  Chan(1).SelectDevice(&W, true);
  StartProgram(1, 0101, {Ccw(CCIOCD, 0, 0)});  // ends the (empty) record
  RunChannel(1);
  StartProgram(1, 0100, {Ccw(CCIOCD, 1, 0300)});
  RunChannel(1);
  Bytes Expected = BinRecord({5});
  Append(Expected, BinRecord({5}));  // a new record, with its mark
  Expected.push_back(0);
  EXPECT_EQ(Medium(W), Expected);
}

TEST_F(ChannelTest, ProceedAndTransferCommandsReadRecords) {
  ReadTape({{1, 2, 3}, {4, 5}, {6, 7, 8}});
  // IORP reads two words of the first record and skips the third; IOCP 1
  // then reads on in the next record; IOSP with its count used up proceeds
  // without a skip; IORT ends with no load-channel waiting.
  StartProgram(1, 0100,
               {Ccw(CCIORP, 2, 0200), Ccw(CCIOCP, 1, 0202), Ccw(CCIOSP, 1, 0203),
                Ccw(CCIORT, 5, 0204)});
  RunChannel(1);
  EXPECT_EQ(CoreWords(0200, 6), (std::vector<TWord>{1, 2, 4, 5, 6, 7}));
  EXPECT_EQ(Chan(1).WordReg, 2);  // IORT stopped at the end of its record
  EXPECT_TRUE(Chan(1).LchInd);    // the program ended with nothing waiting
  EXPECT_FALSE(Chan(1).Active);
}

TEST_F(ChannelTest, TransferInChannelAndItsStopAtEndOfFile) {
  Bytes Image = BinRecord({1});
  Image.push_back(codes::FileMark);
  WriteBytes(Temp.File("F.BIN"), Image);
  Control(A1, FCOPEN, 0, Temp.File("F.BIN"));
  Chan(1).SelectDevice(GetDeviceRef(A1Bin, true), false);
  StartProgram(1, 0100, {Ccw(CCIOCP, 1, 0200), Ccw(CCTCH, 0, 0103), 0, Ccw(CCIOCP, 1, 0201)});
  RunChannel(1);
  EXPECT_EQ(core::Core[0200], 1);
  EXPECT_EQ(Chan(1).PrevLReg, 0103);  // the TCH went to 103
  EXPECT_TRUE(Chan(1).FEOFInd);       // the IOCP found the file mark
  Tape(A1).SetEndOfFile(true);
  StartProgram(1, 0101, {Ccw(CCTCH, 0, 0103)});
  Chan(1).OperateRD();
  EXPECT_FALSE(Chan(1).Active);  // a TCH at end of file stops
}

TEST_F(ChannelTest, NonTransmitReadsAndCountsWithoutStoring) {
  ReadTape({{1, 2}, {3}});
  core::Core[0200] = core::Core[0201] = 9;
  StartProgram(1, 0100, {Ccw(CCIORP, 2, 0200, false, true), Ccw(CCIOCD, 1, 0202)});
  RunChannel(1);
  EXPECT_EQ(CoreWords(0200, 3), (std::vector<TWord>{9, 9, 3}));
}

TEST_F(ChannelTest, CountControlAndTransferChainsToAWaitingLoadChannel) {
  ReadTape({{1, 2, 3}});
  StartProgram(1, 0100, {Ccw(CCIOCT, 1, 0200)});
  core::Core[0110] = Ccw(CCIOCD, 2, 0201);
  cpu::ChanWait = true;
  cpu::ChWCChan = 1;
  cpu::ChWCAddr = 0110;
  RunChannel(1);
  EXPECT_FALSE(cpu::ChanWait);
  EXPECT_EQ(CoreWords(0200, 3), (std::vector<TWord>{1, 2, 3}));
  EXPECT_FALSE(Chan(1).LchInd);
}

TEST_F(ChannelTest, CountControlAndTransferWithNothingWaitingSetsTheCommandIndicator) {
  ReadTape({{1, 2, 3}, {4}});
  StartProgram(1, 0100, {Ccw(CCIOCT, 1, 0200)});
  RunChannel(1);
  EXPECT_TRUE(Chan(1).LchInd);
  EXPECT_EQ(Tape(A1).DataPosn(), 19);  // the record was skipped first
}

TEST_F(ChannelTest, WritingCommands) {
  TDevTAP& T = WriteTape();
  for (TAddr A = 0; A < 6; ++A) core::Core[0200 + A] = 010 + A;
  // IOCP and IOSP carry the record on; IORP ends it; IOCD ends the last one.
  StartProgram(1, 0100,
               {Ccw(CCIOCP, 1, 0200), Ccw(CCIOSP, 1, 0201), Ccw(CCIORP, 1, 0202),
                Ccw(CCIOCD, 3, 0203)});
  RunChannel(1);
  Bytes Expected = BinRecord({010, 011, 012});
  Append(Expected, BinRecord({013, 014, 015}));
  Expected.push_back(0);
  EXPECT_EQ(Medium(T), Expected);
  EXPECT_EQ(Chan(1).AddrReg, 0206);
  // IORT ends its record even with a load-channel waiting; the command the
  // LCH supplied writes the next record.
  StartProgram(1, 0110, {Ccw(CCIORT, 1, 0200)});
  core::Core[0120] = Ccw(CCIOCD, 1, 0201);
  cpu::ChanWait = true;
  cpu::ChWCChan = 1;
  cpu::ChWCAddr = 0120;
  RunChannel(1);
  Expected.pop_back();  // the end-of-data 0 is written over
  Append(Expected, BinRecord({010}));
  Append(Expected, BinRecord({011}));
  Expected.push_back(0);
  EXPECT_EQ(Medium(T), Expected);
}

TEST_F(ChannelTest, ChannelWithNoUnitSelectedFailsItsFirstStep) {
  StartProgram(2, 0100, {Ccw(CCIOCD, 1, 0200)});
  EXPECT_EQ(Chan(2).CurDevice, nullptr);
  ExpectError([] { Chan(2).OperateRD(); },
              "No unit selected on channel B for the channel command at 00100");
  // Through the run loop it is a channel check.
  cpu::TrueFact = 1000;
  Place(0, {Inst(0540 | 04000, 0100)});  // RCHB 100
  ExpectError([] { RunFrom(0); }, "No unit selected on channel B for the channel command at 00100");
  EXPECT_TRUE(ChnCheck);
  EXPECT_FALSE(cpu::CPURunning);
}

TEST_F(ChannelTest, OperatorChannelStop) {
  ReadTape({{1}});
  StartProgram(1, 0100, {Ccw(CCTCH, 0, 0100)});
  ChannelStop = true;
  ExpectError([] { Chan(1).OperateRD(); }, "Channel Stop by Operator");
  ResetChannels();
  EXPECT_FALSE(ChannelStop);
}

TEST_F(ChannelTest, StoppingStartsAWaitingLoadChannel) {
  ReadTape({{1}, {2}});
  StartProgram(1, 0100, {Ccw(CCIOCD, 1, 0200)});
  core::Core[0110] = Ccw(CCIOCP, 1, 0201);  // reads on in the next record
  cpu::ChanWait = true;
  cpu::ChWCChan = 1;
  cpu::ChWCAddr = 0110;
  RunChannel(1);
  EXPECT_EQ(CoreWords(0200, 2), (std::vector<TWord>{1, 2}));
  EXPECT_FALSE(cpu::ChanWait);
  EXPECT_EQ(Chan(1).FinalChannelDelay, 0);
}

TEST_F(ChannelTest, ResetLeavesIndicatorsAndResetsUnits) {
  ReadTape({{1}});
  TChannel& A = Chan(1);
  StartProgram(1, 0100, {Ccw(CCIOCD, 1, 0200)});
  A.TrapCtrlInd = A.LchTrapEnab = A.EofTrapEnab = A.TckTrapEnab = true;
  A.LchInd = A.BotInd = true;
  A.SetEOFInd(true);
  int Resets = 0;
  Tape(A1).FOnStatusChange = [&](TDevice&) { ++Resets; };
  A.ResetChannel();
  EXPECT_FALSE(A.Active);
  EXPECT_FALSE(A.TrapCtrlInd || A.LchTrapEnab || A.EofTrapEnab || A.TckTrapEnab);
  EXPECT_EQ(A.ComdReg + A.WordReg + A.AddrReg + A.LocnReg + A.DataReg, 0);
  EXPECT_TRUE(A.LchInd && A.BotInd && A.FEOFInd);
  EXPECT_EQ(A.BIChnAct_Ctr, 50);
  EXPECT_EQ(Resets, 1);
  EXPECT_FALSE(Tape(A1).FOnStatusChange);  // a tape forgets its window's notifications
}

TEST_F(ChannelTest, Registry) {
  ExpectError([] { DefineDevice(0201, DT729); }, "No channel for device define: 00201");
  ExpectError([] { DefineDevice(03201, DT729); }, "No channel for device define: 03201");
  ExpectError([] { DefineDevice(01201, TDevType(DT1301)); }, "Unknown device type 5");
  EXPECT_EQ(GetDeviceRef(A1Bin, true), &Unit(A1));
  EXPECT_TRUE(Unit(A1).FBinMode);
  GetDeviceRef(A1, true);
  EXPECT_FALSE(Unit(A1).FBinMode);
  EXPECT_EQ(GetDeviceRef(0, false), nullptr);  // the reader has no binary address
  EXPECT_TRUE(DeviceExists(A1Bin));
  EXPECT_FALSE(DeviceExists(01203));
  EXPECT_EQ(GetDeviceAdr(&Unit(A1), true), A1);
  TDevTAP Stranger(&Chan(1), 01207);
  EXPECT_EQ(GetDeviceAdr(&Stranger, false), 0);
  ExpectError([&] { GetDeviceAdr(&Stranger, true); }, "Unknown Device Reference");
  ExpectError([] { GetDeviceRef(02212, true); }, "No device at defined Address=02212");

  TDevice* B0 = DefineDevice(02212, DT729);
  EXPECT_EQ(DevAddrToUnit(B0, 02212), "B0");
  EXPECT_EQ(DevAddrToUnit(RdrDev, 01321), "RDA");
  EXPECT_EQ(DevAddrToUnit(LstDev, 01361), "PRA");
  EXPECT_EQ(DevAddrToUnit(PunDev, 01341), "PUA");
  EXPECT_EQ(ChToLetter(8), "H");
  EXPECT_EQ(ChToLetter(9), "X");

  std::vector<int32_t> Order;
  int32_t DI = 0;
  while (TDevice* D = GetNextDevice(DI, DTXXX)) Order.push_back(D->DevAddr);
  EXPECT_EQ(Order, (std::vector<int32_t>{01321, 01361, 01341, A1, A2, 02212}));
  DI = 0;
  Order.clear();
  while (TDevice* D = GetNextDevice(DI, DT729)) Order.push_back(D->DevAddr);
  EXPECT_EQ(Order, (std::vector<int32_t>{A1, A2, 02212}));

  DeleteTypeDevices(DT729);
  EXPECT_FALSE(DeviceExists(A1) || DeviceExists(A2) || DeviceExists(02212));
  EXPECT_TRUE(DeviceExists(01321));
}

TEST_F(ChannelTest, RemovedChannelsTakeTheirUnitsWithThem) {
  SetupChnDev(4);
  TDevice* C1 = DefineDevice(03201, DT729);
  DefineDevice(04201, DT729);
  Control(03201, FCOPEN);
  Chan(3).SelectDevice(C1, true);
  SetupChnDev(2);
  EXPECT_EQ(LastChan, 2);
  EXPECT_FALSE(Channels[3] || Channels[4]);
  EXPECT_FALSE(DeviceExists(03201) || DeviceExists(04201));
  EXPECT_TRUE(DeviceExists(A1));
  Chan(1).BIChnAct_Ctr = Chan(2).BIChnAct_Ctr = 0;
  ResetChannels();
  EXPECT_EQ(Chan(1).BIChnAct_Ctr, 50);
  EXPECT_EQ(Chan(2).BIChnAct_Ctr, 50);
  ExpectError([] { SetupChnDev(9); }, "Invalid channel count: 9");
  EXPECT_EQ(LastChan, 2);
}

TEST_F(ChannelTest, ADeletedUnitIsNeverOperated) {
  ReadTape({{1, 2}});
  StartProgram(1, 0100, {Ccw(CCIOCD, 2, 0200)});
  DeleteDevice(A1);
  EXPECT_EQ(Chan(1).CurDevice, nullptr);
  ExpectError([] { Chan(1).OperateRD(); },
              "No unit selected on channel A for the channel command at 00100");
}

TEST_F(ChannelTest, AFreshMachineHasAFreshRegistry) {
  ReadTape({{1}});
  BuildMachine(Machine, Views);
  EXPECT_FALSE(DeviceExists(A1));
  ASSERT_NE(RdrDev, nullptr);
  EXPECT_EQ(DevicesList.size(), 3u);
  EXPECT_EQ(RdrDev->Channel, Channels[1].get());
  EXPECT_EQ(LstDev->Channel, Channels[1].get());
  EXPECT_EQ(PunDev->Channel, Channels[1].get());
  EXPECT_EQ(Chan(1).CurDevice, nullptr);
}

}  // namespace
}  // namespace orvix::test

namespace orvix::test {
namespace {

// A host whose event pump runs a given action once, as a script's control
// message arriving while the machine runs would.
class TPumpActionHost : public TTestHost {
 public:
  std::function<void()> Action;
  void ProcessMessages() override {
    if (auto A = std::exchange(Action, nullptr)) A();
  }
};

TEST_F(ChannelTest, AChannelRemovedWhileItTransfersIsLeftAlone) {
  TPumpActionHost PumpHost;
  SetHost(&PumpHost);
  constexpr uint16_t B1 = 02201, B1Bin = 02221;
  DefineDevice(B1, DT729);
  WriteBytes(Temp.File("B.BIN"), BinRecord(std::vector<TWord>(500, 7)));
  Control(B1, FCOPEN, 0, Temp.File("B.BIN"));
  Chan(2).SelectDevice(GetDeviceRef(B1Bin, true), false);
  StartProgram(2, 0100, {Ccw(CCIOCD, 500, 01000)});
  core::Core[0200] = TWord(0420) << 24;  // HPR
  cpu::TrueFact = 1;
  PumpHost.Action = [] { SetupChnDev(1); };  // the channel goes in mid-transfer
  cpu::SetIC(0200, TCNONE);
  cpu::Process(Machine);
  EXPECT_EQ(LastChan, 1);
  EXPECT_FALSE(cpu::CPURunning);
  EXPECT_EQ(core::Core[01000], 7) << "the transfer had begun";
  EXPECT_EQ(core::Core[01000 + 499], 0) << "and did not go on after the channel went";
  SetHost(&TestHost);
}

}  // namespace
}  // namespace orvix::test

namespace orvix::test {
namespace {

using namespace chan;

// The commands at count zero and at the end of a record, reading records of
// three, two and one word from tape A1 into 0200 and up; the last command of
// each program is an IOCD 1 that shows where the tape stood.
class CommandRuleTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(01201, DT729);
  }
  TDevPUN& Punch() { return static_cast<TDevPUN&>(*PunDev); }
};

TEST_F(CommandRuleTest, ReadingTapeRecords) {
  const struct {
    const char* Rule;
    std::vector<TWord> Program;
    std::vector<TWord> Read;  // 0200 and up, 0 where nothing came
    bool LchInd;
  } Cases[] = {
      {"IOCD reads on into the next record and disconnects at count zero",
       {Ccw(CCIOCD, 4, 0200)}, {1, 2, 3, 4, 0}, false},
      {"IOCP goes on in the same record at count zero", {Ccw(CCIOCP, 2, 0200), Ccw(CCIOCD, 2, 0202)},
       {1, 2, 3, 4, 0}, false},
      {"IOCT with no LCH disconnects at count zero and sets the command indicator",
       {Ccw(CCIOCT, 2, 0200)}, {1, 2, 0, 0, 0}, true},
      {"IORP skips the rest of its record at count zero", {Ccw(CCIORP, 2, 0200), Ccw(CCIOCD, 1, 0202)},
       {1, 2, 4, 0, 0}, false},
      {"IORP goes on at the end of its record", {Ccw(CCIORP, 5, 0200), Ccw(CCIOCD, 1, 0203)},
       {1, 2, 3, 4, 0}, false},
      {"IOSP goes on in the same record at count zero", {Ccw(CCIOSP, 2, 0200), Ccw(CCIOCD, 1, 0202)},
       {1, 2, 3, 0, 0}, false},
      {"IOSP goes on at the end of its record", {Ccw(CCIOSP, 5, 0200), Ccw(CCIOCD, 1, 0203)},
       {1, 2, 3, 4, 0}, false},
      {"IOST with no LCH disconnects at count zero", {Ccw(CCIOST, 2, 0200)}, {1, 2, 0, 0, 0}, true},
      {"IORT with no LCH disconnects at the end of its record", {Ccw(CCIORT, 5, 0200)}, {1, 2, 3, 0, 0},
       true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Rule);
    for (TAddr A = 0200; A < 0205; ++A) core::Core[A] = 0;
    Bytes Image = BinRecord({1, 2, 3});
    Append(Image, BinRecord({4, 5}));
    Append(Image, BinRecord({6}));
    WriteBytes(Temp.File("R.BIN"), Image);
    Control(01201, FCOPEN, 0, Temp.File("R.BIN"));
    Chan(1).ResetChannel();
    Chan(1).SelectDevice(GetDeviceRef(01221, true), false);
    for (size_t K = 0; K < C.Program.size(); ++K) core::Core[0100 + K] = C.Program[K];
    Chan(1).LoadChannelCommand(0100);
    RunChannel(1);
    EXPECT_EQ(std::vector<TWord>(core::Core + 0200, core::Core + 0205), C.Read);
    EXPECT_EQ(Chan(1).LchInd, C.LchInd);
    EXPECT_FALSE(Chan(1).Active);
  }
}

TEST_F(CommandRuleTest, AnLchWaitingTakesOverInTheSameRecord) {
  // IOST with an LCH waiting: the LCH's command reads on in the record.
  Bytes Image = BinRecord({1, 2, 3});
  WriteBytes(Temp.File("R.BIN"), Image);
  Control(01201, FCOPEN, 0, Temp.File("R.BIN"));
  Chan(1).SelectDevice(GetDeviceRef(01221, true), false);
  StartProgram(1, 0100, {Ccw(CCIOST, 1, 0200)});
  core::Core[0110] = Ccw(CCIOCD, 1, 0201);
  cpu::ChanWait = true;
  cpu::ChWCChan = 1;
  cpu::ChWCAddr = 0110;
  RunChannel(1);
  EXPECT_EQ(core::Core[0200], 1);
  EXPECT_EQ(core::Core[0201], 2);
  EXPECT_FALSE(cpu::ChanWait);
  EXPECT_FALSE(Chan(1).LchInd);
}

TEST_F(CommandRuleTest, OneIocdReadsAcrossCardsAndPunchesSeveral) {
  // The reader: 30 words are the 24 of the first card and 6 of the second.
  Bytes Deck = CbnCard("FIRST");
  Append(Deck, CbnCard("SECOND"));
  Append(Deck, CbnCard("THIRD"));
  WriteBytes(Temp.File("D.CBN"), Deck);
  Control(01321, FCOPEN, 0, Temp.File("D.CBN"));
  Chan(1).SelectDevice(RdrDev, false);
  StartProgram(1, 0100, {Ccw(CCIOCD, 30, 01000)});
  RunChannel(1);
  const std::vector<TWord> First = RowBinaryImage("FIRST"), Second = RowBinaryImage("SECOND");
  EXPECT_EQ(std::vector<TWord>(core::Core + 01000, core::Core + 01030), First);
  EXPECT_EQ(std::vector<TWord>(core::Core + 01030, core::Core + 01036),
            std::vector<TWord>(Second.begin(), Second.begin() + 6));
  // The next select reads the third card: the rest of the second was passed.
  Chan(1).SelectDevice(RdrDev, false);
  StartProgram(1, 0110, {Ccw(CCIOCD, 1, 02000)});
  RunChannel(1);
  EXPECT_EQ(core::Core[02000], RowBinaryImage("THIRD")[0]);

  // The punch: one IOCD of 48 words punches two cards; an IORP of 30 ends
  // with its card and takes the next command.
  for (TAddr A = 0; A < 48; ++A) core::Core[03000 + A] = A + 1;
  Chan(1).SelectDevice(PunDev, true);
  StartProgram(1, 0120, {Ccw(CCIOCD, 48, 03000)});
  RunChannel(1);
  EXPECT_EQ(Punch().CardCount(), 2);
  Chan(1).SelectDevice(PunDev, true);
  StartProgram(1, 0130, {Ccw(CCIORP, 30, 03000), Ccw(CCIOCD, 0, 0)});
  RunChannel(1);
  EXPECT_EQ(Punch().CardCount(), 4);  // the IORP's card, then the IOCD 0's blank card
  EXPECT_EQ(Chan(1).WordReg, 0);
}

}  // namespace
}  // namespace orvix::test
