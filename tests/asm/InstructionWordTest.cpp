// Every instruction form to its word, and the words decoded back through the
// processor's instruction table to the mnemonic they were written with.
#include <set>

#include "AsmTestSupport.h"
#include "asm/OpcodeTable.h"
#include "asm/PseudoOps.h"
#include "channels/CharCodes.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Checks the assembler's instruction words in two ways: against octal words written out by hand,
// and by decoding them again with the processor's own table. DecodeWord gives the table row for a
// word, and OperandFor writes an operand that should lead to a chosen row. The later tests compare
// TOpcodeTable with that table in both directions, so that a row added to one side without the
// other shows up.
class InstructionWordTest : public MachineTest {};

// Removes trailing blanks so that table mnemonics compare with plain names. For a string of blanks
// the search gives npos, which plus 1 is 0, and the result is empty.
std::string Trim(const std::string& S) { return S.substr(0, S.find_last_not_of(' ') + 1); }

// The table entry a word decodes to, as the fetch finds it.
const itab::TInstruction* DecodeWord(TWord W) {
  // The address goes along with the operation code because some instructions share one code and
  // differ only there: SLN1 and CHS are both 0760, with addresses 0141 and 2.
  return itab::DecodeEntry(TInst((W >> IOpCShft) & 07777), TAddr(W & AddrMask));
}

struct TCase {
  const char* Op;
  const char* Operand;
  // Twelve octal digits after the leading 0 of the literal, one for every three of the 36 bits.
  TWord Word;
  const char* Decodes;  // the mnemonic the word decodes to; null for channel commands
};

// For example, TXI with 0100,1,2 is prefix 1, decrement 00002, tag 1 and address 00100. A count is
// written in decimal but read here in octal: 17 in the VLM row shows as 21. A unit number counts
// up from the first unit's code, so SPRA 10 is 01361 + 9 = 01372.
const TCase Cases[] = {
    // normal instructions: operation code, indirect flag, tag, address
    {"CLA", "0100", 0050000000100, "CLA"},
    {"CLA", "64", 0050000000100, "CLA"},
    {"CLA*", "0100,2", 0050060200100, "CLA"},
    {"CAL", "0100", 0450000000100, "CAL"},
    {"STZ", "0,7", 0060000700000, "STZ"},
    {"TRA*", "0200", 0002060000200, "TRA"},
    {"AXT", "5,1", 0077400100005, "AXT"},
    {"HTR", "", 0000000000000, "HTR"},
    {"NOP", "", 0076100000000, "NOP"},
    {"XCA", "", 0013100000000, "XCA"},
    {"CVR", "0100", 0011400000100, "CVR"},
    {"CAQ", "0100", 0411400000100, "CAQ"},
    {"VLM", "0100,,17", 0020421000100, "VLM"},
    {"VDP", "0100,1,63", 0022577100100, "VDP"},
    {"RDS", "01221", 0076200001221, "RDS"},
    {"BSF", "01201", 0476400001201, "BSF"},
    // per-channel variants
    {"TCOA", "0100", 0006000000100, "TCOA"},
    {"TCOH", "0100", 0006700000100, "TCOH"},
    {"TCNA", "0100", 0406000000100, "TCNA"},
    {"TRCB", "0100", 0402200000100, "TRCB"},
    {"TEFC", "0100", 0003100000100, "TEFC"},
    {"SCHA", "0100", 0064000000100, "SCHA"},
    {"SCHD", "0100", 0464100000100, "SCHD"},
    {"RCHA*", "0100", 0054060000100, "RCHA"},
    {"LCHB", "0100", 0454400000100, "LCHB"},
    // prefix instructions: prefix, decrement, tag, address
    {"TXI", "0100,1,2", 0100002100100, "TXI"},
    {"TIX", "0100,4,077777", 0277777400100, "TIX"},
    {"TXH", "0100,2,1", 0300001200100, "TXH"},
    {"STR", "", 0500000000000, "STR"},
    {"TNX", "0100,1,3", 0600003100100, "TNX"},
    {"TXL", "**,1,**", 0700000100000, "TXL"},
    // +0760/-0760 instructions: the address is the row's extension code
    {"SLN1", "", 0076000000141, "SLN1"},
    {"SLT4", "", 0476000000144, "SLT4"},
    {"RND", "", 0076000000010, "RND"},
    {"CHS", "", 0076000000002, "CHS"},
    {"ENK*", "", 0076060000004, "ENK"},
    {"IOT", "", 0076000000005, "IOT"},
    {"SWT3", ",1", 0076000100163, "SWT3"},
    {"BTTH", "", 0076000010000, "BTTH"},
    {"ETTA", "", 0476000001000, "ETTA"},
    {"RDCA", "", 0076000001352, "RDCA"},
    {"SPTB", "", 0076000002360, "SPTB"},
    {"SPRA", "1", 0076000001361, "SPRA"},
    {"SPRA", "10", 0076000001372, "SPRA"},
    {"SPRH", "3", 0076000010363, "SPRH"},
    {"SPUB", "2", 0076000002342, "SPUB"},
    // channel commands: code, count, flags (4 indirect, 2 non-transmit), address
    {"IOCD", "0100,,5", 0000005000100, nullptr},
    {"TCH", "0200", 0100000000200, nullptr},
    {"IORP", "0100,,3", 0200003000100, nullptr},
    {"IORT", "0100,,3", 0300003000100, nullptr},
    {"IOCP", "0,,3", 0400003000000, nullptr},
    {"IOCT", "0100,,077777", 0577777000100, nullptr},
    {"IOSP", "0100,,1", 0600001000100, nullptr},
    {"IOST", "0100,,1", 0700001000100, nullptr},
    {"IOCD*", "0100,,1", 0000001400100, nullptr},
    {"IORP", "0100,2,1", 0200001200100, nullptr},
};

TEST_F(InstructionWordTest, EachFormGivesItsWordAndDecodesBack) {
  for (const TCase& C : Cases) {
    std::string Errors;
    const auto Words = WordsOf(C.Op, C.Operand, &Errors);
    // Errors explains a failure here: a refused statement gives no word to compare.
    ASSERT_EQ(Words.size(), 1u) << C.Op << " " << C.Operand << "\n" << Errors;
    EXPECT_EQ(Words[0], C.Word) << C.Op << " " << C.Operand << ": " << codes::IntToOct(Words[0], 12);
    // A channel command is not a processor instruction, and its leading digits can match one: TCH
    // begins with the same prefix as TXI.
    if (!C.Decodes) continue;
    const itab::TInstruction* E = DecodeWord(Words[0]);
    ASSERT_NE(E, nullptr) << C.Op;
    EXPECT_EQ(Trim(E->Mnemonic), C.Decodes) << C.Op << " " << C.Operand;
  }
}

// The operand that selects each entry of an operation.
std::string OperandFor(const TOpcode& Op, size_t Entry) {
  // An operation with several entries takes a unit number counted from 1, so entry 0 is chosen by
  // operand 1.
  if (Op.Entries.size() > 1) return std::to_string(Entry + 1);
  // An IFLONG operation gets no operand here. The others get an address and a tag, which must not
  // disturb the decoding.
  return Op.Entries[0]->InstForm == itab::IFLONG ? "" : "0123,1";
}

TEST_F(InstructionWordTest, EveryTableMnemonicAssemblesAndDecodesToItsEntry) {
  const TOpcodeTable Ops;
  int Checked = 0;
  for (const auto& [Name, Op] : Ops.All()) {
    // Channel commands have no row in the processor's table to decode to.
    if (Op.Channel) continue;
    for (size_t K = 0; K < Op.Entries.size(); ++K) {
      std::string Errors;
      const auto Words = WordsOf(Name, OperandFor(Op, K), &Errors);
      ASSERT_EQ(Words.size(), 1u) << Name << "\n" << Errors;
      // Compares pointers, so the word must lead to the very same row; another row with an equal
      // mnemonic would fail.
      EXPECT_EQ(DecodeWord(Words[0]), Op.Entries[K]) << Name << " " << K << ": " << codes::IntToOct(Words[0], 12);
      ++Checked;
    }
  }
  // Guards against a table that came out empty or much too short, for which the loops above would
  // pass with little checked.
  EXPECT_GT(Checked, 300);
}

TEST_F(InstructionWordTest, KnowsEveryNamedRowOfTheTableAndNoAlternativeCode) {
  const TOpcodeTable Ops;
  std::set<const itab::TInstruction*> Reached;
  // Gathers the rows that some operation can lead to, to be held against the full table below.
  for (const auto& [Name, Op] : Ops.All()) Reached.insert(Op.Entries.begin(), Op.Entries.end());
  for (const itab::TInstruction* IR : itab::InstructionTable) {
    // The table has empty slots.
    if (!IR) continue;
    const std::string Name = Trim(IR->Mnemonic);
    // A mnemonic ending in an exclamation mark is an alternative code: it must be neither found by
    // name nor reached through another operation.
    if (Name.back() == '!') {
      EXPECT_EQ(Ops.Find(Name), nullptr) << Name;
      EXPECT_EQ(Reached.count(IR), 0u) << Name;
      continue;
    }
    ASSERT_NE(Ops.Find(Name), nullptr) << Name;
    // Only the further codes of CVR (+0115 to +0117) have a name but no way in.
    if (!Reached.count(IR)) {
      // A row of any other name that no operation reaches fails here.
      EXPECT_EQ(Name, "CVR") << Ops.Find(Name)->Entries.size();
    }
  }
}

TEST_F(InstructionWordTest, UnitRowsAreNumberedInAddressOrder) {
  const TOpcodeTable Ops;
  const TOpcode* SPR = Ops.Find("SPRC");
  ASSERT_NE(SPR, nullptr);
  ASSERT_EQ(SPR->Entries.size(), 10u);
  // The order matters because unit number n picks entry n - 1: unit 1 must be 03361 and unit 10
  // must be 03372.
  for (size_t K = 0; K < 10; ++K) EXPECT_EQ(SPR->Entries[K]->EOCode, 03361 + int32_t(K));
  EXPECT_EQ(SPR->Entries[9]->Desc.find(':') != std::string::npos, true) << SPR->Entries[9]->Desc;
  EXPECT_EQ(Ops.Find("SPUD")->Entries.size(), 2u);
}

// A name known to both tables would leave it open which of the two a statement means, so each name
// must be found in one and absent from the other.
TEST_F(InstructionWordTest, PseudoOperationNamesAreNotMnemonics) {
  const TOpcodeTable Ops;
  for (const char* P : {"ORG", "EQU", "SYN", "BSS", "BES", "OCT", "DEC", "BCD", "PZE", "MZE", "REM", "END"}) {
    EXPECT_TRUE(FindPseudo(P).has_value()) << P;
    EXPECT_EQ(Ops.Find(P), nullptr) << P;
  }
}

}  // namespace
}  // namespace orvix::test
