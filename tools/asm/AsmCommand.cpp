/*
 * Carries one assembler command from its arguments to the written files and an exit status. The
 * arguments become one options record, and combinations that do not go together are refused before
 * a file is read. The source lines then take one of two parallel paths, chosen by option or by
 * clues in the source, and both report errors, write the listing and build output bytes only from
 * an assembly without errors. Failures travel in two ways: EFileError rises to AsmCommand and
 * becomes ExitFile, while a program that cannot be put into the wanted form ends as ExitErrors.
 */
#include "asm/AsmCommand.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>

#include "asm/Assembler.h"
#include "asm/DataWords.h"
#include "asm/DeckWriter.h"
#include "asm/Dialect.h"
#include "asm/IbmDeck.h"
#include "asm/Listing.h"
#include "asm/PeriodImage.h"
#include "asm/PeriodListing.h"
#include "asm/TapeWriter.h"
#include "channels/XChanDevs.h"
#include "base/FileIO.h"
#include "processor/XInstrDefine.h"

namespace orvix::assembler {

namespace {

struct TOptions {
  // An empty string means the option was not given; the checks for repeats, conflicts and output
  // all rely on that.
  std::string Deck, Tape, Listing, Source, Dialect, DeckFormat;
};

constexpr const char* Usage =
    "usage: orvix-asm [--dialect period|orvix] [-o DECK.CBN [--deck orvix|ibm] | -t TAPE.BIN] [-l LISTING] SOURCE";

// The option that takes the next argument as its value, or null.
std::string* ValueOf(const std::string& A, TOptions& O) {
  // Maps each option to the field it fills, so a new option with a value needs only a field and an
  // entry here. The source file is positional and therefore absent.
  static const std::map<std::string, std::string TOptions::*> Named = {
      {"-o", &TOptions::Deck},          {"-t", &TOptions::Tape},        {"-l", &TOptions::Listing},
      {"--dialect", &TOptions::Dialect}, {"--deck", &TOptions::DeckFormat}};
  const auto It = Named.find(A);
  return It == Named.end() ? nullptr : &(O.*(It->second));
}

// The reason the options do not go together, or "".
std::string Conflict(const TOptions& O) {
  if (O.Source.empty()) return "no source file";
  if (!O.Deck.empty() && !O.Tape.empty()) return "-o and -t exclude each other";
  if (!O.Dialect.empty() && O.Dialect != "period" && O.Dialect != "orvix")
    return "--dialect is period or orvix, not " + O.Dialect;
  if (!O.DeckFormat.empty() && O.DeckFormat != "ibm" && O.DeckFormat != "orvix")
    return "--deck is orvix or ibm, not " + O.DeckFormat;
  // Only ibm needs this check, since orvix is the default format and asks for nothing extra.
  if (O.DeckFormat == "ibm" && O.Deck.empty()) return "--deck ibm needs a deck file (-o)";
  return "";
}

// False (with the reason written) for arguments that do not make a command.
bool ParseArgs(const std::vector<std::string>& Args, TOptions& O, std::ostream& Err) {
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (std::string* Target = ValueOf(A, O)) {
      if (I + 1 >= Args.size() || !Target->empty()) {
        // A repeat is reported ahead of a missing value: "-o A -o" says "given twice".
        Err << "orvix-asm: " << A << (!Target->empty()          ? " given twice"
                                   : A.substr(0, 2) == "--" ? " needs a value"
                                                            : " needs a file name") << "\n";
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
  // Checked after the loop because options may come in any order, so --deck ibm may precede its
  // -o.
  const std::string Why = Conflict(O);
  if (!Why.empty()) Err << "orvix-asm: " << Why << "\n";
  return Why.empty();
}

// Writes the deck or tape; false (with the reason written) when the program
// cannot be put into that form.
template <typename TMake>
bool WriteOutput(const std::string& Target, const std::string& Source, TMake Make, std::ostream& Err) {
  // An output not asked for counts as success, which lets the callers chain deck and tape with &&
  // and finish with ExitOk when neither is wanted.
  if (Target.empty()) return true;
  std::string Bytes;
  try {
    Bytes = Make();
  } catch (const EFileError&) {
    // Passed on ahead of the general handler, which would turn a file failure into an assembly
    // error with the wrong exit status.
    throw;
  } catch (const std::runtime_error& E) {
    Err << Source << ": " << E.what() << "\n";
    return false;
  }
  WriteFileAtomic(Target, Bytes);
  return true;
}

int OrvixAssembly(const TOptions& O, const std::vector<std::string>& Lines, std::ostream& Err) {
  const TAssembly A = Assemble(Lines, O.Source);
  for (const TAsmError& E : A.Errors) Err << E.Text() << "\n";
  // Written before the error check, so a source with errors still gets its listing.
  if (!O.Listing.empty()) WriteFileAtomic(O.Listing, ListingText(A));
  if (!A.Ok()) return ExitErrors;
  // Runs only if WriteOutput finds a deck name, so no deck is built for a tape or a mere check.
  const auto Deck = [&] {
    return O.DeckFormat == "ibm" ? IbmDeckBytes(ImageAssembly(A.Image)) : DeckBytes(A.Image, DeckLabel(O.Source));
  };
  const bool Done =
      WriteOutput(O.Deck, O.Source, Deck, Err) &&
      WriteOutput(O.Tape, O.Source, [&] { return TapeBytes(A.Image); }, Err);
  return Done ? ExitOk : ExitErrors;
}

int PeriodAssembly(const TOptions& O, const std::vector<std::string>& Lines, std::ostream& Err) {
  const TPeriodAssembly A = AssemblePeriod(Lines, O.Source);
  for (const TAsmError& E : A.Errors) Err << E.Text() << "\n";
  if (!O.Listing.empty()) WriteFileAtomic(O.Listing, PeriodListingText(A));
  if (!A.Ok()) return ExitErrors;
  const auto Deck = [&] {
    // The reverse of the Orvix path: the IBM deck comes straight from the assembly, and the other
    // outputs need an image made first.
    return O.DeckFormat == "ibm" ? IbmDeckBytes(A) : DeckBytes(PeriodImage(A), DeckLabel(O.Source));
  };
  const bool Done =
      WriteOutput(O.Deck, O.Source, Deck, Err) &&
      WriteOutput(O.Tape, O.Source, [&] { return TapeBytes(PeriodImage(A)); }, Err);
  return Done ? ExitOk : ExitErrors;
}

// The dialect asked for, or the one the source shows (said on Err).
TDialect ChooseDialect(const TOptions& O, const std::vector<std::string>& Lines, std::ostream& Err) {
  if (O.Dialect == "period") return TDialect::Period;
  if (O.Dialect == "orvix") return TDialect::Orvix;
  // Reached only without --dialect. A source with no clue is read as Orvix, silently; the period
  // choice is announced along with the option that overrides it.
  const auto Clue = PeriodClue(Lines);
  if (!Clue) return TDialect::Orvix;
  Err << "orvix-asm: " << O.Source << ":" << Clue->Line << ": read as period source (" << Clue->What
      << "); --dialect orvix reads it as Orvix source\n";
  return TDialect::Period;
}

}  // namespace

std::string DeckLabel(const std::string& SourceFile) {
  std::string Label;
  for (char C : std::filesystem::path(SourceFile).stem().string()) {
    if (Label.size() == 4) break;
    // Skipped characters do not use up the four places: "AB CDEF.asm" gives "ABCD". A name with
    // few usable characters gives a shorter label, even an empty one.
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
    // Both tables must be filled before either assembly path runs.
    itab::InstInit();
    chan::SetupCommands();
    const std::vector<std::string> Lines = ReadLines(O.Source);
    return ChooseDialect(O, Lines, Err) == TDialect::Period ? PeriodAssembly(O, Lines, Err)
                                                             : OrvixAssembly(O, Lines, Err);
  } catch (const EFileError& E) {
    Err << "orvix-asm: " << E.what() << "\n";
    return ExitFile;
  }
}

}  // namespace orvix::assembler
