/*
 * Prints assemblies as pages of fixed columns. The lines of a part are first turned into rows,
 * with extra rows for further words and for errors, and only then cut into pages, so the page
 * length counts rows and not cards. Each part starts its own page count.
 */
#include "asm/PeriodListing.h"

#include <vector>

#include "channels/CharCodes.h"

namespace orvix::assembler {

namespace {

constexpr size_t Width = 120;
constexpr size_t PageLines = 56;
// Offsets from 0, where 0 is the carriage control: CardAt 36 is printed column 37.
constexpr size_t LocationAt = 12, WordAt = 18, ValueAt = 29, CardAt = 36, TitleAt = 12, PageAt = 73;
constexpr const char* EOL = "\r\n";

std::string Oct(TWord V, int Digits) { return codes::IntToOct(int64_t(V), uint8_t(Digits)); }

// Overwrites only the span of Text and lengthens the line when it is too short, so pieces can be
// put in any order as long as they do not overlap.
void Put(std::string& Line, size_t At, const std::string& Text) {
  if (Line.size() < At + Text.size()) Line.resize(At + Text.size(), ' ');
  Line.replace(At, Text.size(), Text);
}

std::string Blank() { return std::string(Width, ' '); }

// One part's body lines, before they are cut into pages.
std::vector<std::string> BodyLines(const TPeriodPart& Part) {
  std::vector<std::string> Body;
  for (const TPeriodLine& L : Part.Lines) {
    // A hidden line with errors still gets a row, left blank, so that its errors have a place in
    // the listing.
    if (L.Show == TLineShow::Hidden && L.Errors.empty()) continue;
    std::string Line = Blank();
    if (L.Show == TLineShow::Remark) {
      // Column 12 of the card lands where it would stand if the whole card were shown.
      Put(Line, CardAt + 11, L.Card.substr(11));
    } else if (L.Show == TLineShow::Comment) {
      // The star moves to the location column; the rest of the card keeps its place.
      Put(Line, LocationAt, "*");
      Put(Line, CardAt + 1, L.Card.substr(1));
    } else if (L.Show == TLineShow::Statement) {
      Put(Line, CardAt, L.Card);
      // The value fills offsets 29 to 33, where a word's address also ends. On a line with both,
      // the word is put second and covers the value.
      if (L.Value) Put(Line, ValueAt, Oct(TWord(*L.Value), 5));
      if (!L.Words.empty()) {
        Put(Line, LocationAt, Oct(TWord(L.Location), 5));
        Put(Line, WordAt, WordText(L.Words[0], L.Layout));
      }
    }
    Body.push_back(Line);
    for (size_t K = 1; K < L.Words.size(); ++K) {
      std::string More = Blank();
      Put(More, LocationAt, Oct(TWord((L.Location + TAddr(K)) & AddrMask), 5));
      Put(More, WordAt, WordText(L.Words[K], L.Layout));
      Body.push_back(More);
    }
    for (const TAsmError& E : L.Errors) Body.push_back("***** " + E.Text());
  }
  return Body;
}

// Two title rows are printed whatever the number of title cards: missing ones are blank, a third
// is not shown. Only the first row carries the "1", so the page turns once.
std::string Heading(const TPeriodPart& Part, size_t Page) {
  std::string Out;
  for (size_t I = 0; I < 2; ++I) {
    std::string Line = Blank();
    if (I == 0) Line[0] = '1';
    if (I < Part.Heading.size()) Put(Line, TitleAt, Part.Heading[I]);
    Out += Line + EOL;
  }
  std::string PageLine = Blank();
  Put(PageLine, PageAt, "PAGE " + std::to_string(Page));
  return Out + PageLine + EOL + "      " + EOL;
}

}  // namespace

std::string WordText(TWord W, TWordLayout Layout) {
  const std::string Sign = (W & PBitMask) ? "-" : " ";
  switch (Layout) {
    case TWordLayout::Instruction:
      return Sign + Oct((W >> 24) & 03777, 4) + " " + Oct((W >> 18) & 077, 2) + " " + Oct((W >> 15) & 7, 1) +
             " " + Oct(W & AddrMask, 5);
    case TWordLayout::Prefix:
      // The sign is printed apart from bits 1 and 2, so prefix 7 shows as "-3" and prefix 4 as
      // "-0".
      return Sign + Oct((W >> 33) & 3, 1) + " " + Oct((W >> 18) & AddrMask, 5) + " " + Oct((W >> 15) & 7, 1) +
             " " + Oct(W & AddrMask, 5);
    case TWordLayout::Signed:
      // The sign bit is taken out of the digits: sign and magnitude 5 give "-000000000005".
      return ((W & PBitMask) ? "-" : "+") + Oct(W & ~PBitMask & WD36Mask, 12);
    case TWordLayout::Characters:
      // Here the sign bit belongs to the first character, so it stays in the first octal digit.
      return " " + Oct(W & WD36Mask, 12);
    case TWordLayout::Indicators:
      return Sign + Oct((W >> 24) & 03777, 4) + " " + Oct((W >> 18) & 077, 2) + "  " + Oct(W & 0777777, 6);
  }
  return "";
}

std::string PeriodListingText(const TPeriodAssembly& A) {
  std::string Out = std::string("1     ") + EOL;
  for (const TPeriodPart& Part : A.Parts) {
    const std::vector<std::string> Body = BodyLines(Part);
    // The test for From == 0 gives a part without rows one page with its heading. With 57 rows a
    // second page holds the last one.
    for (size_t From = 0, Page = 1; From < Body.size() || From == 0; From += PageLines, ++Page) {
      Out += Heading(Part, Page);
      for (size_t I = From; I < Body.size() && I < From + PageLines; ++I) Out += Body[I] + EOL;
      if (Body.empty()) break;
    }
    Out += std::string("1     ") + EOL;
    // Comparing addresses finds the last part, since Part refers into A.Parts itself; the listing
    // then ends in a bare "1".
    Out += std::string(&Part == &A.Parts.back() ? "1" : "1     ") + EOL;
  }
  return Out;
}

}  // namespace orvix::assembler
