// Small machine-language programs that loop over the index registers, run in
// single tag mode (7094) and multiple tag mode (709, 7090).
#include "InstrCaseTable.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace op;

class IndexLoopProgramTest : public MachineTest {
 protected:
  static void Model(int Type) {
    cpu::CPUType = Type;
    cpu::CPUReset(Machine);
  }
};

// Sum of 1 to 10 by counting: for i = 10 down to 1, for j = i down to 1,
// add one to register 3.
TEST_F(IndexLoopProgramTest, TriangularNumberInSingleTagMode) {
  Model(7094);
  Place(0100, {
                  Inst(AXT, 10, 1),          // 0100 i := 10
                  Inst(PXA, 0, 1),           // 0101 AC := i
                  Inst(PAX, 0, 2),           // 0102 j := i
                  PInst(TXI, 0104, 3, 1),    // 0103 sum := sum + 1
                  PInst(TIX, 0103, 2, 1),    // 0104 j > 1: j := j - 1, again
                  PInst(TIX, 0101, 1, 1),    // 0105 i > 1: i := i - 1, again
                  Inst(SXA, 0200, 3),        // 0106 the sum into 0200
                  Inst(HPR),                 // 0107
              });
  RunFrom(0100);
  EXPECT_EQ(cpu::StopMesg, "Stopped - Press Start");
  EXPECT_EQ(cpu::InstCtr, 0110);
  EXPECT_EQ(core::GetCore(Machine, 0200), 55);
  EXPECT_EQ(cpu::XegXR[1], 1);
  EXPECT_EQ(cpu::XegXR[2], 1);
  EXPECT_EQ(cpu::XegXR[3], 55);
  EXPECT_EQ(cpu::RegAC, 1);
}

// A table of multiples of 3 stored through the indicators, indexed by a
// count-down register; then a store and a transfer whose tags name two
// registers at once. In multiple tag mode those tags OR registers 1, 2 and 4;
// in single tag mode they name registers 3 and 6, which hold 0.
class TableProgramTest : public IndexLoopProgramTest {
 protected:
  static void PlaceProgram() {
    Place(0100, {
                    Inst(AXT, 5, 4),           // 0100 k := 5
                    Inst(AXT, 0, 1),           // 0101 v := 0
                    Inst(PXA, 0, 1),           // 0102 AC := v
                    Inst(PAI),                 // 0103 SI := v
                    Inst(STI, 0305, 4),        // 0104 table[0305 - k] := v
                    PInst(TXI, 0106, 1, 3),    // 0105 v := v + 3
                    PInst(TIX, 0102, 4, 1),    // 0106 k > 1: k := k - 1, again
                    Inst(AXT, 010, 2),         // 0107 register 2 := 8
                    Inst(SXA, 0310, 3),        // 0110 store with tag 3
                    Inst(TRA, 0400, 6),        // 0111 transfer with tag 6
                });
    Place(0367, {Inst(HPR)});
    Place(0400, {Inst(HPR)});
  }
  static void ExpectTable() {
    for (int K = 0; K < 5; ++K) EXPECT_EQ(core::GetCore(Machine, 0300 + K), 3 * K) << K;
    EXPECT_EQ(core::GetCore(Machine, 0305), 0);
  }
};

TEST_F(TableProgramTest, MultipleTagMode) {
  Model(7090);
  ASSERT_TRUE(cpu::MTagMode);
  PlaceProgram();
  RunFrom(0100);
  ExpectTable();
  // Tag 3 stored register 1 (15) OR register 2 (8) and left both as they were.
  EXPECT_EQ(core::GetCore(Machine, 0310), 017);
  EXPECT_EQ(cpu::XegXR[1], 017);
  EXPECT_EQ(cpu::XegXR[2], 010);
  // Tag 6 subtracted register 2 (8) OR register 4 (1) from 400.
  EXPECT_EQ(cpu::XegXR[4], 1);
  EXPECT_EQ(cpu::InstCtr, 0370);
}

// Indexing with several tag bits reads the registers named and changes none
// of them: ORS with tags 3, 5, 6 and 7 reach Y-5, Y-3, Y-6 and Y-7.
TEST_F(IndexLoopProgramTest, MultipleTagIndexingLeavesTheRegisters) {
  constexpr TAddr Y = 0300;
  Model(7090);
  Place(0100, {Inst(AXT, 1, 1), Inst(AXT, 4, 2), Inst(AXT, 2, 4), Inst(CLA, 0200), Inst(ORS, Y, 3),
               Inst(ORS, Y, 5), Inst(ORS, Y, 6), Inst(ORS, Y, 7), Inst(HPR)});
  core::SetCore(Machine, 0200, 1);
  RunFrom(0100);
  for (TAddr A = Y - 8; A <= Y; ++A) {
    const bool Set = A == Y - 5 || A == Y - 3 || A == Y - 6 || A == Y - 7;
    EXPECT_EQ(core::GetCore(Machine, A), Set ? 1 : 0) << "location " << A;
  }
  EXPECT_EQ(cpu::XegXR[1], 1);
  EXPECT_EQ(cpu::XegXR[2], 4);
  EXPECT_EQ(cpu::XegXR[4], 2);
}

TEST_F(TableProgramTest, SingleTagMode) {
  Model(7094);
  ASSERT_FALSE(cpu::MTagMode);
  PlaceProgram();
  RunFrom(0100);
  ExpectTable();
  EXPECT_EQ(core::GetCore(Machine, 0310), 0);
  EXPECT_EQ(cpu::XegXR[1], 017);
  EXPECT_EQ(cpu::XegXR[2], 010);
  EXPECT_EQ(cpu::XegXR[4], 1);
  EXPECT_EQ(cpu::InstCtr, 0401);
}

TEST_F(TableProgramTest, ModeSwitchedByTheProgram) {
  Model(7094);
  PlaceProgram();
  Place(0077, {MinusX(016)});  // EMTM ahead of the program
  RunFrom(0077);
  ExpectTable();
  EXPECT_EQ(core::GetCore(Machine, 0310), 017);
  EXPECT_EQ(cpu::InstCtr, 0370);
}

}  // namespace
}  // namespace orvix::test
