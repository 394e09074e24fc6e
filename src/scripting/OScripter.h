// The script interpreter: one loaded script file, its command loop, the
// dispatch of each command keyword to its handler, labels, subroutines,
// EXEC, conditions, built-in variables, the script trace and error reports.
// It runs on the script thread and reaches the machine and the windows only
// through control messages and calls run on the interface thread.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/Machine.h"
#include "operator/FormRegistry.h"
#include "scripting/OScripterBase.h"

namespace orvix::script {

enum TScriptState : uint8_t { SSNONE, SSRUN, SSWAIT, SSSTOP };

struct TCallRecd {
  TParmList CALLPARMS;
  int32_t RETNPOINT = 0;
  int32_t SAVLINNUM = 0;
};
constexpr int MAXLEVELS = 9;

class TOCLThread;
class TScriptDialogState;

class TScripter : public TScripterBase {
 public:
  // An interpreter of scripts that drive machine M.
  explicit TScripter(TMachine& M) : Mach(M) {}
  // Hides the script dialog of the machine's session.
  ~TScripter() override;

  TMachine& Mach;  // the machine the script drives
  // The script thread running this interpreter (none for one run directly).
  TOCLThread* Thread = nullptr;

  void LoadScript(std::string SP);
  void ProcessCommands();
  void SetScriptState(TScriptState NS);
  TScriptState ScriptState() const { return FSCRIPTSTATE; }
  void GotoLabel(std::string LB);
  TParmList LoadParmList(int32_t& SP);
  // The label (or, for EXEC, script) named by CALL or EXEC with its
  // arguments; entry 0 is the name. SP: where the caller resumes.
  TParmList GetCallee(bool ScriptName, int32_t& SP);
  // The report of script error ES: the line it stands in and the message.
  std::string BuildErrorText(const std::string& ES);
  // The script thread running this interpreter; a script error when there is
  // none (EXEC, HALT, SYSCMD and WINDOW need it).
  TOCLThread& ThreadOfScript();
  // The script dialog of that thread; none for an interpreter run directly,
  // whose dialog settings go nowhere and whose OPT is 0.
  TScriptDialogState* DialogOfScript() const;
  void AfterConfigCheck();
  void PreserveLineInfo();
  void RestoreLineInfo();
  void SubstituteBIVars() override;
  void FlushDispText();
  // Shows the script dialog; with Wait the script waits for the operator.
  void ShowDialog(bool Wait);
  // One script trace line (nothing unless script tracing is on).
  void ScrTrace(const std::string& TS);

  std::array<TCallRecd, MAXLEVELS + 1> CALLSTACK;  // 1..9
  int32_t CALLSPTR = 0;
  bool EXECOK = false;
  bool CFGFLAG = false;
  std::string DISPTEXT;
  int32_t CMDLINENUM = 0;
  std::atomic<TScriptState> FSCRIPTSTATE{SSNONE};

 protected:
  int32_t InstCtrOperand() override;
  int32_t OptNumOperand() override;

 private:
  // What the command loop learns from the interface before each command.
  bool PollInterface();
  void Dispatch(TTokTyp TT, const std::string& TK);

  // Flow control.
  void ExGoto();
  void ExCall();
  void ExReturn();
  void ExExec();
  void ExIf(bool ST);
  void ExExit();
  void ExHalt();
  void ExSetVar();
  // Machine and device commands.
  void ExConfig();
  void ExLoad(TTokTyp TT);
  void ExRewind();
  void ExReader();
  void ExPrinter();
  void ExPunch();
  // PRINTER and PUNCH: CLEAR, or SAVE [TO] a file, sent to the unit at Address().
  void ExClearOrSave(int32_t (*Address)(const TMachine&));
  void ExSave();
  // SAVE STATE FILE 'NAME' (after SAVE) and RESTORE STATE FILE 'NAME'.
  void ExSaveState();
  void ExRestore();
  void ExTextLoad();
  void ExPress();
  void ExChkICtr();
  void ExCore();
  void ExZap();
  void ExSet();
  void ExEnter();
  void ExTrace();
  void ExPlot();
  void ExAdrStop();
  void ExTapeView();
  void ExDebug();
  void ExSysCmd();
  // Operator dialogs.
  void ExDisplay();
  void ExPause();
  void ExShowHide(TTokTyp TT);
  void ExWindow();
  void ExColour(TTokTyp TT);
  void ExSleep();

  // Operand parsers.
  int32_t GetTapeRef();
  // A tape unit's name (A1 .. H0) or address; the syntax error otherwise.
  int32_t GetTapeUnit();
  std::string GetFileSpec();
  // [TO filespec | filespec]: empty when neither follows.
  std::string GetSaveFileSpec();
  forms::TFormID GetWindowID();
  int32_t GetWindowHandle(forms::TFormID& FI);
  // The device named READER or by a tape reference; Expected names both.
  // READER, a tape reference, or with Punch also PUNCH.
  int32_t GetDeviceAddr(const std::string& Expected, bool Punch = false);
  void SkipEquals();
  // TEXTLOAD's parts.
  void TextLoadCollect();
  void TextLoadFinish();
  // SET TAPE ref PROTECT [=] ON|OFF.
  void SetTapeProtect();
  // A control message of a list command, sent once the whole list is read.
  struct TDeferredMsg {
    uint16_t Code;
    int32_t Parm;
    std::string Text;
  };
  void SendAll(const std::vector<TDeferredMsg>& Msgs);

  bool TraceScripts = false;  // the script-tracing switch as of this command
  int32_t SaveLineNumber = 0;
  int32_t SaveCmdLineNum = 0;
  std::string SavePrevLine;
  std::string SaveCurrLine;
  TScanMark SaveMark;  // where the jumping command was read
};

// The value of built-in variable NAME (letters only, any abbreviation that
// selects it); raises the "Unknown Built-In Variable name" error otherwise.
std::string BuiltInVariable(const TScripterBase& S, const std::string& NAME);
// TEXT with every &NAME replaced by its built-in variable's value.
std::string ExpandBuiltIns(const TScripterBase& S, const std::string& TEXT);

// Sends a dialog item down line L to the script dialog of its session.
void AddDispItem(const msg::TControlLine& L, const std::string& DS, uint8_t DT);

}  // namespace orvix::script
