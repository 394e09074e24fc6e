/*
 * Computes an expression in one scan from left to right, without building a tree. Sum calls
 * Product and Product calls Factor, which gives * and / their precedence; each starts at the
 * shared position P and leaves it behind what it has read. Results are held to ExprLimit, and
 * faults carry the card column of the term or operator.
 */
#include "asm/Expression.h"

#include "asm/AsmError.h"

namespace orvix::assembler {

namespace {

bool IsNameChar(char C) { return (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '.'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// A recursive-descent reader over one expression.
class TExprReader {
 public:
  // Keeps references to the text and the context, so both must outlive the reader.
  TExprReader(const std::string& Text, int Column, const TExprContext& Ctx)
      : S(Text), Col0(Column), C(Ctx) {}

  int64_t Whole() {
    if (S.empty()) throw EAsmError(Col0, "Missing expression");
    int64_t V = Sum();
    // Anything left over is a fault: in "A)" the scan stops at ")" and names its column.
    if (P < S.size()) throw EAsmError(Col(), std::string("Unexpected character '") + S[P] + "'");
    return V;
  }

 private:
  const std::string& S;
  int Col0;
  const TExprContext& C;
  size_t P = 0;

  int Col() const { return Col0 + int(P); }

  // The terms are within ExprLimit themselves, so their sum or difference fits in 64 bits before
  // it is tested.
  int64_t Checked(int64_t V, int At) const {
    if (V > ExprLimit || V < -ExprLimit) throw EAsmError(At, "Value out of range");
    return V;
  }

  int64_t Sum() {
    int64_t V = Product();
    while (P < S.size() && (S[P] == '+' || S[P] == '-')) {
      const int At = Col();
      const char Op = S[P++];
      const int64_t R = Product();
      V = Checked(Op == '+' ? V + R : V - R, At);
    }
    return V;
  }

  // Works from left to right with integer division that drops the fraction: 7/2*2 is 6, and -7/2
  // is -3.
  int64_t Product() {
    int64_t V = Factor();
    while (P < S.size() && (S[P] == '*' || S[P] == '/')) {
      const int At = Col();
      const char Op = S[P++];
      const int64_t R = Factor();
      if (Op == '/') {
        if (R == 0) throw EAsmError(At, "Division by zero");
        V /= R;
      } else {
        // Both factors are at most 36 bits: the product fits in 72 bits only
        // as a 128-bit value, so test before multiplying.
        if (V != 0 && (R > ExprLimit / (V < 0 ? -V : V) || R < -ExprLimit / (V < 0 ? -V : V)))
          throw EAsmError(At, "Value out of range");
        // Cannot overflow: the test above admits only products within ExprLimit.
        V *= R;
      }
    }
    return V;
  }

  // A "*" where a term is due is the location counter; after a term, Product takes it as
  // multiplication. Signs may be repeated and bind tightest, so 2*-3 is -6.
  int64_t Factor() {
    if (P >= S.size()) throw EAsmError(Col(), "Missing term");
    const char Ch = S[P];
    if (Ch == '+' || Ch == '-') {
      ++P;
      const int64_t V = Factor();
      return Ch == '-' ? -V : V;
    }
    if (Ch == '*') {
      ++P;
      return C.Location;
    }
    if (!IsNameChar(Ch)) throw EAsmError(Col(), std::string("Unexpected character '") + Ch + "'");
    const int At = Col();
    const size_t Start = P;
    while (P < S.size() && IsNameChar(S[P])) ++P;
    const std::string Name = S.substr(Start, P - Start);
    bool AllDigits = true;
    for (char D : Name) AllDigits = AllDigits && IsDigit(D);
    // Only a run made up of digits is a number; "1A" is looked up as a symbol.
    return AllDigits ? Number(Name, At) : Symbol(Name, At);
  }

  int64_t Number(const std::string& Digits, int At) const {
    // "010" is 8, or 10 when DecimalNumbers is set.
    const bool Octal = !C.DecimalNumbers && Digits.size() > 1 && Digits[0] == '0';
    const int Base = Octal ? 8 : 10;
    int64_t V = 0;
    for (size_t I = 0; I < Digits.size(); ++I) {
      const int D = Digits[I] - '0';
      if (D >= Base) throw EAsmError(At + int(I), "Digit 8 or 9 in an octal number");
      V = V * Base + D;
      if (V > ExprLimit) throw EAsmError(At, "Number too large");
    }
    return V;
  }

  int64_t Symbol(const std::string& Name, int At) const {
    // Factor passes only name characters that are not all digits, so length is the one thing that
    // can fail here.
    if (!IsSymbolName(Name)) throw EAsmError(At, "Symbol longer than 6 characters: " + Name);
    // A context without Lookup counts as having no symbols. EarlierOnly changes only the message,
    // not the search.
    if (auto V = C.Lookup ? C.Lookup(Name) : std::nullopt) return *V;
    if (C.EarlierOnly) throw EAsmError(At, "Symbol " + Name + " must be defined before this line");
    throw EAsmError(At, "Undefined symbol: " + Name);
  }
};

}  // namespace

bool IsSymbolName(const std::string& Text) {
  if (Text.empty() || Text.size() > 6) return false;
  bool AllDigits = true;
  for (char Ch : Text) {
    if (!IsNameChar(Ch)) return false;
    AllDigits = AllDigits && IsDigit(Ch);
  }
  return !AllDigits;
}

int64_t Evaluate(const std::string& Text, int Column, const TExprContext& Ctx) {
  // Caught before the reader, which would take the first "*" as the location counter and the
  // second as a multiplication with its term missing.
  if (Text == "**") return 0;
  return TExprReader(Text, Column, Ctx).Whole();
}

}  // namespace orvix::assembler
