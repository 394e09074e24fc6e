// The machine's 6-bit BCD character code, its card and tape forms, and the
// number formatting used by every display and trace line.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace orvix {
struct TMachine;
}

namespace orvix::codes {

// Display character of each BCD code (b t g d r f stand for unprintable codes).
constexpr const char* TabBCDtoASC =
    "0123456789b=':>t+ABCDEFGHI?.)[<g-JKLMNOPQR!$*];d /STUVWXYZr,(^\\f";
// Card punch pattern of each BCD code: row 12 = 0x800, 11 = 0x400, 0 = 0x200, 1..9 = 0x100..0x001.
extern const uint16_t TabBCDtoCRD[64];
extern uint8_t TabAscToBCD[256];
extern uint8_t TabCrdToBCD[4096];

// Parity bit (0x40 or 0) of a 6-bit frame value, odd or even.
constexpr std::array<uint8_t, 64> MakeParityTab(bool Odd) {
  std::array<uint8_t, 64> T{};
  for (int V = 0; V < 64; ++V) {
    int Ones = 0;
    for (int B = V; B; B >>= 1) Ones += B & 1;
    T[V] = ((Ones % 2 == 0) == Odd) ? 0x40 : 0x00;
  }
  return T;
}
inline constexpr std::array<uint8_t, 64> OddParityTab = MakeParityTab(true);
inline constexpr std::array<uint8_t, 64> EvenParityTab = MakeParityTab(false);
constexpr uint8_t FileMark = 143;  // 0x8F: a tape file mark in an image file

void GenAsc2BcdTab();
void GenCrd2BcdTab();

uint8_t ParityW(uint8_t BB, bool BinMode);
uint8_t ParityR(TMachine& M, uint8_t BB, bool BinMode, const std::string& DAStr, int32_t DP);
// Does the frame BB (record mark aside) carry the parity bit of the mode?
inline bool ParityFits(uint8_t BB, bool BinMode) {
  const uint8_t V = BB & 0x3F;
  return (BB & 0x7F) == (V | (BinMode ? OddParityTab[V] : EvenParityTab[V]));
}
uint8_t Swizzle(uint8_t BB);

std::string WordDump(int64_t WD);
std::string IntToOct(int64_t IV, uint8_t ND);
std::string Num2Str(int64_t IV, uint8_t ND, bool HM);
int64_t OctStrToInt(const std::string& OS);
std::string InstOct(uint16_t OC);

// The BCD code of a text character: bytes of 0x60 and above are folded to
// upper case first, as every text reader does.
inline uint8_t TextToBCD(unsigned char C) { return TabAscToBCD[C >= 0x60 ? (C & 0x5F) : C]; }

}  // namespace orvix::codes
