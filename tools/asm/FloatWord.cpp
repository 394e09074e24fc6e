#include "asm/FloatWord.h"

#include <cstdint>
#include <vector>

namespace orvix::assembler {

namespace {

constexpr int FracBits = 27;
constexpr int CharBias = 128;
constexpr int CharShift = 27;

// A natural number of any size, 32-bit limbs, least significant first.
class TBigNat {
 public:
  explicit TBigNat(uint32_t V = 0) {
    if (V) L.push_back(V);
  }
  void MulAdd(uint32_t M, uint32_t A) {
    uint64_t Carry = A;
    for (uint32_t& Limb : L) {
      const uint64_t P = uint64_t(Limb) * M + Carry;
      Limb = uint32_t(P);
      Carry = P >> 32;
    }
    if (Carry) L.push_back(uint32_t(Carry));
  }
  TBigNat Shifted(int Bits) const {
    TBigNat R;
    if (L.empty()) return R;
    R.L.assign(size_t(Bits / 32), 0);
    const int B = Bits % 32;
    uint32_t Carry = 0;
    for (uint32_t Limb : L) {
      R.L.push_back(B ? (Limb << B) | Carry : Limb);
      Carry = B ? Limb >> (32 - B) : 0;
    }
    if (Carry) R.L.push_back(Carry);
    return R;
  }
  int BitLength() const {
    if (L.empty()) return 0;
    int Bits = int(L.size() - 1) * 32;
    for (uint32_t Top = L.back(); Top; Top >>= 1) ++Bits;
    return Bits;
  }
  bool Zero() const { return L.empty(); }
  friend int Compare(const TBigNat& A, const TBigNat& B) {
    if (A.L.size() != B.L.size()) return A.L.size() < B.L.size() ? -1 : 1;
    for (size_t I = A.L.size(); I-- > 0;)
      if (A.L[I] != B.L[I]) return A.L[I] < B.L[I] ? -1 : 1;
    return 0;
  }

 private:
  std::vector<uint32_t> L;
};

// Compares A * 2^S with B (S of either sign).
int CompareScaled(const TBigNat& A, int S, const TBigNat& B) {
  return S >= 0 ? Compare(A.Shifted(S), B) : Compare(A, B.Shifted(-S));
}

}  // namespace

std::optional<TWord> FloatWord(bool Negative, const std::string& Digits, int Exponent10) {
  const TWord Sign = Negative ? PBitMask : 0;
  TBigNat Num, Den(1);
  for (char D : Digits) Num.MulAdd(10, uint32_t(D - '0'));
  if (Num.Zero()) return Sign;
  // Far outside 2^-129 ... 2^127 whatever the digits: no need to compute.
  if (Exponent10 > 40 || Exponent10 + int(Digits.size()) < -40) return std::nullopt;
  for (int I = 0; I < Exponent10; ++I) Num.MulAdd(10, 0);
  for (int I = 0; I < -Exponent10; ++I) Den.MulAdd(10, 0);
  // The binary exponent E with 2^(E-1) <= Num/Den < 2^E.
  int E = Num.BitLength() - Den.BitLength();
  if (CompareScaled(Den, E, Num) <= 0) ++E;
  // F2 = floor(Num/Den * 2^(28-E)), a 28-bit number: the fraction and one
  // more bit for the rounding. Found bit by bit: F2 * Den <= Num * 2^(28-E).
  const int S = FracBits + 1 - E;
  const TBigNat Target = S >= 0 ? Num.Shifted(S) : Num;
  const TBigNat Base = S >= 0 ? Den : Den.Shifted(-S);
  uint32_t F2 = 0;
  for (int Bit = FracBits; Bit >= 0; --Bit) {
    TBigNat Trial = Base;
    Trial.MulAdd(F2 | (1u << Bit), 0);
    if (Compare(Trial, Target) <= 0) F2 |= 1u << Bit;
  }
  uint32_t F = (F2 + 1) >> 1;
  if (F == (1u << FracBits)) {
    F >>= 1;
    ++E;
  }
  const int Char = E + CharBias;
  if (Char < 0 || Char > 0377) return std::nullopt;
  return Sign | (TWord(Char) << CharShift) | TWord(F);
}

}  // namespace orvix::assembler
