#include "asm/AsmCommand.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "asm/Assembler.h"
#include "asm/DataWords.h"
#include "asm/DeckWriter.h"
#include "asm/Listing.h"
#include "asm/TapeWriter.h"
#include "channels/XChanDevs.h"
#include "interface/FileIO.h"
#include "processor/XInstrDefine.h"

namespace orvix::assembler {

namespace {

struct TOptions {
  std::string Deck, Tape, Listing, Source;
};

constexpr const char* Usage = "usage: orvix-asm [-o DECK.CBN | -t TAPE.BIN] [-l LISTING] SOURCE";

// False (with the reason written) for arguments that do not make a command.
bool ParseArgs(const std::vector<std::string>& Args, TOptions& O, std::ostream& Err) {
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    std::string* Target = A == "-o" ? &O.Deck : A == "-t" ? &O.Tape : A == "-l" ? &O.Listing : nullptr;
    if (Target) {
      if (I + 1 >= Args.size() || !Target->empty()) {
        Err << "orvix-asm: " << A << (Target->empty() ? " needs a file name" : " given twice") << "\n";
        return false;
      }
      *Target = Args[++I];
    } else if (!A.empty() && A[0] == '-') {
      Err << "orvix-asm: unknown option " << A << "\n";
      return false;
    } else if (O.Source.empty()) {
      O.Source = A;
    } else {
      Err << "orvix-asm: more than one source file\n";
      return false;
    }
  }
  if (O.Source.empty()) Err << "orvix-asm: no source file\n";
  else if (!O.Deck.empty() && !O.Tape.empty()) Err << "orvix-asm: -o and -t exclude each other\n";
  else return true;
  return false;
}

}  // namespace

std::string DeckLabel(const std::string& SourceFile) {
  std::string Label;
  for (char C : std::filesystem::path(SourceFile).stem().string()) {
    if (Label.size() == 4) break;
    if (C != ' ' && BcdCode(C) >= 0) Label += char(C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C);
  }
  return Label;
}

int AsmCommand(const std::vector<std::string>& Args, std::ostream& Err) {
  TOptions O;
  if (!ParseArgs(Args, O, Err)) {
    Err << Usage << "\n";
    return ExitUsage;
  }
  try {
    itab::InstInit();
    chan::SetupCommands();
    const TAssembly A = Assemble(ReadLines(O.Source), O.Source);
    for (const TAsmError& E : A.Errors) Err << E.Text() << "\n";
    if (!O.Listing.empty()) WriteFileAtomic(O.Listing, ListingText(A));
    if (!A.Ok()) return ExitErrors;
    try {
      if (!O.Deck.empty()) WriteFileAtomic(O.Deck, DeckBytes(A.Image, DeckLabel(O.Source)));
      if (!O.Tape.empty()) WriteFileAtomic(O.Tape, TapeBytes(A.Image));
    } catch (const EFileError&) {
      throw;
    } catch (const std::runtime_error& E) {
      Err << O.Source << ": " << E.what() << "\n";
      return ExitErrors;
    }
  } catch (const EFileError& E) {
    Err << "orvix-asm: " << E.what() << "\n";
    return ExitFile;
  }
  return ExitOk;
}

}  // namespace orvix::assembler
