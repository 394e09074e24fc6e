// The instruction table: one entry per operation the processor knows, kept in
// an open-addressed hash table keyed by the decode key of the fetch.
#pragma once
#include <cstdint>
#include <string>

#include "machine/Machine.h"
#include "processor/UCPUDefs.h"
#include "processor/UseCountsState.h"

namespace orvix::itab {

enum TIFormat : uint8_t { IFNORM, IFLONG, IFSHRT };

struct TInstruction;
using TExProc = void (*)(TMachine& M, TInstruction& IR);

struct TInstruction {
  int32_t HashArg = 0;
  TIFormat InstForm = IFNORM;
  uint16_t OpCode = 0;
  int32_t EOCode = 0;
  TExProc ExProc = nullptr;
  uint8_t ExRef = 0;
  uint8_t ChanID = 0;
  bool IdxModEn = false;
  bool IndAdrEn = false;
  std::string Mnemonic;  // four characters, three-letter mnemonics end in a blank
  std::string Desc;      // trace description template
  uint16_t Slot = 0;  // where the table holds it: its use count's index
  uint8_t Cycles = 1;  // its I and E cycles (InstrTiming.h)
  // The L cycles of its subcode taken as a single-precision floating-point
  // operation, on the 709 and 7090 and on the 7094 (read only by that family).
  uint8_t FloatL[2] = {};
};

constexpr int TableEntries = 384;

extern TInstruction* InstructionTable[HashPrim];
// How often IR has run on M (the counts are indexed by table slot).
inline int64_t& UseCount(TMachine& M, const TInstruction& IR) { return M.Uses.Count[IR.Slot]; }

// Builds the table anew (its slots, and so the counts' indexes, come out the
// same every time). A machine's predecoded copy names the old entries: flush it
// (icache::Flush).
void InstInit();
// Builds the table unless it is built: the programs build it once.
void InstTableOnce();
void LoadInstTable();
void DIN(TExProc EP, uint8_t SC, const std::string& OS, uint8_t CN, const std::string& AF,
         const std::string& MN, const std::string& ID);
void CIN(TExProc EP, uint8_t SC, const std::string& OS, uint8_t CN, const std::string& AF,
         const std::string& MN, const std::string& ID);
void StoreICR(TInstruction* IR);
uint16_t HashValue(uint32_t HA);
TInstruction* FindICR(uint32_t HA);  // the lookup without the error: null when absent
TInstruction& LoadICR(uint32_t HA);  // raises EEmulatorError when absent
// The entry an instruction word decodes to: the lookup of its decode key,
// accepted only when the entry has the form that kind of key stands for, so
// that the operation codes +0001 to +0007 are not taken for the prefix
// instructions whose keys share those values. Null when there is none.
TInstruction* DecodeEntry(TInst InstReg, TAddr Addr);
// Saves the trace log and raises the invalid operation code error for the
// instruction in the fetch registers.
[[noreturn]] void InvalidOpCode(TMachine& M);
// The unhandled instruction error for IR at the last fetch of M.
[[noreturn]] void What(TMachine& M, const TInstruction& IR);
// The use counts of M as a log, one line an instruction.
std::string CountLogText(TMachine& M);
// Writes the instruction-count log of M when its counting is on and there is
// a table.
void SaveCountLog(TMachine& M);
// Frees the table (the count log is the session's to write first).
void DropInstTable();

// The fetch decodes through these tables, filled once from the hash table
// with the same lookup: entry by 12-bit operation code (prefix codes included),
// and for the +0760 and -0760 codes entry by the address field.
extern TInstruction* FastDecode[4096];
extern TInstruction* FastLong[2][32768];

// The form of entry a decode key stands for.
inline TIFormat KeyForm(TInst InstReg) {
  if (InstReg & 03000) return IFSHRT;
  if ((InstReg & 03777) == 0760) return IFLONG;
  return IFNORM;
}

// The decode key of an instruction's operation code and fetched address field.
inline uint32_t DecodeKey(TInst InstReg, TAddr Addr) {
  if (InstReg & 03000) return InstReg >> 9;
  if (InstReg == 0760 || InstReg == 04760) return (uint32_t(InstReg) << 13) | uint32_t(Addr);
  return InstReg;
}

inline TInstruction* FastLookup(TInst InstReg, TAddr Addr) {
  if ((InstReg & 03777) == 0760) return FastLong[InstReg >> 11][Addr];
  return FastDecode[InstReg];
}

}  // namespace orvix::itab
