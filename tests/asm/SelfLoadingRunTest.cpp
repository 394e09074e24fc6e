// End to end: a program assembled from source into a deck and into a tape,
// brought in by the console's Load Card and Load Tape, run to its halt.
#include "AsmTestSupport.h"
#include "asm/DeckWriter.h"
#include "asm/TapeWriter.h"
#include "channels/ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "processor/XCPU.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Sums a table of ten integers with an index loop, adds two floating-point
// numbers, then reads the record that follows the program's file on the
// tape (or the card after the deck's blank card) and halts.
const std::vector<std::string> Program = {
    "* SUM OF A TABLE, A FLOATING ADD, ONE MORE RECORD FROM THE LOAD UNIT",
    Card("UNIT", "EQU", "01221"),
    Card("", "ORG", "0100"),
    Card("START", "AXT", "10,1"),
    Card("", "STZ", "SUM"),
    Card("LOOP", "CLA", "SUM"),
    Card("", "ADD", "TABLE+10,1"),
    Card("", "STO", "SUM"),
    Card("", "TIX", "LOOP,1,1"),
    Card("", "CLA", "A"),
    Card("", "FAD", "B"),
    Card("", "STO", "FSUM"),
    Card("", "RDS", "UNIT"),
    Card("", "RCHA", "READ"),
    Card("", "TCOA", "*"),
    Card("", "HPR", "") + "          THE END",
    Card("READ", "IOCD", "DATA,,3"),
    Card("SUM", "PZE"),
    Card("FSUM", "PZE"),
    Card("TABLE", "DEC", "1,2,3,4,5,6,7,8,9,10"),
    Card("A", "DEC", "1.5"),
    Card("B", "DEC", "2.25E0"),
    Card("DATA", "BSS", "3"),
    Card("", "END", "START"),
};

const TWord D1 = 0123456701234, D2 = 0777000111222, D3 = 0000000000077;

class SelfLoadingRunTest : public MachineTest {
 protected:
  TAssembly Assembled(const std::string& Unit) {
    std::vector<std::string> Lines = Program;
    Lines[1] = Card("UNIT", "EQU", Unit);
    TAssembly A = AssembleLines(Lines);
    for (const auto& E : A.Errors) ADD_FAILURE() << E.Text();
    return A;
  }

  void ExpectResults(const TAssembly& A) {
    EXPECT_FALSE(cpu::CPUCheck) << console::StatusText;
    EXPECT_FALSE(chan::ChnCheck) << console::StatusText;
    const auto At = [&](const char* Name) { return core::Core[TAddr(*A.Symbols.Find(Name))]; };
    EXPECT_EQ(At("SUM"), 55);
    EXPECT_EQ(At("FSUM"), 0202740000000);  // 3.75 = 0.9375 * 2^2
    EXPECT_EQ(core::Core[*A.Symbols.Find("DATA")], D1);
    EXPECT_EQ(core::Core[*A.Symbols.Find("DATA") + 1], D2);
    EXPECT_EQ(core::Core[*A.Symbols.Find("DATA") + 2], D3);
    // Every word of the program is in place; location 1 holds TRA START.
    for (const auto& [Address, Word] : A.Image.All()) {
      if (Address != *A.Symbols.Find("SUM") && Address != *A.Symbols.Find("FSUM")) {
        EXPECT_EQ(core::Core[Address], Word) << codes::IntToOct(Address, 5);
      }
    }
    EXPECT_EQ(core::Core[1], 0002000000000 | *A.Symbols.Find("START"));
    // It halted on the HPR.
    EXPECT_EQ(cpu::PrevICtr, *A.Symbols.Find("READ") - 1);
  }
};

TEST_F(SelfLoadingRunTest, DeckLoadsThroughLoadCardAndRuns) {
  const TAssembly A = Assembled("01321");
  // The deck, a blank card that ends it, and a data card the program reads.
  std::string Deck = DeckBytes(A.Image, "TEST");
  Deck += std::string(160, '\0');
  std::array<TWord, CardWords> Data{};
  Data[0] = D1, Data[1] = D2, Data[2] = D3;
  Deck += CardFromWords(Data, "DATA0001");
  WriteFileAtomic(Temp.File("TEST.CBN"), Deck);
  Control(01321, chan::FCOPEN, 0, Temp.File("TEST.CBN"));

  console::BILoadClick(Machine, console::LoadCardTag);

  ExpectResults(A);
}

TEST_F(SelfLoadingRunTest, TapeLoadsThroughLoadTapeAndRuns) {
  chan::DefineDevice(01201, chan::DT729);
  const TAssembly A = Assembled("01221");
  // The tape, and after its file mark a second file: one record of data.
  std::string Tape = TapeBytes(A.Image) + RecordFrames({D1, D2, D3});
  WriteFileAtomic(Temp.File("TEST.BIN"), Tape);
  Control(01201, chan::FCOPEN, 0, Temp.File("TEST.BIN"));

  console::BILoadClick(Machine, console::LoadTapeTag);

  ExpectResults(A);
}

TEST_F(SelfLoadingRunTest, ALongProgramLoadsWordForWord) {
  // 3,000 consecutive words: more than a hundred cards, one tape record.
  std::vector<std::string> Lines = {Card("", "ORG", "0200"), Card("GO", "HPR")};
  for (int I = 0; I < 300; ++I) Lines.push_back(Card("", "OCT", "1,2,3,4,5,6,7,10,11," + codes::IntToOct(I, 4)));
  Lines.push_back(Card("", "END", "GO"));
  const TAssembly A = AssembleLines(Lines);
  ASSERT_TRUE(A.Ok());
  chan::DefineDevice(01201, chan::DT729);
  WriteFileAtomic(Temp.File("LONG.CBN"), DeckBytes(A.Image, "LONG"));
  WriteFileAtomic(Temp.File("LONG.BIN"), TapeBytes(A.Image));
  Control(01321, chan::FCOPEN, 0, Temp.File("LONG.CBN"));
  Control(01201, chan::FCOPEN, 0, Temp.File("LONG.BIN"));
  for (int Tag : {console::LoadCardTag, console::LoadTapeTag}) {
    console::BIClearClick(Machine);
    console::BILoadClick(Machine, Tag);
    EXPECT_EQ(cpu::PrevICtr, 0200) << Tag;
    for (const auto& [Address, Word] : A.Image.All()) ASSERT_EQ(core::Core[Address], Word) << Tag << " " << Address;
  }
}

}  // namespace
}  // namespace orvix::test
