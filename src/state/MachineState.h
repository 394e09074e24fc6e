// Saving and restoring the whole machine: configuration, registers, core,
// channels, every unit with its position and medium, the printed page and
// the instruction counts (docs/machine-state.md).
#pragma once
#include <string>

#include "machine/Machine.h"
#include "state/StateDocument.h"

namespace orvix::state {

// Machine M as a document. A medium written since it was mounted (or not
// from a file at all) is embedded whole; one that is still its file's bytes
// is named by the file's path, size and SHA-256. EmbedAll embeds every medium.
TStateDocument CaptureMachine(TMachine& M, bool EmbedAll = false);

// Makes machine M what D describes. Every medium D names by file is checked
// first; any failure (EStateError) leaves the machine as it was.
void ApplyMachine(TMachine& M, const TStateDocument& D);

// Writes M's state to FN (whole or not at all).
void SaveMachineState(TMachine& M, const std::string& FN);

// Restores M from FN; a file that cannot be taken is refused with
// an EStateError naming it and the reason, the machine left as it was.
void RestoreMachineState(TMachine& M, const std::string& FN);

}  // namespace orvix::state
