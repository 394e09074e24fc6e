/*
 * Turns textual rows describing operations into heap-allocated entries, hashes them, and answers
 * the decoder's lookups. A row goes through DIN, or through CIN when it stands for a family of
 * channel instructions, and StoreICR places the result in the hash table, which owns it. Two
 * direct-index arrays are then filled from that table and borrow its pointers, so they must be
 * rebuilt or cleared whenever it changes. The same entries supply the slots for the use counts and
 * the names in the count log.
 */
#include "processor/XInstrDefine.h"

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "channels/CharCodes.h"
#include "processor/InstrTiming.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "processor/InstrCache.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::itab {

TInstruction* InstructionTable[HashPrim] = {};
TInstruction* FastDecode[4096] = {};
TInstruction* FastLong[2][32768] = {};

namespace {

uint32_t OctalValue(const std::string& S) {
  uint32_t V = 0;
  for (char C : S) V = (V << 3) | uint32_t(C - '0');
  return V;
}

std::string Octal(uint32_t V, int Digits) { return codes::IntToOct(V, static_cast<uint8_t>(Digits)); }

// A row of the table that cannot be entered: a fault of the table itself,
// found when it is built, before any machine runs.
[[noreturn]] void TableError(const std::string& EM) { throw EEmulatorError(EM); }

void ReplaceFirst(std::string& S, char Marker, char Value) {
  auto P = S.find(Marker);
  if (P != std::string::npos) S[P] = Value;
}

// Fills the fetch's decode tables from the hash table, with the same lookup.
void BuildFastDecode() {
  // Codes whose entry depends on the address stay null here, because FastLookup sends them to
  // FastLong. A prefix entry repeats across all codes sharing its top three bits.
  for (uint32_t Op = 0; Op < 4096; ++Op)
    FastDecode[Op] = KeyForm(TInst(Op)) == IFLONG ? nullptr : DecodeEntry(TInst(Op), 0);
  // Sign matches FastLookup's InstReg >> 11: 0760 gives row 0 and 04760 gives row 1.
  for (int Sign = 0; Sign < 2; ++Sign)
    for (uint32_t Ad = 0; Ad < 32768; ++Ad)
      FastLong[Sign][Ad] = DecodeEntry(Sign ? 04760 : 0760, TAddr(Ad));
}

}  // namespace

// The old entries must go first, or they would still occupy their slots while the new ones are
// stored. The decode tables come last because they read the finished hash table.
void InstInit() {
  DropInstTable();
  LoadInstTable();
  BuildFastDecode();
}

void InstTableOnce() {
  for (const TInstruction* IR : InstructionTable)
    if (IR) return;
  InstInit();
}

// OS is read by column: form letter, sign, four octal digits of operation code, and for long forms
// five address digits from column 7. A minus sign adds 04000, so "-0760" becomes 04760.
void DIN(TExProc EP, uint8_t SC, const std::string& OS, uint8_t CN, const std::string& AF,
         const std::string& MN, const std::string& ID) {
  auto IR = std::make_unique<TInstruction>();
  IR->ExProc = EP;
  IR->ExRef = SC;
  IR->Mnemonic = Pad(MN.substr(0, 4), 4);
  IR->Desc = ID.substr(0, 50);
  IR->ChanID = CN;
  IR->OpCode = static_cast<uint16_t>(OctalValue(OS.substr(2, 4)) + (OS[1] == '-' ? 04000 : 0));
  switch (OS[0]) {
    case ' ':
    case 'A':
    case 'B':
      IR->InstForm = IFNORM;
      IR->HashArg = IR->OpCode;
      break;
    case 'C':
    case 'D':
    case 'L':
      IR->InstForm = IFLONG;
      IR->EOCode = static_cast<int32_t>(OctalValue(OS.substr(7, 5)));
      // Must equal DecodeKey's result. The 15-bit address overlaps the shifted code by two bits,
      // but the low four bits of 0760 are zero, so nothing collides.
      IR->HashArg = (int32_t(IR->OpCode) << 13) | IR->EOCode;
      break;
    case 'S':
      IR->InstForm = IFSHRT;
      IR->HashArg = IR->OpCode >> 9;
      break;
    default:
      TableError("Bad D format code");
  }
  IR->IdxModEn = AF.size() > 0 && AF[0] == 'X';
  IR->IndAdrEn = AF.size() > 1 && AF[1] == 'I';
  // Needs the mnemonic and the indirect flag, so both are set above.
  IR->Cycles = BaseCycles(IR->Mnemonic, IR->IndAdrEn);
  IR->FloatL[0] = static_cast<uint8_t>(cpu::FloatLCycles(7090, SC));
  IR->FloatL[1] = static_cast<uint8_t>(cpu::FloatLCycles(7094, SC));
  StoreICR(IR.release());
}

// Expands one row into entries for channels A to H, numbered 1 to 8. In form D, CN is the highest
// unit offset rather than a channel.
void CIN(TExProc EP, uint8_t SC, const std::string& OS, uint8_t CN, const std::string& AF,
         const std::string& MN, const std::string& ID) {
  for (int CI = 1; CI <= 8; ++CI) {
    const char CH = static_cast<char>(64 + CI);
    std::string M = MN;
    if (M.size() >= 4) M[3] = CH;
    std::string Desc = ID;
    ReplaceFirst(Desc, '#', CH);
    std::string P = OS;
    switch (OS[0]) {
      case 'A':
        P[5] = static_cast<char>('0' + CI - 1);
        break;
      case 'B':
        // Channels pair up on one digit, odd ones plus and even ones minus: channel 3 gets '+' and
        // digit + 1, channel 4 '-' and the same digit.
        P[1] = (CI % 2) ? '+' : '-';
        P[5] = static_cast<char>(P[5] + (CI - 1) / 2);
        break;
      case 'C':
      case 'D':
        P.replace(7, 2, Octal(CI, 2));
        break;
      default:
        TableError("Bad C format code");
    }
    if (OS[0] == 'D') {
      const uint32_t BV = OctalValue(P.substr(9, 3));
      // Runs CN + 1 times, so CN = 0 still enters one unit.
      for (int FI = 0; FI <= CN; ++FI) {
        std::string U = P;
        U.replace(9, 3, Octal(BV + FI, 3));
        std::string UD = Desc;
        ReplaceFirst(UD, '%', static_cast<char>(49 + FI));
        DIN(EP, SC, U, static_cast<uint8_t>(CI), AF, M, UD);
      }
    } else {
      DIN(EP, SC, P, static_cast<uint8_t>(CI), AF, M, Desc);
    }
  }
}

uint16_t HashValue(uint32_t HA) {
  uint32_t RR = 0;
  for (int I = 0; I < 28; ++I) RR = ((HA ^ RR) << 1) + 7;
  return static_cast<uint16_t>(RR % HashPrim);
}

// Takes ownership of IR, and frees it if all four probes are occupied.
void StoreICR(TInstruction* IR) {
  int HV = HashValue(static_cast<uint32_t>(IR->HashArg));
  for (int Probe = 0; Probe < 4; ++Probe) {
    if (!InstructionTable[HV]) {
      IR->Slot = static_cast<uint16_t>(HV);
      InstructionTable[HV] = IR;
      return;
    }
    HV = (HV + 13) % HashPrim;
  }
  std::string MN = IR->Mnemonic;
  delete IR;
  TableError("Too many ICR synonyms for " + MN);
}

TInstruction* FindICR(uint32_t HA) {
  int HV = HashValue(HA);
  for (int Probe = 0; Probe < 4; ++Probe) {
    TInstruction* IR = InstructionTable[HV];
    // An empty slot ends the search, since entries are never removed singly and a stored key
    // cannot lie beyond a gap.
    if (!IR) return nullptr;
    if (static_cast<uint32_t>(IR->HashArg) == HA) return IR;
    HV = (HV + 13) % HashPrim;
  }
  return nullptr;
}

TInstruction& LoadICR(uint32_t HA) {
  if (TInstruction* IR = FindICR(HA)) return *IR;
  throw EEmulatorError("No instruction of hash argument " + codes::IntToOct(int32_t(HA), 8));
}

TInstruction* DecodeEntry(TInst InstReg, TAddr Addr) {
  TInstruction* IR = FindICR(DecodeKey(InstReg, Addr));
  return IR && IR->InstForm == KeyForm(InstReg) ? IR : nullptr;
}

void InvalidOpCode(TMachine& M) {
  // A failure to save the trace must not replace the operation code error raised below.
  try {
    trace::SaveTraceUnasked(M.Folders, M.Log);
  } catch (const std::exception&) {
  }
  const cpu::TProcessorState& P = M.Proc;
  throw EEmulatorError("Invalid OpCode: " + codes::InstOct(P.InstReg) + "." +
                       codes::IntToOct(P.AddrFld, 5) + " at " + codes::IntToOct(P.PrevICtr, 5));
}

void What(TMachine& M, const TInstruction& IR) {
  Error(M, "Unhandled instruction at addr " + codes::IntToOct(M.Proc.PrevICtr, 5) + ": " +
               IR.Mnemonic + " - " + IR.Desc);
}

std::string CountLogText(TMachine& M) {
  const int64_t Count = M.Proc.InstCount;
  // The set orders the lines by their text, which starts with the percentage, and keeps identical
  // lines once.
  std::set<std::string> Lines;
  for (const TInstruction* IR : InstructionTable) {
    if (!IR) continue;
    std::string D = IR->Desc.substr(0, IR->Desc.find('('));
    D = D.substr(0, D.find('@'));
    const int64_t Uses = UseCount(M, *IR);
    double Pct = Count == 0 ? 0.0 : double(Uses) / double(Count) * 100.0;
    char Head[40];
    std::snprintf(Head, sizeof Head, "%6.3f %10lld ", Pct, static_cast<long long>(Uses));
    Lines.insert(Head + Pad(IR->Mnemonic, 7) + D);
  }
  std::string Text = "%Total      Count Mnemon Desc\r\n";
  for (const auto& L : Lines) Text += L + "\r\n";
  return Text;
}

void SaveCountLog(TMachine& M) {
  bool Any = false;
  for (const TInstruction* IR : InstructionTable) Any = Any || IR;
  if (M.InstCountLogging && Any)
    WriteFileAtomic(paths::OutputFilePath(M.Folders, "Orvix_Instruction_Counts.Log"), CountLogText(M));
}

void DropInstTable() {
  for (TInstruction*& IR : InstructionTable) {
    delete IR;
    IR = nullptr;
  }
  // These pointers named the entries just deleted, so they are cleared, not freed again.
  for (auto& E : FastDecode) E = nullptr;
  for (auto& Row : FastLong)
    for (auto& E : Row) E = nullptr;
}

}  // namespace orvix::itab
