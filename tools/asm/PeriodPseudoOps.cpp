/*
 * Recognizes the period pseudo-operations and encodes those that carry data. Size and words of a
 * statement come from the same count or the same split of the field, so a location counter moved
 * by the size agrees with the words made from the card. An unknown name gives nothing, while a bad
 * count or character raises an error with its column.
 */
#include "asm/PeriodPseudoOps.h"

#include <map>

#include "asm/AsmError.h"
#include "asm/DataWords.h"
#include "asm/OperandFields.h"
#include "asm/PeriodWords.h"

namespace orvix::assembler {

namespace {

using P = TPeriodPseudo;

const std::map<std::string, TPeriodPseudo> Names = {
    {"ORG", P::ORG}, {"EQU", P::EQU}, {"SYN", P::SYN}, {"DEFINE", P::DEFINE}, {"BSS", P::BSS},
    {"BES", P::BES}, {"OCT", P::OCT}, {"DEC", P::DEC}, {"BCD", P::BCD},       {"BCI", P::BCI},
    {"PZE", P::PZE}, {"MZE", P::MZE}, {"PON", P::PON}, {"MON", P::MON},       {"PTW", P::PTW},
    {"MTW", P::MTW}, {"PTH", P::PTH}, {"MTH", P::MTH}, {"REM", P::REM},       {"TCD", P::TCD},
    {"FUL", P::FUL}, {"ABS", P::ABS}, {"END", P::END}};

// The sign is the top bit of the prefix, so each minus form is its plus form plus 4: PTW is 2 and
// MTW is 6.
const std::map<TPeriodPseudo, int> Prefixes = {{P::PZE, 0}, {P::PON, 1}, {P::PTW, 2}, {P::PTH, 3},
                                               {P::MZE, 4}, {P::MON, 5}, {P::MTW, 6}, {P::MTH, 7}};

// The count of BCD or BCI: its column, its value and the column of the
// first character.
struct TCount {
  int Column = 0, Words = 0, Text = 0;
};

// The number of words of BCD and BCI: 1 to 9, and 0 for 10.
int CountDigit(char N, int Column, const char* Name) {
  if (N < '0' || N > '9') throw EAsmError(Column, std::string(Name) + " needs the number of words, 1 to 9 or 0 for 10");
  return N == '0' ? 10 : N - '0';
}

// BCD's count is always in column 12 (blank there counts 10 words), the
// characters follow it; BCI's count starts the variable field and a comma
// follows it.
TCount CountOf(TPeriodPseudo Op, const TPeriodCard& C) {
  TCount K;
  if (Op == P::BCD) {
    // Read from the card and not from the operand, whose search would skip a blank count and which
    // would stop at the first blank in the text.
    const char N = C.Card[PeriodFieldFirst - 1];
    K = {PeriodFieldFirst, N == ' ' ? 10 : CountDigit(N, PeriodFieldFirst, "BCD"), PeriodFieldFirst + 1};
  } else {
    if (C.OperandColumn == 0) throw EAsmError(PeriodFieldFirst, "BCI needs the number of words, 1 to 9 or 0 for 10");
    K = {C.OperandColumn, CountDigit(C.Card[size_t(C.OperandColumn - 1)], C.OperandColumn, "BCI"), C.OperandColumn + 1};
    // Text still points at the comma here and moves on to the first character only after the
    // check.
    if (C.Card[size_t(K.Text - 1)] != ',') throw EAsmError(K.Text, "BCI needs a comma after the number of words");
    ++K.Text;
  }
  // The last character may stand in column 72 at most. BCD with 10 words ends in 13 + 60 - 1 = 72
  // and just fits; BCI with its count 0 in column 12 has its text from 14, would end in 73 and is
  // refused.
  if (K.Text + 6 * K.Words - 1 > PeriodIdentColumn - 1)
    throw EAsmError(K.Column, "The characters would run into column 73");
  return K;
}

// Raises for an empty field, so OCT and DEC do not pass with a size of 0.
std::vector<TSubfield> Numbers(const TPeriodCard& C) {
  const auto Fields = PeriodSubfields(C);
  if (Fields.empty()) throw EAsmError(PeriodFieldFirst, C.Operation + " needs at least one number");
  return Fields;
}

}  // namespace

std::optional<TPeriodPseudo> FindPeriodPseudo(const std::string& Name) {
  const auto It = Names.find(Name);
  if (It == Names.end()) return std::nullopt;
  return It->second;
}

std::optional<int> PseudoPrefix(TPeriodPseudo Op) {
  const auto It = Prefixes.find(Op);
  if (It == Prefixes.end()) return std::nullopt;
  return It->second;
}

std::vector<TWord> PeriodCharacterWords(TPeriodPseudo Op, const TPeriodCard& C) {
  const TCount K = CountOf(Op, C);
  std::vector<TWord> Words;
  int Col = K.Text;
  for (int W = 0; W < K.Words; ++W) {
    TWord Word = 0;
    // Six characters of 6 bits fill a word, the first ending in the highest bits. Col runs on from
    // word to word, so an error names the character's own column.
    for (int I = 0; I < 6; ++I, ++Col) {
      const char Ch = C.Card[size_t(Col - 1)];
      const int Code = BcdCode(Ch);
      if (Code < 0) throw EAsmError(Col, std::string("No BCD code for the character '") + Ch + "'");
      Word = (Word << 6) | TWord(Code);
    }
    Words.push_back(Word);
  }
  return Words;
}

TAddr PeriodDataSize(TPeriodPseudo Op, const TPeriodCard& C) {
  // Only the count is checked here; a character without a code is noticed when the words are made.
  if (Op == P::BCD || Op == P::BCI) return TAddr(CountOf(Op, C).Words);
  return TAddr(Numbers(C).size());
}

std::vector<TWord> PeriodNumberWords(TPeriodPseudo Op, const TPeriodCard& C) {
  std::vector<TWord> Words;
  for (const TSubfield& F : Numbers(C)) Words.push_back(Op == P::OCT ? OctalWord(F) : DecimalWord(F));
  return Words;
}

int64_t DefinedValue(const TPeriodCard& C) {
  if (C.OperandColumn == 0) return 0;
  // The whole operand goes in as one number, without a split at commas.
  const TWord W = OctalWord({C.Operand, C.OperandColumn});
  // The word holds sign and magnitude, not a two's complement number, so the sign bit is removed
  // before negating: sign bit and 5 give -5, and a minus zero gives 0.
  return (W & PBitMask) ? -int64_t(W & ~PBitMask) : int64_t(W);
}

}  // namespace orvix::assembler
