// The predecoded instructions of the run loop's fast path: for each core
// location, the word last fetched from it, decoded once into its table entry,
// its fields and the address modification the fetch applies, and the way the
// fast path executes it.
//
// An entry is trusted only while it holds the word that is now in core: every
// fetch compares the two and decodes afresh when they differ. So a word
// written by any path — an instruction's store, a channel, the console, a
// script, a core load or clear, a test writing core directly — is decoded
// again on its next fetch, and no writer has to know about the cache. The
// entries also name table entries, so whoever rebuilds the instruction table
// drops them all in every machine it keeps (Flush).
#pragma once
#include <cstdint>

#include "machine/Machine.h"
#include "processor/UCPUDefs.h"
#include "processor/XInstrDefine.h"

namespace orvix::icache {

// Entry E := the decoded form of the core word W.
void Decode(TDecoded& E, TWord W);

// Drops every entry of M (the instruction table has been rebuilt).
void Flush(TMachine& M);

}  // namespace orvix::icache
