#include "asm/OpcodeTable.h"

#include <algorithm>
#include <tuple>

namespace orvix::assembler {

const char* const ChannelCommandNames[8] = {"IOCD", "TCH", "IORP", "IORT", "IOCP", "IOCT", "IOSP", "IOST"};

namespace {

using itab::TInstruction;

std::string Trimmed(const std::string& S) { return S.substr(0, S.find_last_not_of(' ') + 1); }

bool Before(const TInstruction* A, const TInstruction* B) {
  return std::tie(A->OpCode, A->EOCode) < std::tie(B->OpCode, B->EOCode);
}

// Rows of one +0760/-0760 code that differ only in their address.
bool AreUnits(const std::vector<const TInstruction*>& Rows) {
  return std::all_of(Rows.begin(), Rows.end(), [&](const TInstruction* IR) {
    return IR->InstForm == itab::IFLONG && IR->OpCode == Rows[0]->OpCode;
  });
}

}  // namespace

TOpcodeTable::TOpcodeTable() {
  std::map<std::string, std::vector<const TInstruction*>> Rows;
  for (const TInstruction* IR : itab::InstructionTable) {
    if (!IR) continue;
    const std::string Name = Trimmed(IR->Mnemonic);
    if (Name.empty() || Name.back() == '!') continue;
    Rows[Name].push_back(IR);
  }
  for (auto& [Name, List] : Rows) {
    std::sort(List.begin(), List.end(), Before);
    TOpcode& Op = Ops[Name];
    Op.Mnemonic = Name;
    if (List.size() > 1 && AreUnits(List))
      Op.Entries = List;
    else
      Op.Entries = {List.front()};
  }
  for (uint8_t Code = 0; Code < 8; ++Code) {
    TOpcode& Op = Ops[ChannelCommandNames[Code]];
    Op.Mnemonic = ChannelCommandNames[Code];
    Op.Channel = true;
    Op.CommandCode = Code;
  }
}

const TOpcode* TOpcodeTable::Find(const std::string& Mnemonic) const {
  auto It = Ops.find(Mnemonic);
  return It == Ops.end() ? nullptr : &It->second;
}

}  // namespace orvix::assembler
