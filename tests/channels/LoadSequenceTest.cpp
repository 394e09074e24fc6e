// The load keys' sequence as the machine's: the first three words to
// locations 0-2, the processor started at location 1 at once while the
// channel goes on with the command at location 0; a load from any drive; a
// halt that an enabled channel trap ends.
#include "ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

using namespace op;

class LoadSequenceTest : public MachineTest {
 protected:
  void Mount(uint16_t DA, const std::vector<TWord>& Record) {
    if (!GetDeviceRef(DA, false)) DefineDevice(DA, DT729);
    WriteBytes(Temp.File("L.BIN"), BinRecord(Record));
    Control(DA, FCOPEN, 0, Temp.File("L.BIN"));
  }
};

TEST_F(LoadSequenceTest, TheProcessorStartsAtOneWhileTheChannelGoesOn) {
  // Word 1 waits for the channel (TCOA 1) that is still reading the record:
  // had the processor waited for the load's end, it would never see the
  // channel in operation.
  std::vector<TWord> R = {Ccw(CCIOCD, 5, 3), Inst(TCOA, 1), Inst(TRA, 3), Inst(HPR), 0, 0, 0, 0};
  Mount(01201, R);
  Record({trace::TIINS});
  console::BILoadClick(Machine, console::LoadTapeTag);
  EXPECT_EQ(cpu::InstCtr, 4);  // after the HPR at 3
  EXPECT_GT(cpu::InstCount, 3);  // TCOA 1 turned at least once
  EXPECT_EQ(core::Core[0], R[0]);
}

TEST_F(LoadSequenceTest, LoadsFromTheDriveNamed) {
  Mount(02201, {Ccw(CCIOCD, 1, 3), Inst(TCOB, 1), Inst(TRA, 3), Inst(HPR)});
  console::LoadFrom(Machine, 02221);
  EXPECT_EQ(console::StatusText, "Stopped - Press Start");
  EXPECT_EQ(cpu::InstCtr, 4);
  EXPECT_EQ(Tape(02201).DataPosn(), 24 + 1);  // the record read, the look-ahead fetched
}

TEST_F(LoadSequenceTest, AHaltWaitsForAnEnabledChannelTrap) {
  // As IBSYS boots: ENB enables channel A's command trap (the mask is the
  // halt's own address, 1), the processor halts at 2 while the channel reads
  // on; the IOCT that ends with no LCH waiting raises the command trap, which
  // takes the processor out of the halt. The trap stores where the halt
  // would have gone on: after an HPR, the address of an HTR.
  const struct {
    const char* Halt;
    TWord Word;
    TAddr Return;
  } Cases[] = {{"HPR", Inst(HPR, 1), 3}, {"HTR", Inst(HTR, 1), 1}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Halt);
    console::BIClearClick(Machine);
    Mount(01201, {Ccw(CCIOCT, 2, 013), Inst(ENB, 2), C.Word, Inst(TRA, 014), Inst(HTR, 0777)});
    console::BILoadClick(Machine, console::LoadTapeTag);
    EXPECT_EQ(core::Core[012], 01000000 | C.Return);  // the command trap and its return
    EXPECT_EQ(cpu::InstCtr, 0777);                    // the trap cell's TRA went to the HTR
    EXPECT_EQ(console::StatusText, "Stopped - Press Start");
  }
}

TEST_F(LoadSequenceTest, AHaltStandsWhenNoTrapCanCome) {
  Mount(01201, {Ccw(CCIOCD, 1, 3), Inst(HPR), 0, 0});
  console::BILoadClick(Machine, console::LoadTapeTag);
  EXPECT_EQ(cpu::InstCtr, 2);
  EXPECT_FALSE(Chan(1).Active);
  EXPECT_EQ(console::StatusText, "Stopped - Press Start");
}

}  // namespace
}  // namespace orvix::test
