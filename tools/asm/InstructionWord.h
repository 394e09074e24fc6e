// The word of a machine instruction or channel command from its operation
// and operand subfields.
//
// Normal instructions: operation code in S,1-11, indirect flag ("*") in
// 12-13, tag in 18-20, address in 21-35; an instruction without indirect
// addressing may carry a count 0-63 in bits 12-17 as a third subfield (VLM,
// VDH, VDP). Prefix instructions (TXI, TIX, TNX, TXH, TXL, STR): prefix in
// S,1,2, decrement in 3-17, tag, address. +0760/-0760 instructions: the
// address field is the row's extension code and is not written; a tag may
// be; rows with unit numbers take the unit number as their operand.
// Channel commands: command code in S,1,2, word count (third subfield) in
// 3-17, the second subfield in bits 18-20 (4 indirect, 2 non-transmit; "*"
// sets 4), address in 21-35.
#pragma once
#include <vector>

#include "asm/OpcodeTable.h"
#include "asm/OperandFields.h"

namespace orvix::assembler {

// StarColumn is the card column of the "*" asking for indirect addressing
// (used only for its error).
TWord EncodeOperation(const TOpcode& Op, bool Indirect, int StarColumn,
                      const std::vector<TSubfield>& Fields, const TExprContext& Ctx);

}  // namespace orvix::assembler
