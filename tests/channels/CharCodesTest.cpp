/*
 * Checks the code tables, tape parity, the exchange of tape and core codes, and number formatting
 * against fixed values. The cases share a machine fixture but not each other's results. The parity
 * reader takes the machine because it can leave a line in the trace, so its case turns recording
 * on halfway.
 */
#include <set>

#include "channels/CharCodes.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using namespace orvix::codes;

class CharCodesTest : public MachineTest {};

TEST_F(CharCodesTest, TablesAreDistinctAndTranslateBothWays) {
  std::set<char> Chars(TabBCDtoASC, TabBCDtoASC + 64);
  std::set<uint16_t> Cards(TabBCDtoCRD, TabBCDtoCRD + 64);
  EXPECT_EQ(Chars.size(), 64u);
  EXPECT_EQ(Cards.size(), 64u);
  for (int N = 0; N < 64; ++N) {
    EXPECT_EQ(TabAscToBCD[static_cast<unsigned char>(TabBCDtoASC[N])], N);
    EXPECT_EQ(TabCrdToBCD[TabBCDtoCRD[N]], N);
  }
  EXPECT_EQ(TabAscToBCD[static_cast<unsigned char>('a')], 012) << "unknown characters read as 12";
  EXPECT_EQ(TextToBCD('a'), 021) << "text is folded to upper case first";
  EXPECT_EQ(TabCrdToBCD[0xFFF], 060) << "unknown punches read as blank";
}

// Bit 0x40 makes the count of ones even in BCD and odd in binary, and 0x80 passes through
// uncounted: 3 has two ones, so binary gives 0x43, while 0x81 counts as one and stays. BCD zero
// becomes 012, and 143 is left alone in both modes.
TEST_F(CharCodesTest, ParityOnWriting) {
  struct Row {
    uint8_t In;
    bool Bin;
    uint8_t Out;
  } Rows[] = {
      {0, false, 012},    {0, true, 0x40},     {0x80, false, 0x8A}, {143, false, 143},
      {143, true, 143},   {1, true, 0x01},     {3, true, 0x43},     {1, false, 0x41},
      {0x3F, false, 0x3F}, {0x81, true, 0x81},
  };
  for (const Row& R : Rows) EXPECT_EQ(ParityW(R.In, R.Bin), R.Out) << int(R.In) << " " << R.Bin;
}

// 0x10 has a single one, wrong for BCD, yet it comes back unchanged; the error shows only as a
// trace line.
TEST_F(CharCodesTest, ParityOnReadingChecksAndTraces) {
  EXPECT_EQ(ParityR(Machine, 012, false, "A1", 0), 0) << "BCD zero travels as 12";
  EXPECT_EQ(ParityR(Machine, 0, false, "A1", 0), 0);
  EXPECT_EQ(ParityR(Machine, 143, true, "A1", 0), 143);
  EXPECT_EQ(ParityR(Machine, 0x81, true, "A1", 0), 0x81);
  EXPECT_EQ(ParityR(Machine, 0x10, false, "A1", 7), 0x10);
  EXPECT_TRUE(trace::TraceList.empty()) << "silent while the device category is not recorded";
  trace::TraceRecdFlags = trace::Bit(trace::TIDEV);
  EXPECT_EQ(ParityR(Machine, 0x10, false, "01221", 7), 0x10);
  ASSERT_EQ(trace::TraceList.size(), 1u);
  EXPECT_EQ(trace::TraceList[0].Text, "000000 Dev   01221 Parity Error at 7");
}

// Bit 020 flips bit 040, so 021 becomes 061 and 060 becomes 020, while 05 stays. Bit 0x80 survives
// and 0x40 is dropped.
TEST_F(CharCodesTest, SwizzleExchangesTapeAndCoreForms) {
  EXPECT_EQ(Swizzle(021), 061);
  EXPECT_EQ(Swizzle(061), 021);
  EXPECT_EQ(Swizzle(060), 020);
  EXPECT_EQ(Swizzle(05), 05);
  EXPECT_EQ(Swizzle(143), 143);
  EXPECT_EQ(Swizzle(0x80 | 0x40 | 021), 0x80 | 061);
  for (int V = 0; V < 64; ++V) EXPECT_EQ(Swizzle(Swizzle(V)), V);
}

TEST_F(CharCodesTest, NumberFormatting) {
  EXPECT_EQ(InstOct(0), "+0000");
  // The top bit of the twelve is the sign: 07777 prints as minus 3777.
  EXPECT_EQ(InstOct(0xFFF), "-3777");
  EXPECT_EQ(InstOct(04764), "-0764");
  EXPECT_EQ(InstOct(0762), "+0762");
  EXPECT_EQ(IntToOct(-1, 5), "77777");
  EXPECT_EQ(IntToOct(8, 1), "0");
  EXPECT_EQ(IntToOct(5, 0), "");
  EXPECT_EQ(Num2Str(-1, 4, true), "FFFF");
  EXPECT_EQ(Num2Str(0xABC, 4, true), "0ABC");
  EXPECT_EQ(OctStrToInt("777777777777"), 68719476735);
  EXPECT_EQ(OctStrToInt(""), 0);
  EXPECT_EQ(OctStrToInt("8"), 8) << "digits are not checked";
  // Each digit is ORed in after a shift of three, so this is 8 | 8.
  EXPECT_EQ(OctStrToInt("18"), 8) << "an 8 overlaps the previous digit";
  EXPECT_EQ(OctStrToInt("29"), 16 | 9);
  EXPECT_LT(OctStrToInt("/"), 0) << "characters below 0 set the high bits";
  EXPECT_EQ(WordDump(0606060606060), "      ");
  EXPECT_EQ(WordDump(0777777777777), "ffffff");
  EXPECT_EQ(WordDump(0212223242526), "ABCDEF");
}

}  // namespace
}  // namespace orvix::test
