// Word types, field masks and shared constants of the 7094 processor.
#pragma once
#include <cstdint>

namespace orvix {

using TWord = int64_t;   // one 36-bit word; machine bit b has the value 2^(35-b)
using TAddr = int32_t;   // an address or index value
using TInst = uint16_t;  // a 12-bit operation code, sign = octal 4000
using TComd = uint8_t;   // a channel command code

// Word field masks (octal).
constexpr TWord LfHAMask = 0777777000000;
constexpr TWord RtHAMask = 0000000777777;
constexpr TWord IOpCMask = 0777700000000;
constexpr TWord FlagMask = 0000060000000;
constexpr TWord TagsMask = 0000000700000;
constexpr TWord AddrMask = 0000000077777;
constexpr TWord DecrMask = 0077777000000;
constexpr TWord PrfxMask = 0700000000000;
constexpr TWord TrapMask = 0000377000377;
constexpr TWord VLACMask = 0000077000000;
constexpr TWord NotAddrMask = 0777777700000;
constexpr TWord NotDecrMask = 0700000777777;
constexpr TWord NotPrfxMask = 0077777777777;
constexpr TWord NotTagsMask = 0777777077777;
constexpr TWord COpCMask = 0700000000000;
constexpr TWord COpFMask = 0000000400000;
constexpr TWord COpNMask = 0000000200000;
constexpr TWord COpWMask = 0077777000000;
constexpr TWord DAChMask = 0000000017000;
constexpr TWord DAUnMask = 0000000000017;
constexpr TWord QBitMask = 01000000000000;
constexpr TWord PBitMask = 0400000000000;
constexpr TWord Bit1Mask = 0200000000000;
constexpr TWord LowBMask = 0000000000001;
constexpr TWord WD35Mask = 0377777777777;
constexpr TWord WD36Mask = 0777777777777;
constexpr TWord WD37Mask = 01777777777777;
constexpr TWord CharMask = 0770000000000;

// Field shifts.
constexpr int IOpCShft = 24;
constexpr int FlagShft = 22;
constexpr int DecrShft = 18;
constexpr int HalfShft = 18;
constexpr int TagsShft = 15;
constexpr int COpCShft = 33;
constexpr int COpWShft = 18;
constexpr int COpNShft = 15;
constexpr int DAChShft = 9;

// The fields of an instruction word.
inline TInst OpPart(TWord W) { return static_cast<TInst>((W & IOpCMask) >> IOpCShft); }
inline uint8_t FlagPart(TWord W) { return static_cast<uint8_t>((W & FlagMask) >> FlagShft); }
inline uint8_t TagPart(TWord W) { return static_cast<uint8_t>((W & TagsMask) >> TagsShft); }
inline TAddr DecrPart(TWord W) { return static_cast<TAddr>((W & DecrMask) >> DecrShft); }
inline TAddr AddrPart(TWord W) { return static_cast<TAddr>(W & AddrMask); }

// Core storage size limit; also the "no address" value of address variables.
constexpr TAddr MaxCore = 32768;
constexpr TAddr NoAddr = MaxCore;

// How the last instruction changed the instruction counter.
enum TTranCode : uint8_t { TCNONE, TCFPSP, TCTRAP, TCTRAN, TCTEST };

// Accumulator sign argument of SetAS.
enum TACSign : uint8_t { SA0, SA1, SAX };

}  // namespace orvix
