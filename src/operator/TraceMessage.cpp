/*
 * Script trace lines go to the log under TIGEN, a null text as an empty line; a std::exception
 * from logging or event processing ends in the error panel.
 */
#include "operator/TraceMessage.h"

#include "operator/ErrorPanel.h"
#include "base/Host.h"
#include "tracing/TraceLog.h"

namespace orvix::trace {

void WMTrace(TMachine& M, const msg::TEmcMsg& Msg) {
  try {
    if (Msg.FUNCODE == msg::CCSCRIPTTRACE) AddTraceEntry(M.Log, Msg.STRPARM ? *Msg.STRPARM : "", TIGEN);
    Host().ProcessMessages();
  } catch (const std::exception& E) {
    ShowErrorPanel(M.Control, "Trace operation", E.what());
  }
}

}  // namespace orvix::trace
