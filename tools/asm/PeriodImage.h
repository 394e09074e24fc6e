// Between the two dialects' results: the words of period source as one
// program image (for Orvix's self-loading deck and tape), and a program
// image as one assembly (for IBM's deck).
#pragma once
#include "asm/PeriodAssembly.h"
#include "asm/ProgramImage.h"

namespace orvix::assembler {

// The words of all assemblies; the start is the last one's. Raises
// std::runtime_error when two assemblies load the same location (only IBM's
// deck, loaded assembly after assembly, keeps both) or when a word is at
// location 1, where Orvix's loader puts its transfer to the start.
TProgramImage PeriodImage(const TPeriodAssembly& A);

// The image as one assembly: its runs of words and its start.
TPeriodAssembly ImageAssembly(const TProgramImage& Image);

}  // namespace orvix::assembler
