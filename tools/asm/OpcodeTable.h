// The operation names the assembler knows, taken from the processor's
// instruction table and from the channels' table of commands.
//
// Every mnemonic of the table is accepted as written, per-channel variants
// included (SCHA ... SCHH). Rows whose mnemonic ends in "!" are further codes
// of an instruction that already has a name and are not accepted as names.
// Where several rows share a name:
//  - rows of one +0760/-0760 code that differ only in the address (the
//    printer hub and punch rows such as SPRA) form one operation whose
//    operand is the unit number 1, 2, ... in the order of their addresses;
//  - otherwise the row with the lowest operation code is the name's code
//    (CVR is +0114).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "processor/XInstrDefine.h"

namespace orvix::assembler {

struct TOpcode {
  std::string Mnemonic;
  bool Channel = false;     // a channel command word
  uint8_t CommandCode = 0;  // its command code 0 to 7
  // The instruction's table entry; several for an operation with unit numbers.
  std::vector<const itab::TInstruction*> Entries;
};

class TOpcodeTable {
 public:
  // Builds the names from the instruction table and the command table as
  // they stand (itab::InstInit, chan::SetupCommands).
  TOpcodeTable();
  // The operation of a name, or null.
  const TOpcode* Find(const std::string& Mnemonic) const;
  const std::map<std::string, TOpcode>& All() const { return Ops; }

 private:
  std::map<std::string, TOpcode> Ops;
};

}  // namespace orvix::assembler
