// What the tests of orvix-run share: the program itself, started as a
// process on a settings file of the test's own, a self-loading tape and
// self-loading decks assembled in the test.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "asm/DeckWriter.h"
#include "channels/ChannelTestSupport.h"
#include "base/FileIO.h"
#include "scripting/SysCmd.h"
#include "support/OpCodes.h"

namespace orvix::test {

// A self-loading tape: adds two words, prints a line, halts at 010.
inline Bytes LoaderTape() {
  using namespace chan;
  using namespace op;
  std::vector<TWord> C(0130, 0);
  C[0] = Ccw(CCIOCD, 0130 - 3, 3);
  C[1] = Inst(TCOA, 1);  // the processor starts at 1 at once: it waits for
  C[2] = Inst(TRA, 3);   // the channel to bring the rest in
  const TWord Program[] = {Inst(CLA, 020), Inst(ADD, 021), Inst(STO, 022), Inst(WRS, 01361),
                           Inst(RCHA, 030), Inst(TCOA, 010), Inst(HPR)};
  std::copy(std::begin(Program), std::end(Program), C.begin() + 3);
  C[020] = 1234;
  C[021] = 4321;
  C[030] = Ccw(CCIOCD, 24, 0100);
  const std::vector<TWord> Line = RowBinaryImage("HELLO FROM ORVIX");
  std::copy(Line.begin(), Line.end(), C.begin() + 0100);
  return BinRecord(C);
}

struct TRun {
  int Status = -1;
  std::string Output;
};

// A machine is built in the test too: the assembler takes its operations
// from the machine's instruction table.
class BatchRunTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    std::filesystem::create_directories(Dir.File("Scripts"));
    WriteText(Dir.File("Test.INI"), "[Operation]\nSearchPath1=" + Dir.File("Scripts") +
                                        "\nOutputPath=" + Dir.File("Output") + "\n");
    WriteBytes(Dir.File("Scripts/LOADER.BIN"), LoaderTape());
  }
  void Script(const std::string& Name, const std::string& Text) { WriteText(Dir.File("Scripts/" + Name), Text); }
  // A self-loading deck of the program Source (lines), in the scripts' folder.
  void Deck(const std::string& Name, const std::vector<std::string>& Source, const std::string& From = "") {
    const assembler::TAssembly A = assembler::Assemble(Source, From.empty() ? Name + ".ASM" : From);
    for (const auto& E : A.Errors) ADD_FAILURE() << E.Text();
    WriteFileAtomic(Dir.File("Scripts/" + Name + ".CBN"), assembler::DeckBytes(A.Image, Name));
  }
  // Runs orvix-run with the test's settings file and the arguments (and a
  // time limit, unless they give one).
  TRun Batch(const std::string& Args) {
    const std::string Limit = Args.find("--timeout") == std::string::npos ? " --timeout 120 " : " ";
    const std::string Cmd = std::string(ORVIX_RUNTIME_DIR) + "/Bin/orvix-run --ini '" + Dir.File("Test.INI") +
                            "'" + Limit + Args + " 2>&1";
    const script::TSysCmdResult R = script::RunHostCommand(Cmd, Dir.Path());
    return {R.Ran ? R.ExitStatus : -1, R.Output};
  }

  TTempDir Dir;
};

inline const std::string LoadAndCheck =
    "* Mount a self-loading tape, load it and check where it stopped.\n"
    "CONFIG ADD TAPE A1\n"
    "MOUNT TAPE A1 FILE 'LOADER.BIN'\n"
    "PRESS LOADTAPE\n";

}  // namespace orvix::test
