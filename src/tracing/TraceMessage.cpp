/*
 * Adds the text of a CCSCRIPTTRACE message to the trace log, empty when it has none, and shows
 * failures in a panel.
 */
#include "tracing/TraceMessage.h"

#include "interface/ErrorPanel.h"
#include "interface/Host.h"
#include "tracing/TraceLog.h"

namespace orvix::trace {

void WMTrace(const msg::TEmcMsg& Msg) {
  try {
    if (Msg.FUNCODE == msg::CCSCRIPTTRACE) AddTraceEntry(Msg.STRPARM ? *Msg.STRPARM : "", TIGEN);
    Host().ProcessMessages();
  } catch (const std::exception& E) {
    ShowErrorPanel("Trace operation", E.what());
  }
}

}  // namespace orvix::trace
