/*
 * Builds the whole listing as one string. The source lines come first with their words and errors,
 * then the symbols, the start address and the error count. Rows of the line table go through Line,
 * which keeps the columns aligned, while error and symbol lines are put together directly.
 */
#include "asm/Listing.h"

#include <cstdio>

#include "channels/CharCodes.h"

namespace orvix::assembler {

namespace {

constexpr const char* EOL = "\r\n";

std::string Line(const std::string& Loc, const std::string& Word, const std::string& Number, const std::string& Text) {
  char Head[40];
  std::snprintf(Head, sizeof Head, "%-5s %-12s %5s  ", Loc.c_str(), Word.c_str(), Number.c_str());
  std::string L = Head + Text;
  // Trailing blanks are dropped before the line end is added. In a row of blanks only, the search
  // gives npos, and npos + 1 is 0, so the whole row is erased.
  L.erase(L.find_last_not_of(' ') + 1);
  return L + EOL;
}

std::string Octal(int64_t V, int Digits) { return codes::IntToOct(V, uint8_t(Digits)); }

}  // namespace

std::string ListingText(const TAssembly& A) {
  std::string Out = "Orvix 7094 assembler listing of " + A.File + EOL + EOL;
  Out += Line("LOC", "WORD", "LINE", "SOURCE");
  std::string File = A.File;
  for (const TListingLine& L : A.Lines) {
    // Where the lines of an included file begin and where the including
    // file goes on, the file's name.
    if (!L.File.empty() && L.File != File) Out += Line("", "", "FILE", File = L.File);
    const std::string Loc = L.HasLocation ? Octal(L.Location, 5) : "";
    const std::string First = L.Words.empty() ? "" : Octal(L.Words[0], 12);
    Out += Line(Loc, First, std::to_string(L.Number), L.Text);
    for (size_t K = 1; K < L.Words.size(); ++K)
      Out += Line(Octal(L.Location + TAddr(K), 5), Octal(L.Words[K], 12), "", "");
    for (const TAsmError& E : L.Errors) Out += "***** " + E.Text() + EOL;
  }
  Out += EOL + std::string("SYMBOLS") + EOL;
  for (const auto& [Name, Value] : A.Symbols.Values()) {
    // A negative value is shown as its magnitude with PBitMask set, not as a complement.
    const std::string V = Value >= 0 && Value <= AddrMask ? Octal(Value, 5)
                          : Value < 0                     ? Octal(PBitMask | -Value, 12)
                                                          : Octal(Value, 12);
    Out += Name + std::string(8 - Name.size(), ' ') + V + EOL;
  }
  Out += EOL + std::string("START ") + Octal(A.Image.Start, 5) + EOL;
  Out += std::to_string(A.Errors.size()) + (A.Errors.size() == 1 ? " ERROR" : " ERRORS") + EOL;
  return Out;
}

}  // namespace orvix::assembler
