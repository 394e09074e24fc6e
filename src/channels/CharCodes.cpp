/*
 * Converts between 6-bit BCD codes, display characters, card punch patterns and tape frames, and
 * formats words and numbers as text. The two reverse tables are filled from the forward ones
 * during static initialization and serve as plain lookups afterwards. ParityW and ParityR are the
 * two directions of the tape path and must agree on how a zero code is written.
 */
#include "channels/CharCodes.h"

#include <cstring>

#include "tracing/TraceLog.h"

namespace orvix::codes {

const uint16_t TabBCDtoCRD[64] = {
    0x200, 0x100, 0x080, 0x040, 0x020, 0x010, 0x008, 0x004,  // 00-07
    0x002, 0x001, 0x082, 0x042, 0x022, 0x012, 0x00A, 0x006,  // 10-17
    0x800, 0x900, 0x880, 0x840, 0x820, 0x810, 0x808, 0x804,  // 20-27
    0x802, 0x801, 0xA00, 0x842, 0x822, 0x812, 0x80A, 0x806,  // 30-37
    0x400, 0x500, 0x480, 0x440, 0x420, 0x410, 0x408, 0x404,  // 40-47
    0x402, 0x401, 0x600, 0x442, 0x422, 0x412, 0x40A, 0x406,  // 50-57
    0x000, 0x300, 0x280, 0x240, 0x220, 0x210, 0x208, 0x204,  // 60-67
    0x202, 0x201, 0x282, 0x242, 0x222, 0x212, 0x20A, 0x206,  // 70-77
};

uint8_t TabAscToBCD[256];
uint8_t TabCrdToBCD[4096];

namespace {
// The translation tables are built when the program starts.
struct TBuildTables {
  // The forward tables are compile-time constants and so are ready here, but a static initializer
  // in another source file cannot count on the reverse tables being filled yet.
  TBuildTables() {
    GenAsc2BcdTab();
    GenCrd2BcdTab();
  }
} BuildTables;
}  // namespace

void GenAsc2BcdTab() {
  std::memset(TabAscToBCD, 012, sizeof TabAscToBCD);
  for (int N = 0; N < 64; ++N) TabAscToBCD[static_cast<unsigned char>(TabBCDtoASC[N])] = N;
}

void GenCrd2BcdTab() {
  // A hole pattern that matches no code reads as 060, the blank.
  std::memset(TabCrdToBCD, 060, sizeof TabCrdToBCD);
  for (int N = 0; N < 64; ++N) TabCrdToBCD[TabBCDtoCRD[N]] = N;
}

uint8_t Swizzle(uint8_t BB) {
  if (BB == FileMark) return BB;
  BB &= 0xBF;
  // Exchanges the zones 0x10 and 0x30: 0x11 becomes 0x31, and 0x31 becomes 0x11.
  if (BB & 0x10) BB ^= 0x20;
  return BB;
}

uint8_t ParityW(uint8_t BB, bool BinMode) {
  if (BB == FileMark) return FileMark;
  uint8_t V = BB & 0x3F;
  if (BinMode) {
    V |= OddParityTab[V];
  } else {
    V |= EvenParityTab[V];
    // A zero code in even parity would be an empty frame, so it is written as 012, whose two 1
    // bits are already even. ParityR turns 012 back into 0.
    if (V == 0) V = 012;
  }
  if (BB & 0x80) V |= 0x80;
  return V;
}

uint8_t ParityR(TMachine& M, uint8_t BB, bool BinMode, const std::string& DAStr, int32_t DP) {
  if (BB == FileMark || BB == 0) return BB;
  bool Mark = BB & 0x80;
  uint8_t V = BB & 0x3F;
  // A parity error is only traced; the six data bits are still returned.
  if (!ParityFits(BB, BinMode) && trace::Recorded(M, trace::TIDEV))
    trace::Trace(M, trace::TIDEV, "Dev   " + DAStr + " Parity Error at " + std::to_string(DP));
  if (!BinMode && V == 012) V = 0;
  return Mark ? (V | 0x80) : V;
}

std::string WordDump(int64_t WD) {
  std::string S(6, ' ');
  for (int I = 5; I >= 0; --I, WD >>= 6) S[I] = TabBCDtoASC[WD & 077];
  return S;
}

std::string Num2Str(int64_t IV, uint8_t ND, bool HM) {
  static const char Digits[] = "0123456789ABCDEF";
  const int Bits = HM ? 4 : 3;
  const uint64_t Mask = HM ? 0xF : 07;
  // Unsigned, so shifts bring in zeros. Digits beyond ND are lost: octal 1234567 in five digits
  // gives "34567".
  uint64_t V = static_cast<uint64_t>(IV);
  std::string S(ND, '0');
  for (int I = ND - 1; I >= 0; --I) {
    S[I] = Digits[V & Mask];
    V >>= Bits;
  }
  return S;
}

std::string IntToOct(int64_t IV, uint8_t ND) { return Num2Str(IV, ND, false); }

int64_t OctStrToInt(const std::string& OS) {
  uint64_t V = 0;
  for (char C : OS) V = (V << 3) | static_cast<uint64_t>(static_cast<int64_t>(C - 48));
  return static_cast<int64_t>(V);
}

// Bit 04000 becomes the sign, so 04760 gives "-0760".
std::string InstOct(uint16_t OC) {
  std::string S = (OC & 04000) ? "-" : "+";
  S += char('0' + ((OC >> 9) & 3));
  return S + IntToOct(OC & 0777, 3);
}

}  // namespace orvix::codes
