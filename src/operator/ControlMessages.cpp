/*
 * Packs control and trace messages and has the host run their handling on the interface thread.
 */
#include "operator/ControlMessages.h"

#include "base/Host.h"
#include "operator/TraceMessage.h"

namespace orvix::msg {

namespace {
TEmcMsg MakeMsg(uint16_t FC, int32_t P1, int32_t P2, const std::string& SS) {
  // The message points at the caller's string, which must outlive it; an empty string is sent as
  // null.
  return TEmcMsg{FC, P1, P2, SS.empty() ? nullptr : &SS};
}
}  // namespace

std::string EMCMSG(const TControlLine& L, uint16_t FC, int32_t P1, int32_t P2, const std::string& SS) {
  const TEmcMsg Msg = MakeMsg(FC, P1, P2, SS);
  // A copy, so the handler stays alive even if L.Handler is replaced during the call.
  const TControlHandler H = L.Handler;
  std::string Answer;
  // The lambda refers to locals, so this relies on the call returning only once it has run.
  // Without a handler the answer is empty.
  if (H) Host().RunOnInterfaceThread([&Msg, &H, &Answer] { Answer = H(Msg); });
  return Answer;
}

void TRCMSG(TMachine& M, uint16_t FC, int32_t P1, int32_t P2, const std::string& TS) {
  const TEmcMsg Msg = MakeMsg(FC, P1, P2, TS);
  Host().RunOnInterfaceThread([&M, &Msg] { trace::WMTrace(M, Msg); });
}

}  // namespace orvix::msg
