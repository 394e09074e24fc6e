// Commands on the tools around the machine: TRACE, PLOT, TAPEVIEW and SYSCMD.
#include <vector>

#include "operator/ControlMessages.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripter.h"

namespace orvix::script {

// Sends a command's collected messages in the order they were written. As the callers parse the
// complete list first, a syntax error in a later operand means that none of the earlier ones has
// taken effect.
void TScripter::SendAll(const std::vector<TDeferredMsg>& Msgs) {
  if (!EXECOK) return;
  for (const auto& M : Msgs) msg::EMCMSG(Mach.Control, M.Code, M.Parm, 0, M.Text);
}

void TScripter::ExTrace() {
  if (TOKTYP == TKSAVE) {
    NextToken();
    const std::string FN = GetSaveFileSpec();
    if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCSAVTRACE, 0, 0, FN);
    return;
  }
  const bool B = GetOnOff();
  if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCTRACE, B);
}

void TScripter::ExPlot() {
  std::vector<TDeferredMsg> Msgs;
  for (;;) {
    if (TOKTYP == TKCLEAR) {
      NextToken();
      Msgs.push_back({msg::CCPLOTCLEAR, 0, ""});
    } else if (TOKTYP == TKON || TOKTYP == TKOFF) {
      // GetOnOff reads the ON or OFF that is still the current token and moves past it, so the
      // comma test below sees what follows.
      Msgs.push_back({msg::CCPLOTONOFF, GetOnOff(), ""});
    } else {
      SyntaxErrorEF("ON, OFF or CLEAR");
    }
    if (TOKTYP != TKCOMMA) break;
    NextToken();
  }
  SendAll(Msgs);
}

// Each option must leave the scanner behind its own operand, since the loop goes on only when a
// comma comes next.
void TScripter::ExTapeView() {
  std::vector<TDeferredMsg> Msgs;
  for (;;) {
    switch (TOKTYP) {
      case TKTAPE:
        Msgs.push_back({msg::CCTAPVADR, GetTapeRef(), ""});
        break;
      case TKMODE: {
        NextToken();
        SkipEquals();
        // Compared before NextToken replaces the token; a word other than BCD sends 0.
        const bool BM = TOKTYP == TKBCD;
        NextToken();
        Msgs.push_back({msg::CCTAPVMOD, BM, ""});
        break;
      }
      case TKDBLOK:
        NextToken();
        SkipEquals();
        Msgs.push_back({msg::CCTAPBFAC, GetNumber(0, 0), ""});
        break;
      case TKLINE:
        NextToken();
        SkipEquals();
        Msgs.push_back({msg::CCTAPVLIN, GetNumber(1, 0), ""});
        break;
      case TKSAVE:
        NextToken();
        if (TOKTYP == TKTO) NextToken();
        Msgs.push_back({msg::CCTAPVSAV, 0, GetFileSpec()});
        break;
      default:
        SyntaxErrorEF("TAPE, MODE, LINE or SAVE");
    }
    if (TOKTYP != TKCOMMA) break;
    NextToken();
  }
  SendAll(Msgs);
}

void TScripter::ExSysCmd() {
  TOCLThread* T = &ThreadOfScript();
  switch (TOKTYP) {
    case TKOUTPUT: {
      NextToken();
      const bool B = GetOnOff();
      if (EXECOK) T->SHOWSYSCMDOUTPUT = B;
      break;
    }
    case TKWORKDIR: {
      NextToken();
      // The operand is a built-in variable's name without its ampersand: BINPATH is looked up as
      // "&BINPATH". This must happen before NextToken, which replaces TOKEN.
      const std::string Dir = ExpandBuiltIns(*this, "&" + TOKEN);
      if (EXECOK) T->SYSCMDDIR = Dir;
      NextToken();
      break;
    }
    case TKRUN: {
      NextToken();
      // The expression is evaluated even when the command is skipped, because that is what moves
      // the scanner past it; only the run itself depends on EXECOK.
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
