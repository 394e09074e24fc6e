// INCLUDE: the lines of another source file assembled in place of the
// statement, with messages that name the file each line comes from.
#include <map>
#include <sstream>

#include "AsmTestSupport.h"
#include "asm/AsmCommand.h"
#include "asm/Listing.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// Assembles programs whose INCLUDE statements are answered from a map in memory, then checks
// words, symbols, listing lines and messages. Run() hands Assemble a reader that looks names up in
// Files and notes each request in Reads, so a test fills Files first and can afterwards see which
// file asked for which. The last test leaves the map aside and runs AsmCommand on real files in a
// temporary folder.
class IncludeTest : public MachineTest {
 protected:
  // Included files held in memory; every file read is counted.
  std::map<std::string, std::vector<std::string>> Files;
  // One entry per request, written as the including file, a > sign and the name asked for.
  std::vector<std::string> Reads;

  TAssembly Run(const std::vector<std::string>& Lines) {
    return Assemble(Lines, "MAIN.ASM", [this](const std::string& Name, const std::string& From) {
      // Noted before the lookup, so a request for a file that does not exist counts too.
      Reads.push_back(From + ">" + Name);
      auto It = Files.find(Name);
      // The assembler reports this exception as an error at the operand of the INCLUDE, column 16,
      // as the NONE.INC case below expects.
      if (It == Files.end()) throw EFileError("Cannot open file \"" + Name + "\"");
      // The name given back is the one that messages and listing lines carry, and that a nested
      // INCLUDE passes on as From.
      return TIncludedFile{Name, It->second};
    });
  }
  static std::vector<std::string> Texts(const TAssembly& A) {
    std::vector<std::string> T;
    for (const auto& E : A.Errors) T.push_back(E.Text());
    return T;
  }
  using Texts_t = std::vector<std::string>;
};

// The three words before the INCLUDE's HTR fill 0100 to 0102 with it, so the included code starts
// at 0103 and AFTER lands on 0106. Labels work in both directions: the main file uses TWICE and
// LIMIT before they are read.
TEST_F(IncludeTest, IncludedLinesAssembleInPlaceAndShareTheSymbols) {
  Files["LIB.INC"] = {"* A SUBROUTINE", Card("TWICE", "ALS", "1"), Card("", "TRA", "1,4"),
                      Card("LIMIT", "DEC", "100")};
  const auto A = Run({Card("", "ORG", "0100"), Card("GO", "CLA", "LIMIT"), Card("", "TSX", "TWICE,4"),
                      Card("", "HTR", "GO"), Card("", "INCLUDE", "LIB.INC"), Card("AFTER", "PZE", "TWICE"),
                      Card("", "END", "GO")});
  ASSERT_TRUE(A.Ok()) << ::testing::PrintToString(Texts(A));
  const auto& W = A.Image.All();
  EXPECT_EQ(W.at(0100), 0050000000105);  // CLA LIMIT: a forward reference into the included file
  EXPECT_EQ(W.at(0101), 0007400400103);  // TSX TWICE,4
  EXPECT_EQ(W.at(0103), 0076700000001);  // ALS 1
  EXPECT_EQ(W.at(0104), 0002000400001);  // TRA 1,4
  EXPECT_EQ(W.at(0105), 100);
  EXPECT_EQ(W.at(0106), 0103);  // AFTER follows the included words
  EXPECT_EQ(*A.Symbols.Find("AFTER"), 0106);
  // One request although the forward references need the labels of the whole program: the file is
  // not read again to settle them.
  EXPECT_EQ(Reads, Texts_t{"MAIN.ASM>LIB.INC"});
  // The listing lines: the INCLUDE statement itself, then the file's lines with their own numbers.
  ASSERT_EQ(A.Lines.size(), 11u);
  EXPECT_EQ(A.Lines[4].File, "MAIN.ASM");
  EXPECT_EQ(A.Lines[4].Number, 5);
  EXPECT_TRUE(A.Lines[4].Words.empty());
  EXPECT_EQ(A.Lines[6].File, "LIB.INC");
  EXPECT_EQ(A.Lines[6].Number, 2);
  EXPECT_EQ(A.Lines[9].File, "MAIN.ASM");
  EXPECT_EQ(A.Lines[9].Number, 6);
}

TEST_F(IncludeTest, NestedFilesAreReadFromTheFileThatIncludesThem) {
  Files["OUTER.INC"] = {Card("", "INCLUDE", "inner.inc"), Card("OUTER", "PZE", "INNER")};
  Files["inner.inc"] = {Card("INNER", "PZE", "7")};
  const auto A = Run({Card("", "ORG", "0100"), Card("", "INCLUDE", "OUTER.INC"), Card("", "END")});
  ASSERT_TRUE(A.Ok()) << ::testing::PrintToString(Texts(A));
  EXPECT_EQ(Reads, (Texts_t{"MAIN.ASM>OUTER.INC", "OUTER.INC>inner.inc"}));  // the name keeps its case
  EXPECT_EQ(A.Image.All().at(0100), 7);
  // INNER got 0100 from the innermost file, and the file around it uses that symbol.
  EXPECT_EQ(A.Image.All().at(0101), 0100);
}

TEST_F(IncludeTest, ErrorsNameTheFileAndLineTheyAreIn) {
  const std::string Org = Card("", "ORG", "0100"), End = Card("", "END");
  struct TCase {
    // The lines of LIB.INC; when empty, the file does not exist at all. The rows with a label, a
    // missing name or a star thus also show that the statement is refused before any file is asked
    // for, since a failed read would change the message.
    std::vector<std::string> Included;
    std::vector<std::string> Main;
    Texts_t Errors;
  };
  // The place of an earlier definition is given as a bare line number when it is in the main file,
  // and with the file name when it is in the included one. In the last row the END inside LIB.INC
  // ends the whole program, so both main lines after it are errors.
  const std::vector<TCase> Cases = {
      {{Card("", "PZE"), Card("", "FOO", "1")},
       {Org, Card("", "INCLUDE", "LIB.INC"), End},
       {"LIB.INC:2:8: Unknown operation: FOO"}},
      {{Card("X", "PZE")},
       {Org, Card("X", "PZE"), Card("", "INCLUDE", "LIB.INC"), End},
       {"LIB.INC:1:1: Symbol X is already defined on line 2"}},
      {{Card("X", "PZE")},
       {Org, Card("", "INCLUDE", "LIB.INC"), Card("X", "PZE"), End},
       {"MAIN.ASM:3:1: Symbol X is already defined on line 1 of LIB.INC"}},
      {{Card("", "PZE")},
       {Org, Card("", "INCLUDE", "LIB.INC"), Org, Card("", "PZE"), End},
       {"MAIN.ASM:4:8: Location 00100 is already assembled on line 1 of LIB.INC"}},
      {{}, {Org, Card("", "INCLUDE", "NONE.INC"), End}, {"MAIN.ASM:2:16: Cannot open file \"NONE.INC\""}},
      {{}, {Org, Card("L", "INCLUDE", "LIB.INC"), End}, {"MAIN.ASM:2:1: INCLUDE takes no label"}},
      {{}, {Org, Card("", "INCLUDE"), End}, {"MAIN.ASM:2:16: INCLUDE needs a file name"}},
      {{}, {Org, Card("", "INCLUDE*", "LIB.INC"), End}, {"MAIN.ASM:2:15: No indirect addressing with INCLUDE"}},
      {{Card("", "PZE"), End}, {Org, Card("", "INCLUDE", "LIB.INC"), Card("", "PZE"), End},
       {"MAIN.ASM:3:8: Statement after END", "MAIN.ASM:4:8: Statement after END"}},
  };
  for (const TCase& C : Cases) {
    // A LIB.INC left over from the previous row would hide a missing file.
    Files.clear();
    if (!C.Included.empty()) Files["LIB.INC"] = C.Included;
    const auto A = Run(C.Main);
    EXPECT_EQ(Texts(A), C.Errors) << ::testing::PrintToString(C.Main);
  }
}

TEST_F(IncludeTest, AFileThatIncludesItselfStopsAtTheDepthLimit) {
  Files["SELF.INC"] = {Card("", "INCLUDE", "SELF.INC")};
  const auto A = Run({Card("", "ORG", "0100"), Card("", "INCLUDE", "SELF.INC"), Card("", "PZE"), Card("", "END")});
  EXPECT_EQ(Texts(A), Texts_t{"SELF.INC:1:16: INCLUDE nested more than 8 deep"});
  // The main program opens the first copy and each copy opens the next; the eighth copy's INCLUDE
  // is refused without a read.
  EXPECT_EQ(Reads.size(), size_t(MaxIncludeDepth));
}

TEST_F(IncludeTest, FilesThatIncludeOthersManyTimesStopAtTheProgramsLength) {
  // Seven levels, each file including the next ten times: 10^7 copies of the last.
  for (int Level = 0; Level < 7; ++Level) {
    const std::string Next = "L" + std::to_string(Level + 1) + ".INC";
    // L0 is one level deep and L7 eight, which the depth limit still allows, so the length limit
    // is what must stop this program.
    Files["L" + std::to_string(Level) + ".INC"] = std::vector<std::string>(10, Card("", "INCLUDE", Next));
  }
  Files["L7.INC"] = {Card("", "REM", "THE LAST")};
  const auto A = Run({Card("", "ORG", "0100"), Card("", "INCLUDE", "L0.INC"), Card("", "PZE"), Card("", "END")});
  // With no errors the loop below would check nothing and pass.
  ASSERT_FALSE(A.Errors.empty());
  const std::string Limit = "INCLUDE would make the program longer than " + std::to_string(MaxProgramLines) + " lines";
  for (const auto& E : A.Errors) EXPECT_EQ(E.Message, Limit) << E.Text();
  // Past the limit only the INCLUDE statements still to come in the open files are listed.
  EXPECT_LE(A.Lines.size(), MaxProgramLines + 7 * 10 + 4);
  // The other side of the bound: the program must really have grown to about the limit, not been
  // stopped early.
  EXPECT_GT(A.Lines.size(), MaxProgramLines - 10);
  // The lines after the INCLUDE are assembled all the same.
  EXPECT_EQ(A.Image.Start, 0100);
}

TEST_F(IncludeTest, TheCommandReadsIncludedFilesBesideTheSourceAndListsThem) {
  MakeFolders(Temp.File("src/lib"));
  WriteLinesAtomic(Temp.File("src/lib/Words.inc"), {Card("SEVEN", "DEC", "7"), Card("", "FOO")});
  // The INCLUDE names lib/Words.inc relative to the folder of MAIN.ASM, so the file is found under
  // src whatever the current folder is.
  WriteLinesAtomic(Temp.File("src/MAIN.ASM"),
                   {Card("", "ORG", "0100"), Card("GO", "CLA", "SEVEN"), Card("", "INCLUDE", "lib/Words.inc"),
                    Card("", "HTR", "GO"), Card("", "END", "GO")});
  std::ostringstream Err;
  const std::string Main = Temp.File("src/MAIN.ASM"), Inc = Temp.File("src/lib/Words.inc");
  // The unknown operation makes the command return ExitErrors, yet the listing is still written
  // and is read back below.
  EXPECT_EQ(AsmCommand({"-l", Temp.File("MAIN.LST"), Main}, Err), ExitErrors);
  EXPECT_EQ(Err.str(), Inc + ":2:8: Unknown operation: FOO\n");
  const std::string Listing = ReadWholeFile(Temp.File("MAIN.LST"));
  // The width of a five-digit location, a blank, a twelve-digit word and one more blank, left
  // empty on lines that assemble nothing.
  const std::string NoWord(19, ' ');
  // A FILE line marks each change of file, on the way in and on the way back. SEVEN takes 00101
  // and HTR 00102, so the faulty FOO between them used no location.
  const std::string Expected = NoWord + "    3  " + Card("", "INCLUDE", "lib/Words.inc") + "\r\n" +
                               NoWord + " FILE  " + Inc + "\r\n" +
                               "00101 000000000007     1  SEVEN  DEC     7\r\n" +
                               NoWord + "    2         FOO\r\n" +
                               "***** " + Inc + ":2:8: Unknown operation: FOO\r\n" +
                               NoWord + " FILE  " + Main + "\r\n" +
                               "00102 000000000100     4         HTR     GO\r\n";
  // Searches for this stretch only; the rest of the listing is not compared.
  EXPECT_NE(Listing.find(Expected), std::string::npos) << Listing;
}

}  // namespace
}  // namespace orvix::test
