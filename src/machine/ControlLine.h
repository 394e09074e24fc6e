// A machine's line to the operator's side of its session: what carries out
// the control messages its scripts, its batch run and its windows send, and
// what ends the script that drives it before an error panel shows. The
// session connects both when it builds the machine.
#pragma once
#include <functional>
#include <string>

namespace orvix::msg {

struct TEmcMsg;

// What the interface thread does with a control message, and the answer it
// gives the sender.
using TControlHandler = std::function<std::string(const TEmcMsg& Msg)>;

struct TControlLine {
  TControlHandler Handler;           // none: messages are dropped
  std::function<void()> StopScript;  // none: no script to end
};

}  // namespace orvix::msg
