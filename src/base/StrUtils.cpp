/*
 * Text helpers that fold only the letters a to z, whatever the locale. SameText and FindText
 * compare upper-case copies, so their arguments stay unchanged.
 */
#include "base/StrUtils.h"

#include <cctype>

namespace orvix {

std::string UpperCase(std::string S) {
  for (char& C : S)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return S;
}

bool SameText(const std::string& A, const std::string& B) {
  return A.size() == B.size() && UpperCase(A) == UpperCase(B);
}

std::string Trim(const std::string& S) {
  const char* WS = " \t\r\n";
  size_t B = S.find_first_not_of(WS);
  // Empty or all-blank text ends here; beyond this point E is found too and is at least B.
  if (B == std::string::npos) return "";
  size_t E = S.find_last_not_of(WS);
  return S.substr(B, E - B + 1);
}

size_t FindText(const std::string& S, const std::string& Sub) {
  return UpperCase(S).find(UpperCase(Sub));
}

namespace {
int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}
}  // namespace

bool StrToInt32(const std::string& S, int32_t& Value) {
  size_t I = 0;
  bool Neg = false;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) Neg = S[I++] == '-';
  bool Hex = false;
  if (I < S.size() && S[I] == '$') {
    Hex = true;
    ++I;
  } else if (I + 1 < S.size() && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
    Hex = true;
    I += 2;
  }
  if (I >= S.size()) return false;
  uint64_t V = 0;
  for (; I < S.size(); ++I) {
    int D = Hex ? HexDigit(S[I]) : (std::isdigit(static_cast<unsigned char>(S[I])) ? S[I] - '0' : -1);
    if (D < 0) return false;
    V = V * (Hex ? 16 : 10) + static_cast<uint64_t>(D);
    // Tested after each digit, so V is below 2^32 before the next multiplication and the 64-bit
    // product cannot overflow, however long the text.
    if (V > 0xFFFFFFFFull) return false;
  }
  int64_t R;
  if (Hex) {
    // $FFFFFFFF becomes -1 here, and -$FFFFFFFF therefore ends as 1.
    R = static_cast<int32_t>(static_cast<uint32_t>(V));
  } else {
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
    if (V > (Neg ? 2147483648ull : 2147483647ull)) return false;
    R = static_cast<int64_t>(V);
  }
  Value = static_cast<int32_t>(Neg ? -R : R);
  return true;
}

}  // namespace orvix
