// Helpers of the channel and unit tests: tape frames and card images built
// from first principles (not from the emulator's own tables), channel command
// words, and access to units and trace lines.
#pragma once
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "channels/CharCodes.h"
#include "channels/DevLST.h"
#include "channels/DevRDR.h"
#include "channels/DevTAP.h"
#include "channels/PrintOut.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "processor/UCPUDefs.h"
#include "support/MachineFixture.h"
#include "tracing/TraceLog.h"

namespace orvix::test {

using Bytes = std::vector<uint8_t>;

// A binary-mode frame: the 6-bit value with odd parity over bits 0 to 6.
inline uint8_t BinFrame(uint8_t V) {
  V &= 077;
  return std::popcount(unsigned(V)) % 2 == 0 ? V | 0x40 : V;
}

// A BCD-mode frame of a core character: zone bit A inverted when bit B is
// set, the zero character as octal 12, even parity.
inline uint8_t BcdFrame(uint8_t C) {
  C &= 077;
  if (C & 020) C ^= 040;
  if (C == 0) C = 012;
  return std::popcount(unsigned(C)) % 2 == 1 ? C | 0x40 : C;
}

// The six binary frames of a word, the first with the record mark when First.
inline Bytes BinWord(TWord W, bool First = false) {
  Bytes F;
  for (int I = 0; I < 6; ++I) F.push_back(BinFrame(uint8_t(W >> (30 - 6 * I))));
  if (First) F[0] |= 0x80;
  return F;
}

// A binary record: its words as frames, the first frame marked.
inline Bytes BinRecord(const std::vector<TWord>& Words) {
  Bytes R;
  for (size_t I = 0; I < Words.size(); ++I) {
    Bytes F = BinWord(Words[I], I == 0);
    R.insert(R.end(), F.begin(), F.end());
  }
  return R;
}

inline void Append(Bytes& To, const Bytes& More) { To.insert(To.end(), More.begin(), More.end()); }

// A channel command word.
constexpr TWord Ccw(int Cmd, int Count, TAddr Addr, bool Indirect = false, bool NonXmit = false) {
  return (TWord(Cmd) << 33) | (TWord(Count) << 18) | (Indirect ? 0400000 : 0) |
         (NonXmit ? 0200000 : 0) | (Addr & 077777);
}

// The 12-row punch pattern of a character: row 12 = 0x800, 11 = 0x400,
// 0 = 0x200, 1..9 = 0x100..0x001.
inline uint16_t Punch(char C) {
  auto Digit = [](int D) -> uint16_t { return D == 0 ? 0x200 : uint16_t(0x100 >> (D - 1)); };
  if (C >= '0' && C <= '9') return Digit(C - '0');
  if (C >= 'A' && C <= 'I') return 0x800 | Digit(C - 'A' + 1);
  if (C >= 'J' && C <= 'R') return 0x400 | Digit(C - 'J' + 1);
  if (C >= 'S' && C <= 'Z') return 0x200 | Digit(C - 'S' + 2);
  if (C == '+') return 0x800;
  if (C == '-') return 0x400;
  if (C == '/') return 0x200 | Digit(1);
  // 8-3 and 8-4 alone, and under the 12, 11 and 0 zones.
  const std::string Eight3 = "=.$,", Eight4 = "')*(";
  const uint16_t Zones[] = {0, 0x800, 0x400, 0x200};
  if (const size_t Z = Eight3.find(C); Z != std::string::npos) return Zones[Z] | Digit(8) | Digit(3);
  if (const size_t Z = Eight4.find(C); Z != std::string::npos) return Zones[Z] | Digit(8) | Digit(4);
  return 0;  // blank
}

// The 24 row-binary words of a 72-column print or card image: rows 9, 8,
// ..., 1, 0, 11, 12, each a left word (columns 1-36) and a right word (37-72).
inline std::vector<TWord> RowBinaryImage(const std::string& Text) {
  std::vector<TWord> Words(24, 0);
  for (int W = 0; W < 24; ++W) {
    const uint16_t RowBit = uint16_t(1 << (W / 2));
    for (int I = 0; I < 36; ++I) {
      const size_t Col = size_t((W % 2) * 36 + I);
      if (Col < Text.size() && (Punch(Text[Col]) & RowBit)) Words[W] |= TWord(1) << (35 - I);
    }
  }
  return Words;
}

// One card in column-binary form.
inline Bytes CbnCard(const std::string& Text) {
  Bytes C(160, 0);
  for (size_t K = 0; K < 80 && K < Text.size(); ++K) {
    const uint16_t P = Punch(Text[K]);
    C[2 * K] = uint8_t(P >> 6);
    C[2 * K + 1] = uint8_t(P & 077);
  }
  return C;
}

// A column-binary card holding 24 row-binary words (fewer: the rest zero).
inline Bytes CbnFromWords(const std::vector<TWord>& Words) {
  uint16_t Col[81] = {};
  for (size_t W = 0; W < Words.size() && W < 24; ++W)
    for (int I = 0; I < 36; ++I)
      if ((Words[W] >> (35 - I)) & 1) Col[(W % 2) * 36 + I + 1] |= uint16_t(1 << (W / 2));
  Bytes C(160, 0);
  for (int K = 1; K <= 80; ++K) {
    C[2 * K - 2] = uint8_t(Col[K] >> 6);
    C[2 * K - 1] = uint8_t(Col[K] & 077);
  }
  return C;
}

inline void WriteBytes(const std::string& FN, const Bytes& B) {
  std::ofstream Out(FN, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(B.data()), std::streamsize(B.size()));
}

inline void WriteText(const std::string& FN, const std::string& Text) {
  std::ofstream Out(FN, std::ios::binary);
  Out << Text;
}

inline Bytes ReadBytes(const std::string& FN) {
  std::ifstream In(FN, std::ios::binary);
  std::ostringstream SS;
  SS << In.rdbuf();
  const std::string S = SS.str();
  return Bytes(S.begin(), S.end());
}

inline Bytes Medium(const chan::TDevice& D) {
  const std::string& S = D.IOStream.Bytes();
  return Bytes(S.begin(), S.end());
}

// Sends a device control request as the interface would.
inline void Control(uint16_t DA, uint16_t Code, int32_t IntParm = 0, const std::string& Text = "") {
  chan::TIOControl PM;
  PM.DevAddr = DA;
  PM.IOAction = Code;
  PM.IntParm = IntParm;
  PM.StrParm = Text.empty() ? nullptr : &Text;
  chan::GetDeviceRef(DA, true)->DeviceControl(PM);
}

// The unit at BCD address DA, found without addressing it (which would set its mode).
inline chan::TDevice& Unit(uint16_t DA) {
  for (auto& D : chan::DevicesList)
    if (D->DevAddr == DA) return *D;
  throw std::runtime_error("no unit at the address");
}

inline chan::TDevTAP& Tape(uint16_t DA) { return dynamic_cast<chan::TDevTAP&>(Unit(DA)); }

inline chan::TChannel& Chan(int CN) { return *chan::Channels[CN]; }

// The trace entries of a category, without their numbers.
inline std::vector<std::string> TraceOf(trace::TTraceID TI) {
  std::vector<std::string> L;
  for (const auto& E : trace::TraceList)
    if (E.ID == TI) L.push_back(E.Text.size() > 7 ? E.Text.substr(7) : E.Text);
  return L;
}

inline bool HasLine(trace::TTraceID TI, const std::string& Text) {
  for (const auto& L : TraceOf(TI))
    if (L == Text) return true;
  return false;
}

inline void Record(std::initializer_list<trace::TTraceID> IDs) {
  for (auto TI : IDs) trace::TraceRecdFlags |= trace::Bit(TI);
}

// Runs Fn and expects the emulator error with exactly Message.
template <typename F>
void ExpectError(F&& Fn, const std::string& Message) {
  try {
    Fn();
    ADD_FAILURE() << "no error; expected: " << Message;
  } catch (const EEmulatorError& E) {
    EXPECT_EQ(std::string(E.what()), Message);
  }
}

// Runs channel CN until it is idle, as the run loop's scans would.
inline void RunChannel(int CN) {
  chan::TChannel& Ch = Chan(CN);
  for (int Guard = 0; Ch.Active && Guard < 100000000; ++Guard) {
    if (Ch.Writing())
      Ch.OperateWR();
    else
      Ch.OperateRD();
  }
}

// Places the command words at CA and starts channel CN on them.
inline void StartProgram(int CN, TAddr CA, std::initializer_list<TWord> Commands) {
  TAddr At = CA;
  for (TWord W : Commands) core::Core[At++ & 077777] = W & WD36Mask;
  Chan(CN).LoadChannelCommand(CA);
}

}  // namespace orvix::test
