// The trace log: categorised, numbered entries that every part of the
// emulator records, and the trace file they are saved to.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "base/Host.h"
#include "machine/Machine.h"
#include "tracing/TraceLogState.h"

namespace orvix::trace {

inline bool Recorded(const TMachine& M, TTraceID TI) { return (M.Log.TraceRecdFlags >> TI) & 1u; }
constexpr TTraceIDSet Bit(TTraceID TI) { return TTraceIDSet(1u << TI); }

// The file character of a category, and the category of a file character.
char CategoryChar(TTraceID TI);
TTraceID CategoryOf(char C);

// An entry of category TI in the log of M, numbered; at the log's limit the
// log is saved once and the run stops.
void Trace(TMachine& M, TTraceID TI, const std::string& TS);
void AddTraceEntry(TTraceLog& L, const std::string& TS, TTraceID TI);
void ClearTrace(TTraceLog& L);
void ShowLastTrace();
// Saves the log to FN (Orvix.TRC in F's output folder when empty; a bare name
// goes there too), replacing it.
void SaveTrace(const paths::TFolders& F, TTraceLog& L, const std::string& FN);
// The save made without the operator asking (at a failure, at the trace
// limit): nothing when no entry was added since the last save; a file this
// log did not write is never replaced, the log goes to the first free
// Orvix-N.TRC instead. Returns the path written, empty when none.
std::string SaveTraceUnasked(const paths::TFolders& F, TTraceLog& L);
void LoadTrace(TTraceLog& L, const std::string& FN);
bool SaveFirstCheck(const paths::TFolders& F, TTraceLog& L);
// Asks "Save current trace data?" when the log holds unsaved entries, with
// Cancel as a third answer: Yes saves it; No lets it go; Cancel leaves it as
// it is, still to be asked about. No when there is nothing to ask.
TMsgResult AskToSaveTrace(const paths::TFolders& F, TTraceLog& L);

}  // namespace orvix::trace
