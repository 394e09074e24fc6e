// Characteristic spills of the floating-point instructions, in floating trap
// mode (trap to location 8 with the spill code in location 0) and out of it
// (the overflow indicators).
#include "processor/FloatTestSupport.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace orvix::cpu;

using namespace op;
constexpr TWord FRN = (TWord(0760) << 24) | 011;

struct TSpill {
  const char* Name;
  TWord Word;
  TAcc AC;  // before
  TWord MQ, Y0, Y1;
  int Code;       // spill code in floating trap mode
  bool Ovf, MQO;  // indicators out of floating trap mode
  TAcc ExpAC;     // after, in both modes
  TWord ExpMQ, ExpSI;
};

class FloatSpillTest : public FloatTest {
 protected:
  static void RunRows(const std::vector<TSpill>& Rows) {
    for (const TSpill& R : Rows) {
      for (bool Trapping : {true, false}) {
        SCOPED_TRACE(std::string(R.Name) + (Trapping ? " (trap mode)" : " (no trap mode)"));
        FTrpMode = Trapping;
        OvfInd = MQOInd = DvcInd = false;
        core::SetCore(Machine, 0, CellMark);
        core::SetCore(Machine, Y, R.Y0);
        core::SetCore(Machine, Y + 1, R.Y1);
        LoadRegs(R.AC, R.MQ);
        Step(R.Word);
        EXPECT_EQ(AC(), R.ExpAC);
        EXPECT_EQ(RegMQ, R.ExpMQ) << std::oct << RegMQ;
        EXPECT_EQ(RegSI, R.ExpSI) << std::oct << RegSI;
        if (Trapping) {
          ExpectTrap(R.Code);
          EXPECT_FALSE(OvfInd);
          EXPECT_FALSE(MQOInd);
        } else {
          ExpectNoTrap();
          EXPECT_EQ(OvfInd, R.Ovf);
          EXPECT_EQ(MQOInd, R.MQO);
        }
        EXPECT_FALSE(DvcInd);
      }
    }
  }
};

TEST_F(FloatSpillTest, SinglePrecisionSpills) {
  constexpr TWord Q28 = 0525252525;  // 2^28 / 3, the quotient fraction of 2^26 / (3 x 2^25)
  RunRows({
      {"FAD AC overflow", Inst(FAD, Y), Acc(0377400000000), 0, 0377400000000, 0, 6, true, false,
       {false, 0400400000000}, 0345000000000, SIMark},
      {"FMP AC and MQ overflow", Inst(FMP, Y), {}, 0377400000000, 0377400000000, 0, 7, true, true,
       {false, 0575400000000}, 0142000000000, SIMark},
      {"FMP AC and MQ underflow", Inst(FMP, Y), {}, 0001400000000, 0001400000000, 0, 3, true, true,
       {false, 01601400000000}, 0146000000000, SIMark},
      {"FAD MQ underflow", Inst(FAD, Y), Acc(0020400000000), 0, 0020400000000, 0, 1, false, true,
       {false, 0021400000000}, 0366000000000, SIMark},
      {"FRN AC overflow", FRN, Acc(0377777777777), 0146400000000, 0, 0, 6, true, false,
       {false, 0400400000000}, 0146400000000, SIMark},
      {"FDP MQ underflow", Inst(FDP, Y), Acc(0040400000000), 0, 0300600000000, 0, 9, false, true,
       Acc(0005200000000), 0340000000000 | Q28, SIMark},
      {"FDP AC underflow", Inst(FDP, Y), Acc(0020400000000), 0, 0020600000000, 0, 10, true, false,
       {false, 01765200000000}, 0200000000000 | Q28, SIMark},
      {"FDP AC and MQ underflow", Inst(FDP, Y), Acc(0001400000000), 0, 0377600000000, 0, 11, true,
       true, {false, 01746200000000}, 0202000000000 | Q28, SIMark},
      {"FDP MQ overflow", Inst(FDP, Y), Acc(0377400000000), 0, 0001600000000, 0, 13, false, true,
       Acc(0344200000000), 0176000000000 | Q28, SIMark},
      {"FDP AC overflow", Inst(FDP, Y), Acc(0377400000000), 0, 0201400000000, 0, 14, true, false,
       Acc(0345000000000), 0377400000000, SIMark},
      {"FDP AC and MQ overflow", Inst(FDP, Y), Acc(0377400000000), 0, 0200400000000, 0, 15, true,
       true, Acc(0345000000000), 0000400000000, SIMark},
  });
}

TEST_F(FloatSpillTest, DoublePrecisionSpills) {
  RunRows({
      {"DFAD MQ underflow", Inst(DFAD, Y), Acc(0020400000000), 0, 0020400000000, 0, 1, false, true,
       Acc(0021400000000), 0366000000000, 0020400000000},
      // The AC held a characteristic that had overflowed before: only the MQ spills.
      {"DUFM MQ overflow", Inst(DUFM, Y), {false, 0440400000000}, 0, 0200400000000, 0, 5, false,
       true, {false, 0440200000000}, 0005000000000, 0200000000000},
      // The overflow of the quotient's characteristic is found after the divide.
      {"DFDP quotient overflow", Inst(DFDP, Y), Acc(0377400000000), 0, 0001600000000, 0, 7, true,
       true, {false, 0576525252525}, 0143252525252, 0176525252525},
      {"DFDP AC overflow in the divide", Inst(DFDP, Y), Acc(0377400000000), 0, 0201400000000, 0, 14,
       true, false, Acc(0377400000000), 0344000000000, 0377400000000},
  });
}

// In floating trap mode the double multiply stops at the first spill, before
// its one-place normalization; without it the product is normalized.
TEST_F(FloatSpillTest, DoubleMultiplyOverflowStopsNormalizingInTrapMode) {
  struct Row {
    bool Trapping;
    TAcc ExpAC;
    TWord ExpMQ;
  } Rows[] = {{true, {false, 0576200000000}, 0143000000000},
              {false, {false, 0575400000000}, 0142000000000}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Trapping);
    FTrpMode = R.Trapping;
    OvfInd = MQOInd = false;
    core::SetCore(Machine, 0, CellMark);
    core::SetCore(Machine, Y, 0377400000000);
    core::SetCore(Machine, Y + 1, 0);
    LoadRegs(Acc(0377400000000), 0);
    Step(Inst(DFMP, Y));
    EXPECT_EQ(AC(), R.ExpAC);
    EXPECT_EQ(RegMQ, R.ExpMQ) << std::oct << RegMQ;
    if (R.Trapping) {
      ExpectTrap(7);
    } else {
      ExpectNoTrap();
      EXPECT_TRUE(OvfInd && MQOInd);
    }
  }
}

// A program whose multiply overflows continues at location 8; without trap
// mode it runs on with the overflow indicator on.
TEST_F(FloatSpillTest, RunningProgramTrapsToLocationEight) {
  for (bool Trapping : {true, false}) {
    SCOPED_TRACE(Trapping);
    FTrpMode = Trapping;
    OvfInd = MQOInd = false;
    core::SetCore(Machine, 0, CellMark);
    Place(0300, {0, 0377400000000, 0377400000000});
    Place(0100, {Inst(0443, 0300), Inst(FMP, 0302), Inst(HPR)});  // DLD, FMP, HPR
    Place(010, {Inst(HPR)});
    RunFrom(0100);
    EXPECT_EQ(StopMesg, "Stopped - Press Start");
    EXPECT_EQ(InstCtr, Trapping ? 011 : 0103);
    EXPECT_EQ(core::GetCore(Machine, 0), Trapping ? TWord(07000102) : CellMark);
    EXPECT_EQ(OvfInd, !Trapping);
    EXPECT_EQ(MQOInd, !Trapping);
  }
}

}  // namespace
}  // namespace orvix::test
