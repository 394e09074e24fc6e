// Control messages: how the script thread asks the interface thread to act.
// Every message is synchronous: the sender blocks until the handler has run
// on the interface thread (a nested call when the sender is that thread).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/ControlLine.h"

namespace orvix {
struct TMachine;
}

namespace orvix::msg {

// Message numbers of the interface's private window messages.
constexpr uint32_t WM_EMCMSG = 32868;
constexpr uint32_t WM_IOCMSG = 32869;

// Control codes.
enum : uint16_t {
  CCENDCONFIG = 3,
  CCGENCHNS = 4,
  CCTRACE = 7,
  CCSAVTRACE = 8,
  CCSETSENSW = 17,
  CCSETLOG = 18,
  CCSETCPUTYPE = 19,
  CCPRESS = 20,
  CCENTERKEYS = 21,
  CCSETCORSIZ = 30,
  CCSETCORVAL = 31,
  CCPLOTCLEAR = 32,
  CCPLOTONOFF = 33,
  CCTAPEDEF = 40,
  CCTAPEDEL = 41,
  CCTAPVADR = 50,
  CCTAPVMOD = 51,
  CCTAPVLIN = 52,
  CCTAPBFAC = 53,
  CCTAPVSAV = 54,
  CCSCRIPTSTATE = 60,
  CCSCRIPTRESUME = 61,
  CCDISPSHOW = 62,
  CCDISPCLEAR = 63,
  CCDISPADDITEM = 64,
  CCOPENDIALOG = 65,
  CCSCRIPTTRACE = 66,
  CCAPPPROCMSGS = 67,
  CCUPDATECBS = 70
};

// Console keys pressed by CCPRESS.
enum : int32_t { CTRESET = 130, CTCLEAR = 131, CTLODCRD = 167, CTLODTAP = 168, CTSTART = 169 };

// The record of a control or trace message. It lives in the sender's frame
// and is valid only while the sender waits.
struct TEmcMsg {
  uint16_t FUNCODE = 0;
  int32_t PARM1 = 0;
  int32_t PARM2 = 0;
  const std::string* STRPARM = nullptr;  // null when the text is empty
};
using PEmcMsg = const TEmcMsg*;

// Sends a control message down line L (a machine's, M.Control) and returns
// its answer: the file CCOPENDIALOG's dialog chose (empty when the operator
// cancelled it); empty for every other code and when L has no handler.
std::string EMCMSG(const TControlLine& L, uint16_t FC, int32_t P1 = 0, int32_t P2 = 0, const std::string& SS = "");
void TRCMSG(TMachine& M, uint16_t FC, int32_t P1 = 0, int32_t P2 = 0, const std::string& TS = "");

}  // namespace orvix::msg
