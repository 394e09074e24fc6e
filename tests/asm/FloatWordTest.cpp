// DEC floating point: the words of decimal numbers against words computed
// independently (exact rational arithmetic outside this program, and the
// binary split of exactly representable doubles).
#include <cmath>
#include <random>

#include "AsmTestSupport.h"
#include "asm/DataWords.h"
#include "asm/FloatWord.h"
#include "channels/CharCodes.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

struct TFloatCase {
  const char* Text;
  TWord Word;
};

// Computed with exact fractions: characteristic = binary exponent + 128,
// fraction rounded to 27 bits with halves going up.
const TFloatCase Cases[] = {
    {"1.0", 0201400000000},
    {"0.5", 0200400000000},
    {"-1.0", 0601400000000},
    {"2.", 0202400000000},
    {".75", 0200600000000},
    {"0.1", 0175631463146},
    {"10.0", 0204500000000},
    {"1E3", 0212764000000},
    {"+1E+3", 0212764000000},
    {"3.14159265", 0202622077325},
    {"-2.5E-3", 0570507534122},
    {"6.02E23", 0317775723704},
    {"1.5E-10", 0140511664771},
    {"123456789.0", 0233726746425},
    {"1.000000007450580596923828125", 0201400000001},  // 1 + 2^-27: the half rounds up
    {"1.000000007450580596923828124", 0201400000000},  // just below the half
    {"0.99999999999", 0201400000000},                  // rounds up into the next binade
    {"1.7014117E38", 0377777777765},
    {"1.4693679385278594E-39", 0000400000000},         // 2^-129: characteristic 0
    {"0.0", 0},
    {"-0.0", 0400000000000},
};

class FloatWordTest : public MachineTest {};

TEST_F(FloatWordTest, DecimalNumbersGiveTheirFloatingPointWords) {
  for (const TFloatCase& C : Cases)
    EXPECT_EQ(DecimalWord({C.Text, 16}), C.Word) << C.Text << " gave " << codes::IntToOct(DecimalWord({C.Text, 16}), 12);
}

TEST_F(FloatWordTest, ValuesBeyondTheCharacteristicAreErrors) {
  for (const char* Text : {"1.7014118346E38", "1E39", "1E-40", "1.0E9999"}) {
    try {
      DecimalWord({Text, 16});
      ADD_FAILURE() << Text;
    } catch (const EAsmError& E) {
      EXPECT_EQ(E.Column, 16);
      EXPECT_EQ(std::string(E.what()), std::string("Floating-point value out of range: ") + Text);
    }
  }
}

// A double with at most 27 significant bits, split by frexp, is the word.
TEST_F(FloatWordTest, ExactBinaryValuesMatchTheirSplit) {
  std::mt19937_64 Rng(7094);
  for (int I = 0; I < 500; ++I) {
    const double Frac = double((Rng() & ((1u << 26) - 1)) | (1u << 26)) / double(1u << 27);
    const int Exp = int(Rng() % 200) - 100;
    const bool Negative = Rng() & 1;
    const double V = std::ldexp(Negative ? -Frac : Frac, Exp);
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.17E", V);
    int E2 = 0;
    const double M = std::frexp(std::fabs(V), &E2);
    const TWord Expected = (Negative ? PBitMask : 0) | (TWord(E2 + 128) << 27) | TWord(std::ldexp(M, 27));
    EXPECT_EQ(DecimalWord({Text, 16}), Expected) << Text;
  }
}

TEST_F(FloatWordTest, DecAssemblesIntegersAndFloatsSideBySide) {
  const auto Words = WordsOf("DEC", "1,-1,1.,-0,34359738367");
  const std::vector<TWord> Expected = {1, 0400000000001, 0201400000000, 0400000000000, 0377777777777};
  EXPECT_EQ(Words, Expected);
}

}  // namespace
}  // namespace orvix::test
