/*
 * Takes instruction words through the real fetch and compares the entry it picks with the row held
 * in the instruction table. WordOf builds a word from an entry and Decode turns a word back into
 * an entry, so the two make a round trip over the rows that Entries collects. Other tests look
 * rows up by key, drive unknown and unhandled operations into their errors, and check the use
 * counts and the log written from them. The rows belong to the program as a whole, while the
 * counts are kept in the machine object and are found through a row's slot number.
 */
#include <set>
#include <string>

#include "channels/CharCodes.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/MachinePower.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using namespace orvix::itab;

class InstrTableTest : public MachineTest {};

// The instruction word an entry stands for, with the given address field.
TWord WordOf(const TInstruction& IR) {
  switch (IR.InstForm) {
    case IFSHRT:
      // The short form is known by its top three bits alone, so the other nine of the 12-bit code
      // are dropped: 01000 >> 9 is 1, which lands in the prefix position as 100000000000 octal.
      return TWord(IR.OpCode >> 9) << 33;
    case IFLONG:
      // Here the address part is itself part of the operation, so the entry's own extension must
      // go there.
      return (TWord(IR.OpCode) << 24) | IR.EOCode;
    default:
      // For the remaining forms the address plays no part in the lookup; a nonzero one shows that
      // it is ignored.
      return (TWord(IR.OpCode) << 24) | 01234;
  }
}

// Decodes the word at location 0 through the real fetch.
const TInstruction* Decode(TWord W) {
  // Overwrites location 0 and moves the instruction counter there. A word without an entry makes
  // the fetch throw, which the tests of invalid codes rely on.
  core::Core[0] = W;
  cpu::SetIC(0, TCNONE);
  cpu::Fetch(Machine);
  return cpu::CurInst;
}

std::vector<const TInstruction*> Entries() {
  std::vector<const TInstruction*> All;
  // The table is a hash table with empty slots, so the entries come out in slot order, not in
  // order of operation code.
  for (const TInstruction* IR : InstructionTable)
    if (IR) All.push_back(IR);
  return All;
}

TEST_F(InstrTableTest, HoldsEveryRow) { EXPECT_EQ(Entries().size(), 384u); }

TEST_F(InstrTableTest, EveryEntryDecodesFromARealWord) {
  for (const TInstruction* IR : Entries()) {
    // Pointers are compared, not contents: rows with the same mnemonic and description must still
    // decode each to itself.
    EXPECT_EQ(Decode(WordOf(*IR)), IR) << IR->Mnemonic << " " << IR->Desc;
    EXPECT_EQ(&LoadICR(IR->HashArg), IR) << IR->Mnemonic;
  }
}

// Repeats the table's probe sequence, from the home slot on in steps of 13 modulo the table size,
// until it meets the slot where the entry sits. An entry with home 10 that sits in slot 36 takes
// three probes: 10, 23, 36. The longest path must be exactly four, so a change of hash or step
// that lengthens or shortens it shows up here.
TEST_F(InstrTableTest, OneEntryNeedsAllFourProbes) {
  int Deepest = 0;
  for (int Slot = 0; Slot < HashPrim; ++Slot) {
    const TInstruction* IR = InstructionTable[Slot];
    if (!IR) continue;
    int Home = HashValue(static_cast<uint32_t>(IR->HashArg));
    int Probes = 1;
    while (Home != Slot) {
      Home = (Home + 13) % HashPrim;
      ++Probes;
    }
    Deepest = std::max(Deepest, Probes);
  }
  EXPECT_EQ(Deepest, 4);
}

struct PerChannelRow {
  const char* Mnemonic;
  TWord Word;
  const char* Desc;
};

TEST_F(InstrTableTest, PerChannelRowsCarryTheirChannel) {
  const PerChannelRow Rows[] = {
      {"SCHD", (TWord(04641) << 24) | 0100, "Store Channel D to @@@@@"},
      {"TCOH", (TWord(00067) << 24) | 0100, "Transfer on Channel H Operating to @@@@@"},
      {"BTTH", (TWord(00760) << 24) | 010000, "Beginning of Tape Test ChH"},
      {"SPRA", (TWord(00760) << 24) | 01372, "Sense Printer ChA Hub :"},
      {"SPRC", (TWord(00760) << 24) | 03361, "Sense Printer ChC Hub 1"},
      {"RCHB", (TWord(04540) << 24), "Reset and Load Channel B from @@@@@"},
      {"TEFC", (TWord(00031) << 24), "Transfer on Channel C End of File to @@@@@"},
      // The redundancy-check transfers have the machine's own codes.
      {"TRCA", (TWord(00022) << 24), "Transfer on Channel A Redundancy Check to @@@@@"},
      {"TRCB", (TWord(04022) << 24), "Transfer on Channel B Redundancy Check to @@@@@"},
      {"TRCC", (TWord(00024) << 24), "Transfer on Channel C Redundancy Check to @@@@@"},
      {"TRCD", (TWord(04024) << 24), "Transfer on Channel D Redundancy Check to @@@@@"},
      {"TRCE", (TWord(00026) << 24), "Transfer on Channel E Redundancy Check to @@@@@"},
      {"TRCF", (TWord(04026) << 24), "Transfer on Channel F Redundancy Check to @@@@@"},
      {"TRCG", (TWord(00027) << 24), "Transfer on Channel G Redundancy Check to @@@@@"},
      {"TRCH", (TWord(04027) << 24), "Transfer on Channel H Redundancy Check to @@@@@"},
  };
  for (const auto& R : Rows) {
    const TInstruction* IR = Decode(R.Word);
    ASSERT_NE(IR, nullptr);
    EXPECT_EQ(IR->Mnemonic, R.Mnemonic);
    EXPECT_EQ(IR->Desc, R.Desc);
  }
  // Channels are numbered from 1, so D is 4 and G is 7.
  EXPECT_EQ(Decode(TWord(04641) << 24)->ChanID, 4);
  EXPECT_EQ(Decode(TWord(00027) << 24)->ChanID, 7);
  // These codes lie between the valid redundancy-check codes; a table filled by simply counting
  // upwards from channel A would wrongly accept them.
  for (TInst Op : {00023, 04023, 00025, 04025}) EXPECT_THROW(Decode(TWord(Op) << 24), EEmulatorError) << Op;
}

TEST_F(InstrTableTest, DecodeKeysFollowTheInstructionForm) {
  EXPECT_EQ(DecodeKey(0500, 077777), 0500u);
  EXPECT_EQ(LoadICR(0500).Mnemonic, "CLA ");
  EXPECT_EQ(LoadICR(1).Mnemonic, "TXI ");
  EXPECT_EQ(LoadICR(5).Mnemonic, "STR ");
  // The extension is packed below the operation code in 13 bits, enough for one like 010000: 0760
  // and 0141 give the key 017400141.
  EXPECT_EQ(DecodeKey(0760, 0141), (0760u << 13) | 0141u);
  EXPECT_EQ(LoadICR((0760u << 13) | 0141u).Mnemonic, "SLN1");
  // Indexing does not change what a +0760 instruction is.
  cpu::XegXR[1] = 5;
  // The lookup uses the address as written, 0141, while the effective address becomes 0141 - 5 =
  // 0134. A lookup after indexing would find another instruction or none.
  EXPECT_EQ(Decode((TWord(0760) << 24) | (1 << 15) | 0141)->Mnemonic, "SLN1");
  EXPECT_EQ(cpu::AddrFld, 0134);
  EXPECT_EQ(Decode(TWord(0761) << 24)->Mnemonic, "NOP ");
  EXPECT_EQ(Decode((TWord(0762) << 24) | 01234)->Mnemonic, "RDS ");
}

TEST_F(InstrTableTest, UnknownOperationCodeStopsTheRunWithAProcessorCheck) {
  Place(0100, {TWord(0001) << 24});
  trace::Trace(Machine, trace::TIGEN, "before the failure");
  try {
    RunFrom(0100);
    FAIL() << "the run should have failed";
  } catch (const EEmulatorError& E) {
    EXPECT_STREQ(E.what(), "Invalid OpCode: +0001.00000 at 00100");
  }
  EXPECT_TRUE(cpu::CPUCheck);
  EXPECT_FALSE(cpu::CPURunning);
  EXPECT_EQ(cpu::InstCtr, 0100) << "a fetch failure leaves the IC on the instruction";
  EXPECT_TRUE(FileExists(paths::OutputPath + "/Orvix.TRC")) << "the trace is saved first";
}

TEST_F(InstrTableTest, OperationCodesOneToSevenAreNotThePrefixInstructions) {
  for (int Op : {1, 2, 3, 5, 6, 7}) {
    // Prefix 1 sits in the top three bits of the word; the same number in the 12-bit operation
    // field is a different, invalid code. Since prefix instructions have the small keys 1 to 7,
    // the fetch must keep the two apart.
    EXPECT_EQ(Decode(TWord(1) << 33)->Mnemonic, "TXI ");
    EXPECT_THROW(Decode(TWord(Op) << 24), EEmulatorError) << Op;
  }
}

TEST_F(InstrTableTest, UnhandledSubcodeNamesTheInstruction) {
  // This word has a table entry, so the fetch succeeds and the failure comes from the execution,
  // which can therefore name the instruction.
  Place(0200, {(TWord(04760) << 24) | 05});  // ESTM
  EXPECT_THROW(RunFrom(0200), EEmulatorError);
  EXPECT_EQ(trace::TraceList.back().Text,
            "000000 Unhandled instruction at addr 00200: ESTM - Enter Select Trap Mode");
  EXPECT_TRUE(ErrorFlag);
}

TEST_F(InstrTableTest, BadPatternsAreRejected) {
  EXPECT_THROW(DIN(nullptr, 1, "Q+0500.00000", 0, "XI", "BAD", "x"), EEmulatorError);
  EXPECT_THROW(CIN(nullptr, 1, "L+0500.00000", 0, "XI", "BADc", "x"), EEmulatorError);
}

// The table is built once; the counts are the machine's and a power on
// starts them afresh.
TEST_F(InstrTableTest, APowerOnKeepsTheTableAndStartsTheCountsAfresh) {
  Place(0100, {TWord(0761) << 24, TWord(0761) << 24, TWord(0420) << 24});
  RunFrom(0100);
  // The reference is kept across the power on, so the address comparison below would notice a
  // rebuilt table even if its contents were equal.
  const TInstruction& Nop = LoadICR(0761);
  ASSERT_EQ(UseCount(Machine, Nop), 2);
  EXPECT_EQ(Machine.Uses.Count[Nop.Slot], 2) << "counted in the machine";
  Machine.InstCountLogging = true;
  PowerOnMachine(Machine);
  EXPECT_EQ(&LoadICR(0761), &Nop) << "the same table";
  EXPECT_EQ(UseCount(Machine, Nop), 0);
  EXPECT_FALSE(Machine.InstCountLogging);
}

TEST_F(InstrTableTest, CountLogListsEveryEntryOnceAndDropsIdenticalLines) {
  std::vector<std::string> Lines = SplitLines(CountLogText(Machine));
  ASSERT_FALSE(Lines.empty());
  EXPECT_EQ(Lines[0], "%Total      Count Mnemon Desc");
  std::set<std::string> Expected;
  for (const TInstruction* IR : Entries()) {
    // The log cuts a description at the first parenthesis or @ sign; without either, find returns
    // npos and substr keeps the whole text. Rows that differ only beyond the cut become one line,
    // which the set reproduces.
    std::string D = IR->Desc.substr(0, IR->Desc.find('('));
    Expected.insert(" 0.000          0 " + Pad(IR->Mnemonic, 7) + D.substr(0, D.find('@')));
  }
  std::vector<std::string> Body(Lines.begin() + 1, Lines.end());
  // Equal sets alone would let a repeated line pass; the size check after it rules that out.
  EXPECT_EQ(std::set<std::string>(Body.begin(), Body.end()), Expected);
  EXPECT_EQ(Body.size(), Expected.size()) << "identical lines appear once";
  EXPECT_LT(Body.size(), Entries().size()) << "the three CAQ! rows, for one, are identical";
  EXPECT_TRUE(std::is_sorted(Body.begin(), Body.end()));
}

TEST_F(InstrTableTest, CountLogIsWrittenAtShutdownWhenLoggingIsOn) {
  Machine.InstCountLogging = true;
  SaveCountLog(Machine);  // as Power Off and the end of a batch run do, before the table goes
  DropInstTable();
  std::vector<std::string> Lines =
      ReadLines(paths::OutputPath + "/Orvix_Instruction_Counts.Log");
  EXPECT_GT(Lines.size(), 300u);
  for (const TInstruction* IR : InstructionTable) EXPECT_EQ(IR, nullptr);
}

}  // namespace
}  // namespace orvix::test
