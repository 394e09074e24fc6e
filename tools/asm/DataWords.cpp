/*
 * Converts operand text to 36-bit words, with negative numbers kept as a sign bit and a magnitude.
 * OctalWord and DecimalWord take the sign off first, and DecimalWord then chooses the integer or
 * the floating-point path. BcdWords works on the whole card instead of a subfield, because blanks
 * are characters there. Faults are thrown with the card column, worked out from the subfield's
 * column and the offset in its text.
 */
#include "asm/DataWords.h"

#include <cstring>

#include "asm/AsmError.h"
#include "asm/FloatWord.h"
#include "asm/SourceLine.h"
#include "channels/CharCodes.h"

namespace orvix::assembler {

namespace {

constexpr TWord Magnitude35 = WD35Mask;

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// A sign at the start of the subfield: true for "-"; Pos moves past it.
bool TakeSign(const std::string& S, size_t& Pos, bool& Signed) {
  // Signed tells "+" from no sign at all; OctalWord needs that to choose its limit.
  Signed = !S.empty() && (S[0] == '+' || S[0] == '-');
  Pos = Signed ? 1 : 0;
  return Signed && S[0] == '-';
}

// Expects only digits from Pos on, which DecimalWord has checked. Testing after each digit stops a
// long number before V can overflow: 34359738367 is accepted, 34359738368 is not. "-0" keeps its
// sign bit.
TWord DecimalInteger(const TSubfield& F, bool Negative, size_t Pos) {
  TWord V = 0;
  for (size_t I = Pos; I < F.Text.size(); ++I) {
    V = V * 10 + (F.Text[I] - '0');
    if (V > Magnitude35) throw EAsmError(F.Column, "Decimal integer too large for 35 bits");
  }
  return Negative ? V | PBitMask : V;
}

// Drops the point and counts the digits after it in Exp10. For -2.5E-3 Digits is "25" and Exp10
// goes to -1, then to -4: 25 * 10^-4 = 0.0025.
TWord DecimalFloat(const TSubfield& F, bool Negative, size_t Pos) {
  const std::string& S = F.Text;
  std::string Digits;
  int Exp10 = 0;
  bool Point = false;
  // A second point ends the loop and is reported below as a bad character.
  for (; Pos < S.size() && (IsDigit(S[Pos]) || (S[Pos] == '.' && !Point)); ++Pos) {
    if (S[Pos] == '.') {
      Point = true;
    } else {
      Digits += S[Pos];
      if (Point) --Exp10;
    }
  }
  if (Digits.empty()) throw EAsmError(F.Column, "Missing digits in decimal number");
  if (Pos < S.size() && S[Pos] == 'E') {
    const size_t ExpCol = Pos;
    bool Signed = false;
    size_t P = 0;
    const std::string Tail = S.substr(Pos + 1);
    const bool ExpNegative = TakeSign(Tail, P, Signed);
    // Four digits at most also keep E and Exp10 well inside an int.
    if (P >= Tail.size() || Tail.size() - P > 4)
      throw EAsmError(F.Column + int(ExpCol), "Exponent needs 1 to 4 digits");
    int E = 0;
    for (; P < Tail.size(); ++P) {
      if (!IsDigit(Tail[P])) throw EAsmError(F.Column + int(ExpCol + 1 + P), "Bad character in exponent");
      E = E * 10 + (Tail[P] - '0');
    }
    Exp10 += ExpNegative ? -E : E;
    // Marks the text as used up, so the test for leftover characters passes.
    Pos = S.size();
  }
  if (Pos < S.size()) throw EAsmError(F.Column + int(Pos), "Bad character in decimal number");
  if (auto W = FloatWord(Negative, Digits, Exp10)) return *W;
  throw EAsmError(F.Column, "Floating-point value out of range: " + S);
}

}  // namespace

TWord OctalWord(const TSubfield& F) {
  bool Signed = false;
  size_t Pos = 0;
  const bool Negative = TakeSign(F.Text, Pos, Signed);
  if (Pos >= F.Text.size()) throw EAsmError(F.Column, "Missing octal number");
  TWord V = 0;
  for (size_t I = Pos; I < F.Text.size(); ++I) {
    const char C = F.Text[I];
    if (C < '0' || C > '7') throw EAsmError(F.Column + int(I), std::string("Not an octal digit: '") + C + "'");
    V = (V << 3) | (C - '0');
    // The sign decides the limit: 777777777777 fills the word, while +777777777777 is refused
    // because the sign takes one bit.
    if (V > (Signed ? Magnitude35 : WD36Mask))
      throw EAsmError(F.Column, Signed ? "Octal number too large for 35 bits" : "Octal number too large for 36 bits");
  }
  return Negative ? V | PBitMask : V;
}

TWord DecimalWord(const TSubfield& F) {
  bool Signed = false;
  size_t Pos = 0;
  const bool Negative = TakeSign(F.Text, Pos, Signed);
  if (Pos >= F.Text.size()) throw EAsmError(F.Column, "Missing decimal number");
  const std::string Body = F.Text.substr(Pos);
  // A point or an E anywhere chooses floating point, so a stray character in such a number is
  // reported by DecimalFloat.
  const bool Float = Body.find_first_of(".E") != std::string::npos;
  if (Float) return DecimalFloat(F, Negative, Pos);
  for (size_t I = 0; I < Body.size(); ++I)
    if (!IsDigit(Body[I]))
      throw EAsmError(F.Column + int(Pos + I), std::string("Not a decimal digit: '") + Body[I] + "'");
  return DecimalInteger(F, Negative, Pos);
}

int BcdCode(char C) {
  const unsigned char U = static_cast<unsigned char>(C);
  const char Folded = static_cast<char>(U >= 0x60 ? (U & 0x5F) : U);
  // strchr would match a zero character with the end of the table and give a code that does not
  // exist.
  if (Folded == 0) return -1;
  const char* Hit = std::strchr(codes::TabBCDtoASC, Folded);
  return Hit ? int(Hit - codes::TabBCDtoASC) : -1;
}

// Card must be padded with blanks: nine words read up to column 16 + 54 = 70.
std::vector<TWord> BcdWords(const std::string& Card) {
  const char N = Card[OperandColumn - 1];
  if (N < '1' || N > '9') throw EAsmError(OperandColumn, "BCD needs the number of words, 1 to 9, in column 16");
  std::vector<TWord> Words;
  int Col = OperandColumn + 1;
  for (int W = 0; W < N - '0'; ++W) {
    TWord Word = 0;
    for (int K = 0; K < 6; ++K, ++Col) {
      const int Code = BcdCode(Card[size_t(Col - 1)]);
      if (Code < 0) throw EAsmError(Col, std::string("No BCD code for the character '") + Card[size_t(Col - 1)] + "'");
      // The first character ends up in the highest six bits.
      Word = (Word << 6) | Code;
    }
    Words.push_back(Word);
  }
  return Words;
}

}  // namespace orvix::assembler
