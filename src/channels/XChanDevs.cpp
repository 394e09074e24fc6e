#include "channels/XChanDevs.h"

#include "interface/Errors.h"
#include "tracing/TraceLog.h"

namespace orvix::chan {

bool TChannel::Writing() const { return false; }

void TChannel::OperateRD() { Error("Channel programs are not available yet"); }

void TChannel::OperateWR() { Error("Channel programs are not available yet"); }

void TChannel::SetEOFInd(bool Value) { FEOFInd = Value; }

void SetupChnDev(uint8_t CC) {
  for (int CN = 1; CN <= MaxChan; ++CN) {
    if (CN <= CC && !Channels[CN]) Channels[CN] = std::make_unique<TChannel>(CN);
    if (CN > CC && Channels[CN]) Channels[CN].reset();
  }
  LastChan = CC;
  if (trace::Recorded(trace::TIGEN))
    trace::Trace(trace::TIGEN, "Channel count set to:  " + std::to_string(CC));
}

void DropChannels() {
  for (auto& C : Channels) C.reset();
  LastChan = 0;
  ChnCheck = false;
}

}  // namespace orvix::chan
