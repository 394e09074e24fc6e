#include "tracing/Errors.h"

#include "tracing/TraceLog.h"

namespace orvix {

void Error(TMachine& M, const std::string& EM) {
  // The trace that led to the failure goes to disk first. A trace file that
  // cannot be written must not hide the failure being reported.
  try {
    trace::SaveTraceUnasked(M.Folders, M.Log);
  } catch (const std::exception&) {
  }
  M.ErrorFlag = true;
  throw EEmulatorError(EM);
}

void IOCheck(TMachine& M, const std::string& CM, uint16_t AD) {
  Error(M, "I/O Check. " + CM + " " + std::to_string(AD));
}

std::string Pad(const std::string& SS, int SL) {
  if (static_cast<int>(SS.size()) >= SL) return SS;
  return SS + std::string(SL - SS.size(), ' ');
}

}  // namespace orvix
