// A program of 2,000 lines assembles whole; its speed is measured by
// bench/bench_asm.
#include "AsmTestSupport.h"
#include "LongProgram.h"
#include "asm/DeckWriter.h"
#include "asm/TapeWriter.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

class LongProgramTest : public MachineTest {};

TEST_F(LongProgramTest, TwoThousandLinesAssembleIntoDeckAndTape) {
  const auto Lines = LongProgram(200);
  ASSERT_EQ(Lines.size(), 2002u);
  const auto A = AssembleLines(Lines);
  ASSERT_TRUE(A.Ok()) << A.Errors[0].Text();
  // Ten words a block: nine assembled (the DEC gives two) and one reserved.
  EXPECT_EQ(A.Image.All().size(), 200u * 9);
  EXPECT_EQ(A.Symbols.Values().size(), 800u);
  // The last block: L0199 at 0200 + 199 * 10.
  const TAddr Last = 0200 + 199 * 10;
  EXPECT_EQ(A.Symbols.Find("L0199"), Last);
  EXPECT_EQ(A.Image.All().at(Last), 0050000000000 | (Last + 7));       // CLA D0199+1
  EXPECT_EQ(A.Image.All().at(Last + 9), 0000002000000 | (Last + 1));   // PZE L0199+1,,2
  EXPECT_EQ(A.Image.Start, 0200);
  // The reserved word of each block splits the words into 201 runs, each on
  // one card and one record, after the bootstrap and before the start.
  ASSERT_EQ(A.Image.Runs().size(), 201u);
  EXPECT_EQ(assembler::DeckBytes(A.Image, "LONG").size(), 160u * (1 + 201 + 1));
  EXPECT_EQ(assembler::TapeBytes(A.Image).size(), 6u * (8 + 201 + 1800 + 2 * 1) + 1);
}

}  // namespace
}  // namespace orvix::test
