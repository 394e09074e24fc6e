// Flow control: GOTO, CALL and RETURN, EXEC, IF, EXIT, HALT and SETVAR.
#include "operator/ControlMessages.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripter.h"

namespace orvix::script {

// The label is copied and passed over before EXECOK is tested, so a GOTO skipped by a false IF
// still leaves the scanner at the next command. NextToken overwrites TOKEN, hence the copy.
void TScripter::ExGoto() {
  if (TOKTYP != TKWORD) SyntaxErrorEF("Label identifier");
  const std::string SL = TOKEN;
  NextToken();
  if (!EXECOK) return;
  ScrTrace("  Goto " + SL);
  GotoLabel(SL);
}

// Fills the list from slot 1 up, because GetCallee puts the callee in slot 0. Commas are merely
// passed over: ("A",,5) puts "A" in slot 1 and 5 in slot 2.
TParmList TScripter::LoadParmList(int32_t& SP) {
  TParmList Result{};
  if (TOKTYP != TKLPREN) return Result;
  NextToken();
  int PC = 0;
  while (TOKTYP != TKRPREN) {
    if (PC == 9) SyntaxError("Too many parameters on Call/Exec");
    if (TOKTYP == TKCOMMA) {
      NextToken();
    } else if (TOKTYP == TKNUMB || TOKTYP == TKSTRL) {
      ++PC;
      Result[PC].PARMTYP = TOKTYP;
      Result[PC].PARMVAL = TOKVAL;
      Result[PC].PARMSTR = GetStrExpr();
    } else {
      SyntaxError("Invalid EXEC parameter \"" + TOKEN + "\"");
    }
  }
  // Taken before NextToken scans beyond the ")", so a return resumes with the text after the list.
  // Without a list SP keeps the position GetCallee took after the name.
  SP = GetSrcPosition();
  NextToken();
  return Result;
}

TParmList TScripter::GetCallee(bool ScriptName, int32_t& SP) {
  if (TOKTYP != TKWORD && !(ScriptName && TOKTYP == TKSTRL))
    SyntaxErrorEF(ScriptName ? "Script file name" : "Label identifier");
  const TParmRec Callee{TOKEN, TOKTYP, 0};
  SP = GetSrcPosition();
  NextToken();
  TParmList PL = LoadParmList(SP);
  PL[0] = Callee;
  return PL;
}

void TScripter::ExCall() {
  int32_t SP;
  const TParmList PL = GetCallee(false, SP);
  const std::string SL = PL[0].PARMSTR;
  if (!EXECOK) return;
  if (CALLSPTR == MAXLEVELS) ScriptError("Script subroutines nested to deeply");
  // Calls occupy slots from 1 up, so a CALLSPTR of 0 means that no call is open, which ExReturn
  // tests.
  ++CALLSPTR;
  CALLSTACK[CALLSPTR] = TCallRecd{PARAMETERS, SP, LINENUMBER};
  ScrTrace("  Call " + SL);
  PARAMETERS = PL;
  GotoLabel(SL);
}

void TScripter::ExReturn() {
  if (!EXECOK) return;
  if (CALLSPTR == 0) ScriptError("\"RETURN\" with no previous CALL");
  const TCallRecd& R = CALLSTACK[CALLSPTR];
  // Bringing back the caller's list also undoes any SETVAR made inside the subroutine.
  PARAMETERS = R.CALLPARMS;
  const int32_t SP = R.RETNPOINT;
  LINENUMBER = R.SAVLINNUM;
  --CALLSPTR;
  ScrTrace("  Return to: " + std::to_string(LineNumOfSrcPos(SP) + 1));
  SetSrcPosition(SP);
  // The current token still belongs to the old position, so the scanner has to be primed again
  // after the jump.
  PrimeScanner();
}

void TScripter::ExExec() {
  int32_t SP;
  const TParmList PL = GetCallee(true, SP);
  const std::string SN = PL[0].PARMSTR;
  if (!EXECOK) return;
  ScrTrace("  Exec \"" + SN + "\");// Return will be to: " + std::to_string(LineNumOfSrcPos(SP)));
  ThreadOfScript().RunScript(SN, PL);
}

void TScripter::ExIf(bool ST) {
  bool NT = false;
  if (TOKTYP == TKNOT) {
    NT = true;
    NextToken();
  }
  bool BV;
  if (TOKTYP == TKSYSCMD) {
    NextToken();
    BV = ThreadOfScript().SYSCMDRET;
  } else {
    BV = GetCondition(ST);
  }
  // An exclusive or: NOT with a false condition gives true != false, so EXECOK becomes true.
  // Commands after a false condition are still parsed but test EXECOK before they act.
  EXECOK = NT != BV;
  ScrTrace(EXECOK ? "  Condition is True" : "  Condition is False");
  if (TOKTYP == TKTHEN) NextToken();
}

void TScripter::ExExit() {
  if (!EXECOK) return;
  ScrTrace("  Exit");
  msg::EMCMSG(Mach.Control, msg::CCDISPSHOW, 0);
  SetScriptState(SSSTOP);
}

void TScripter::ExHalt() {
  if (!EXECOK) return;
  ScrTrace("  Halt");
  ThreadOfScript().TerminateAllScripts();
}

void TScripter::ExSetVar() {
  // Slot 0 belongs to the callee's name, so a script can set only 1 to 9.
  if (TOKTYP != TKNUMB || TOKVAL < 1 || TOKVAL > 9) SyntaxErrorEF("\"0\"..\"9\"");
  const int N = TOKVAL;
  NextToken();
  if (TOKTYP == TKEQ) NextToken();
  if (TOKTYP == TKSTRL) {
    const std::string VS = GetStrExpr();
    if (EXECOK) PARAMETERS[N] = TParmRec{VS, TKSTRL, 0};
  } else if (TOKTYP == TKOPNDLG) {
    NextToken();
    if (TOKTYP != TKLPREN) SyntaxErrorEF("\"(\"");
    NextToken();
    const std::string VS = GetStrExpr();
    if (TOKTYP != TKRPREN) SyntaxErrorEF("\")\"");
    NextToken();
    // The dialog waits for the operator, so it opens only once the whole operand has parsed and
    // the command really executes.
    if (!EXECOK) return;
    ScrTrace("  Dialog Wait");
    PARAMETERS[N] = TParmRec{msg::EMCMSG(Mach.Control, msg::CCOPENDIALOG, 1, 0, VS), TKSTRL, 0};
  } else {
    SyntaxErrorEF("String Expression of OPENDIALOG");
  }
}

}  // namespace orvix::script
