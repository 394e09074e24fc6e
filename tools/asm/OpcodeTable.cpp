/*
 * Builds the map from operation names to their codes and looks names up in it. Instruction rows
 * are gathered by trimmed name, then sorted and reduced to one entry or a set of units; channel
 * commands are added last. Entries point into the instruction table, so both source tables have to
 * be filled before a TOpcodeTable is made.
 */
#include "asm/OpcodeTable.h"

#include <algorithm>
#include <tuple>

#include "channels/XChanDevs.h"

namespace orvix::assembler {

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
    // Sorting puts the lowest code first and makes Entries[N - 1] the row of unit N.
    std::sort(List.begin(), List.end(), Before);
    TOpcode& Op = Ops[Name];
    Op.Mnemonic = Name;
    if (List.size() > 1 && AreUnits(List))
      Op.Entries = List;
    else
      Op.Entries = {List.front()};
  }
  for (int I = 0; I < chan::LastComd; ++I) {
    const chan::TCommand& C = chan::Commands[I];
    TOpcode& Op = Ops[C.Mnemonic];
    Op.Mnemonic = C.Mnemonic;
    Op.Channel = true;
    Op.CommandCode = C.Opcode;
  }
}

const TOpcode* TOpcodeTable::Find(const std::string& Mnemonic) const {
  // The pointer returned leads into Ops, so it must not outlive the table.
  auto It = Ops.find(Mnemonic);
  return It == Ops.end() ? nullptr : &It->second;
}

}  // namespace orvix::assembler
