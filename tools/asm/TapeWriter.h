// A self-loading binary tape image (.BIN): one byte a frame, six frames a
// word (most significant six bits first), each frame with odd parity in bit 6
// as the binary mode writes it, the first frame of every record with bit 7;
// the program's records are followed by a file mark (143).
#pragma once
#include <string>
#include <vector>

#include "asm/ProgramImage.h"

namespace orvix::assembler {

// A load record holds at most this many program words (the largest count
// of its IORP).
constexpr size_t MaxBlockWords = 077777;

// The frames of one record holding Words.
std::string RecordFrames(const std::vector<TWord>& Words);

// The whole tape: the bootstrap record, the load records and a file mark.
// Raises std::runtime_error when there is no room for the loader.
std::string TapeBytes(const TProgramImage& Image);

}  // namespace orvix::assembler
