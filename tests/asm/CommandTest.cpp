// The orvix-asm command: its arguments, its files and its exit status.
#include <sstream>

#include "AsmTestSupport.h"
#include "asm/AsmCommand.h"
#include "asm/DeckWriter.h"
#include "asm/TapeWriter.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// The tests call the command in-process: Run returns its exit status and leaves its messages in
// Err, while sources and outputs are files under the fixture's Temp.
class CommandTest : public MachineTest {
 protected:
  // A second call with the same name replaces the first source. The default name also matters to
  // the deck test, whose label PROG is taken from it.
  std::string Source(const std::vector<std::string>& Lines, const std::string& Name = "prog.asm") {
    WriteLinesAtomic(Temp.File(Name), Lines);
    return Temp.File(Name);
  }
  int Run(const std::vector<std::string>& Args) {
    // Emptied for each run, so a check sees the messages of the latest run alone.
    Err.str("");
    return AsmCommand(Args, Err);
  }
  std::ostringstream Err;
};

// Locations are octal: GO is 0100, the HTR 0101 and X 0102, which is the address the listing test
// expects in the CLA word.
const std::vector<std::string> Good = {Card("", "ORG", "0100"), Card("GO", "CLA", "X"), Card("", "HTR", "GO"),
                                       Card("X", "DEC", "7"), Card("", "END", "GO")};
const std::vector<std::string> Bad = {Card("", "ORG", "0100"), Card("GO", "CLA", "Y"), Card("", "END", "GO")};

TEST_F(CommandTest, WritesTheDeckAndTheListing) {
  const std::string Src = Source(Good);
  ASSERT_EQ(Run({"-o", Temp.File("prog.cbn"), "-l", Temp.File("prog.lst"), Src}), ExitOk) << Err.str();
  EXPECT_EQ(Err.str(), "");
  // The expected bytes come from assembling the same lines in memory, so this checks what the
  // command writes, not the deck format itself.
  EXPECT_EQ(ReadWholeFile(Temp.File("prog.cbn")), DeckBytes(AssembleLines(Good).Image, "PROG"));
  const std::string Listing = ReadWholeFile(Temp.File("prog.lst"));
  EXPECT_NE(Listing.find("00100 050000000102     2  GO     CLA     X"), std::string::npos) << Listing;
  EXPECT_NE(Listing.find("0 ERRORS"), std::string::npos);
}

TEST_F(CommandTest, WritesTheTape) {
  ASSERT_EQ(Run({"-t", Temp.File("prog.bin"), Source(Good)}), ExitOk) << Err.str();
  EXPECT_EQ(ReadWholeFile(Temp.File("prog.bin")), TapeBytes(AssembleLines(Good).Image));
}

TEST_F(CommandTest, ErrorsLeaveTheOldDeckWholeAndGoToTheListing) {
  // An earlier deck is put in place so that the test can tell an untouched file from one emptied
  // or replaced by the failed run.
  WriteFileAtomic(Temp.File("prog.cbn"), "old deck");
  const std::string Src = Source(Bad);
  EXPECT_EQ(Run({"-o", Temp.File("prog.cbn"), "-l", Temp.File("prog.lst"), Src}), ExitErrors);
  // Y is used on the second line, and its operand field starts in column 16, hence 2:16.
  EXPECT_EQ(Err.str(), Src + ":2:16: Undefined symbol: Y\n");
  EXPECT_EQ(ReadWholeFile(Temp.File("prog.cbn")), "old deck");
  const std::string Listing = ReadWholeFile(Temp.File("prog.lst"));
  EXPECT_NE(Listing.find("GO     CLA     Y\r\n***** " + Src + ":2:16: Undefined symbol: Y\r\n"), std::string::npos)
      << Listing;
  EXPECT_NE(Listing.find("1 ERROR\r\n"), std::string::npos);
  // Here no tape file exists beforehand, and the failed run must not create one.
  EXPECT_EQ(Run({"-t", Temp.File("prog.bin"), Src}), ExitErrors);
  EXPECT_FALSE(FileExists(Temp.File("prog.bin")));
}

TEST_F(CommandTest, WithoutOutputTheSourceIsOnlyChecked) {
  EXPECT_EQ(Run({Source(Good)}), ExitOk);
  EXPECT_EQ(Run({Source(Bad)}), ExitErrors);
}

TEST_F(CommandTest, BadArgumentsAndMissingFiles) {
  const std::string Src = Source(Good);
  // The usage cases fail on the arguments themselves; the last two have well-formed arguments and
  // fail on opening the source or creating the deck.
  struct {
    std::vector<std::string> Args;
    int Status;
    const char* Says;
  } Cases[] = {
      {{}, ExitUsage, "no source file"},
      {{"-o"}, ExitUsage, "-o needs a file name"},
      {{"-o", "a.cbn", "-t", "a.bin", Src}, ExitUsage, "-o and -t exclude each other"},
      {{"-l", "a", "-l", "b", Src}, ExitUsage, "-l given twice"},
      {{"-x", Src}, ExitUsage, "unknown option -x"},
      {{Src, Src}, ExitUsage, "more than one source file"},
      {{Temp.File("none.asm")}, ExitFile, "Cannot open file"},
      {{"-o", Temp.File("no/such/folder/a.cbn"), Src}, ExitFile, "Cannot create file"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Run(C.Args), C.Status) << C.Says;
    EXPECT_NE(Err.str().find(C.Says), std::string::npos) << Err.str();
  }
}

TEST_F(CommandTest, DeckLabelComesFromTheSourceName) {
  // The folder and extension are dropped, the rest is put in capitals and cut to four characters.
  // The last case shows that the # and the space are left out, not replaced.
  EXPECT_EQ(DeckLabel("/a/b/prog1.asm"), "PROG");
  EXPECT_EQ(DeckLabel("x.asm"), "X");
  EXPECT_EQ(DeckLabel("a#b c.asm"), "ABC");
}

}  // namespace
}  // namespace orvix::test
