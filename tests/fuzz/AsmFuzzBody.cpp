#include "AsmFuzzBody.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "asm/DeckWriter.h"
#include "asm/Listing.h"
#include "asm/TapeWriter.h"
#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "processor/XInstrDefine.h"

namespace orvix::fuzz {

namespace {
constexpr size_t MaxIncludedLines = 5000;
}  // namespace

int FuzzAssembler(const uint8_t* Data, size_t Size) {
  static const bool Tables = [] {
    itab::InstInit();
    chan::SetupCommands();
    return true;
  }();
  (void)Tables;
  const std::vector<std::string> Lines = SplitLines(std::string(reinterpret_cast<const char*>(Data), Size));
  // The assembler's own limit on a program's length is 100000 lines, which
  // an instrumented build takes seconds to reach; inputs stay quick with a
  // smaller one here (the assembler's limit has a test of its own).
  size_t Served = 0;
  const auto Reader = [&Lines, &Served](const std::string& Name, const std::string&) {
    Served += Lines.size();
    if (Served > MaxIncludedLines) throw EFileError("Cannot open file \"" + Name + "\"");
    return assembler::TIncludedFile{Name, Lines};
  };
  const assembler::TAssembly A = assembler::Assemble(Lines, "FUZZ.ASM", Reader);
  for (const auto& E : A.Errors) (void)E.Text();
  (void)assembler::ListingText(A);
  if (!A.Ok()) return 0;
  try {
    (void)assembler::DeckBytes(A.Image, "FUZZ");
    (void)assembler::TapeBytes(A.Image);
  } catch (const std::runtime_error&) {
    // A program the loader cannot carry, reported as the command reports it.
  }
  return 0;
}

}  // namespace orvix::fuzz
