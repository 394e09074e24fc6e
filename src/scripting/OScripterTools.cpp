// Commands on the tools around the machine: TRACE, PLOT, TAPEVIEW and SYSCMD.
#include "interface/ControlMessages.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripter.h"

namespace orvix::script {

void TScripter::ExTrace() {
  if (TOKTYP == TKSAVE) {
    NextToken();
    const std::string FN = GetSaveFileSpec();
    if (EXECOK) msg::EMCMSG(msg::CCSAVTRACE, 0, 0, FN);
    return;
  }
  const bool B = GetOnOff();
  if (EXECOK) msg::EMCMSG(msg::CCTRACE, B);
}

void TScripter::ExPlot() {
  for (;;) {
    if (TOKTYP == TKCLEAR) {
      NextToken();
      if (EXECOK) msg::EMCMSG(msg::CCPLOTCLEAR);
    } else if (TOKTYP == TKON || TOKTYP == TKOFF) {
      const bool B = GetOnOff();
      if (EXECOK) msg::EMCMSG(msg::CCPLOTONOFF, B, 0);
    } else {
      SyntaxErrorEF("ON, OFF or CLEAR");
    }
    if (TOKTYP != TKCOMMA) return;
    NextToken();
  }
}

void TScripter::ExTapeView() {
  for (;;) {
    switch (TOKTYP) {
      case TKTAPE: {
        const int32_t DA = GetTapeRef();
        if (EXECOK) msg::EMCMSG(msg::CCTAPVADR, DA);
        break;
      }
      case TKMODE: {
        NextToken();
        SkipEquals();
        const bool BM = TOKTYP == TKBCD;
        NextToken();
        if (EXECOK) msg::EMCMSG(msg::CCTAPVMOD, BM);
        break;
      }
      case TKDBLOK: {
        NextToken();
        SkipEquals();
        const int32_t N = GetNumber(0, 0);
        if (EXECOK) msg::EMCMSG(msg::CCTAPBFAC, N);
        break;
      }
      case TKLINE: {
        NextToken();
        SkipEquals();
        const int32_t N = GetNumber(1, 0);
        if (EXECOK) msg::EMCMSG(msg::CCTAPVLIN, N);
        break;
      }
      case TKSAVE: {
        NextToken();
        if (TOKTYP == TKTO) NextToken();
        const std::string FN = GetFileSpec();
        if (EXECOK) msg::EMCMSG(msg::CCTAPVSAV, 0, 0, FN);
        break;
      }
      default:
        SyntaxErrorEF("TAPE, MODE, LINE or SAVE");
    }
    if (TOKTYP != TKCOMMA) return;
    NextToken();
  }
}

void TScripter::ExSysCmd() {
  TOCLThread* T = OCLThread;
  switch (TOKTYP) {
    case TKOUTPUT: {
      NextToken();
      const bool B = GetOnOff();
      if (EXECOK) T->SHOWSYSCMDOUTPUT = B;
      break;
    }
    case TKWORKDIR: {
      NextToken();
      const std::string Dir = ExpandBuiltIns(*this, "&" + TOKEN);
      if (EXECOK) T->SYSCMDDIR = Dir;
      NextToken();
      break;
    }
    case TKRUN: {
      NextToken();
      T->SYSCMDSTR = GetStrExpr();
      if (!EXECOK) break;
      ScrTrace("  System Command: " + T->SYSCMDSTR);
      OnInterface([T] { T->RunSysCmd(); });
      break;
    }
    default:
      SyntaxErrorEF("OUTPUT, WORKDIR or RUN");
  }
}

}  // namespace orvix::script
