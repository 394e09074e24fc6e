/*
 * Runs one script command by command. LoadScript finds the file and puts the state to SSRUN;
 * ProcessCommands then polls the interface thread, notes the command's line, reads ahead to the
 * first operand and lets Dispatch call the command's routine, until the state leaves SSRUN. Label
 * jumps scan the text again from its start, and error reports read the rest of the failing line.
 * Machine state is fetched through OnInterface, because commands run on the script thread.
 */
#include "scripting/OScripter.h"

#include <cstdio>

#include "channels/XChanDevs.h"
#include "operator/ControlMessages.h"
#include "tracing/Errors.h"
#include "base/FilePaths.h"
#include "base/Host.h"
#include "base/StrUtils.h"
#include "processor/XCPU.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OCLThread.h"
#include "scripting/ScriptDialogState.h"
#include "tracing/TraceLog.h"

namespace orvix::script {

namespace {

bool HasExtension(const std::string& P) {
  // Only the last part of the path counts: run.d/job has no extension here, and LoadScript makes
  // it run.d/job.EC7.
  return paths::FileNamePart(P).find('.') != std::string::npos;
}

// Asked on the interface thread before every command: a processor or channel
// check asks the operator whether the script is to go on.
bool CheckCPUIsOK(TMachine& M, TOCLThread* Thread) {
  if (!M.Proc.CPUCheck && !M.Registry.ChnCheck) return true;
  if (Host().MessageBox("CPU/Channel Check exists. Continue running script?", "Script",
                        TMsgButtons::YesNo, TMsgIcon::Warning) == TMsgResult::Yes)
    return true;
  M.Registry.ResetChannels();
  // This ends the calling script as well; its interpreter outlives the call because the thread is
  // still inside it.
  if (Thread) Thread->TerminateAllScripts();
  return false;
}

}  // namespace

void AddDispItem(const msg::TControlLine& L, const std::string& DS, uint8_t DT) {
  msg::EMCMSG(L, msg::CCDISPADDITEM, DT, 0, DS);
}

TScripter::~TScripter() {
  try {
    msg::EMCMSG(Mach.Control, msg::CCDISPSHOW, 0);
  } catch (const std::exception&) {
    // The dialog stays as it is; nothing else depends on it.
  }
}

void TScripter::LoadScript(std::string SP) {
  // Must come before ScrTrace, which tests this flag.
  TraceScripts = OnInterface([this] { return Mach.Log.TraceScrs; });
  ScrTrace("Script Load " + SP);
  if (!HasExtension(SP)) SP += ".EC7";
  std::string FN = SP;
  if (!paths::CheckSearchPath(Mach.Folders, FN)) ScriptError("Scipt file not found: \"" + SP + "\"");
  LoadFromFile(FN);
  SetScriptState(SSRUN);
}

void TScripter::SetScriptState(TScriptState NS) {
  if (FSCRIPTSTATE == NS) return;
  FSCRIPTSTATE = NS;
  if (NS == SSRUN) SCANENABLED = true;
  if (NS == SSSTOP) SCANENABLED = false;
}

bool TScripter::PollInterface() {
  // Tested first so that a terminating thread makes no further call to the interface from here.
  if (Thread && Thread->Terminated()) {
    SetScriptState(SSSTOP);
    return false;
  }
  struct TPoll {
    bool Go = true;
    bool ErrorSet = false;
    bool Tracing = false;
  };
  TPoll P = OnInterface([this] {
    TPoll R;
    R.Go = CheckCPUIsOK(Mach, Thread);
    R.ErrorSet = Mach.ErrorFlag;
    R.Tracing = Mach.Log.TraceScrs;
    return R;
  });
  TraceScripts = P.Tracing;
  // After an emulator error no command of any script runs until the flag is cleared.
  if (P.ErrorSet) SetScriptState(SSSTOP);
  return P.Go && !P.ErrorSet;
}

void TScripter::ProcessCommands() {
  EXECOK = true;
  while (PollInterface()) {
    AfterConfigCheck();
    // Kept before NextToken can move LINENUMBER on; error reports and the trace refer to this
    // line.
    CMDLINENUM = LINENUMBER;
    const TTokTyp TT = TOKTYP;
    const std::string TK = TOKEN;
    OCTALMODE = false;
    if (TT != TKCOMT) ScrTrace(">> " + TK);
    NextToken();
    Dispatch(TT, TK);
    // After an IF command EXECOK stays as it stands, so it reaches the command that follows; after
    // any other it goes back to true.
    if (TT != TKIF && TT != TKIFN && TT != TKIFS) EXECOK = true;
    ScrTrace("");
    if (FSCRIPTSTATE != SSRUN) break;
  }
}

void TScripter::Dispatch(TTokTyp TT, const std::string& TK) {
  switch (TT) {
    case TKEOFIL: SetScriptState(SSSTOP); break;
    case TKCOMT: break;
    case TKCOLON: NextToken(); break;
    case TKSHOW:
    case TKHIDE: ExShowHide(TT); break;
    case TKCONFIG: ExConfig(); break;
    case TKMOUNT:
    case TKLOAD:
    case TKRELOAD: ExLoad(TT); break;
    case TKSAVE: ExSave(); break;
    case TKRESTORE: ExRestore(); break;
    case TKREWIND: ExRewind(); break;
    case TKDISPLAY: ExDisplay(); break;
    case TKPAUSE: ExPause(); break;
    case TKEXIT: ExExit(); break;
    case TKHALT: ExHalt(); break;
    case TKCHKICTR: ExChkICtr(); break;
    case TKIF:
    case TKIFN: ExIf(false); break;
    case TKIFS: ExIf(true); break;
    case TKGOTO: ExGoto(); break;
    case TKCALL: ExCall(); break;
    case TKRETURN: ExReturn(); break;
    case TKEXEC: ExExec(); break;
    case TKSYSCMD: ExSysCmd(); break;
    case TKCORE: ExCore(); break;
    case TKZAP: ExZap(); break;
    case TKSET: ExSet(); break;
    case TKSLEEP: ExSleep(); break;
    case TKPRESS: ExPress(); break;
    case TKTRACE: ExTrace(); break;
    case TKPLOT: ExPlot(); break;
    case TKADRSTOP: ExAdrStop(); break;
    case TKENTER: ExEnter(); break;
    case TKTEXTLOAD: ExTextLoad(); break;
    case TKDEBUG: ExDebug(); break;
    case TKSETVAR: ExSetVar(); break;
    case TKREADER: ExReader(); break;
    case TKPRINTR: ExPrinter(); break;
    case TKPUNCH: ExPunch(); break;
    case TKTAPVIEW: ExTapeView(); break;
    case TKWINDOW: ExWindow(); break;
    case TKBCOLOUR:
    case TKTCOLOUR:
    case TKHCOLOUR: ExColour(TT); break;
    default:
      // TOKEN has already moved on to the next word, so the unknown one is put back for the
      // message.
      TOKEN = TK;
      SyntaxErrorTk("Unknown script command");
  }
}

void TScripter::PreserveLineInfo() {
  SaveLineNumber = LINENUMBER;
  SaveCmdLineNum = CMDLINENUM;
  SavePrevLine = PREVLINE;
  SaveCurrLine = CURRLINE;
}

void TScripter::RestoreLineInfo() {
  LINENUMBER = SaveLineNumber;
  CMDLINENUM = SaveCmdLineNum;
  PREVLINE = SavePrevLine;
  CURRLINE = SaveCurrLine;
}

// Searches from the start of the script, so the first of two equal labels wins, and stops on the
// token after it, where ProcessCommands takes up the next command. A colon not followed by a word
// raises an error even before the label sought is reached.
void TScripter::GotoLabel(std::string LB) {
  PreserveLineInfo();
  SaveMark = Mark();
  try {
    RewindScanner();
    LB = UpperCase(LB);
    for (;;) {
      if (TOKTYP == TKEOFIL) ScriptError("Label not found: \"" + LB + "\"");
      if (TOKTYP != TKCOLON) {
        NextToken();
        continue;
      }
      NextToken();
      if (TOKTYP != TKWORD) SyntaxErrorEF("Label identifier");
      if (TOKEN == LB) break;
    }
    NextToken();
  } catch (const EScriptError&) {
    // Reported at the jumping command, with its own line.
    RestoreLineInfo();
    BackTo(SaveMark);
    throw;
  }
}

TOCLThread& TScripter::ThreadOfScript() {
  if (!Thread) ScriptError("No script thread runs this script");
  return *Thread;
}

TScriptDialogState* TScripter::DialogOfScript() const { return Thread ? &Thread->Dialog() : nullptr; }

std::string TScripter::BuildErrorText(const std::string& ES) {
  const std::string Heading =
      "Error in line " + std::to_string(CMDLINENUM) + " of " + paths::FileNamePart(SCRIPTPATH) + ":-" + CR + CR;
  // Completes the command's line so that its text is known; a bad character
  // is stepped over, so this always comes to an end.
  while (LINENUMBER == CMDLINENUM && TOKTYP != TKEOFIL) {
    try {
      NextToken();
    } catch (const std::exception&) {
      NextChar();
    }
  }
  // A last line without a line end has not become the previous line.
  const std::string& Line =
      (LINENUMBER == CMDLINENUM && !Trim(CURRLINE).empty()) ? CURRLINE : PREVLINE;
  return Heading + Line + CR + CR + ES;
}

void TScripter::AfterConfigCheck() {
  // CFGFLAG outlasts a run of CONFIG commands; the first other token, even a comment or the end of
  // the file, sends the closing message once.
  if (TOKTYP != TKCONFIG && CFGFLAG) {
    msg::EMCMSG(Mach.Control, msg::CCENDCONFIG);
    CFGFLAG = false;
  }
}

void TScripter::FlushDispText() {
  if (DISPTEXT.empty()) return;
  AddDispItem(Mach.Control, DISPTEXT, DITEXTLABEL);
  DISPTEXT.clear();
}

void TScripter::ScrTrace(const std::string& TS) {
  if (!TraceScripts) return;
  if (TS.empty()) {
    msg::TRCMSG(Mach, msg::CCAPPPROCMSGS);
    return;
  }
  char Prefix[48];
  std::snprintf(Prefix, sizeof Prefix, "%1.1d:%1.1d:%3.3d ", Thread ? Thread->ExecLevel() : 1,
                static_cast<int>(CALLSPTR), static_cast<int>(CMDLINENUM));
  msg::TRCMSG(Mach, msg::CCSCRIPTTRACE, 0, 0, Prefix + TS);
}

int32_t TScripter::InstCtrOperand() { return OnInterface([this] { return Mach.Proc.InstCtr; }); }

// Without a script thread there is no dialog to ask, and the value is 0.
int32_t TScripter::OptNumOperand() {
  const TScriptDialogState* D = DialogOfScript();
  return D ? OnInterface([D] { return GetScriptSelectIndex(*D); }) : 0;
}

}  // namespace orvix::script
