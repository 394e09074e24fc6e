// The interpreter's flow control, run end to end on the script thread.
#include <string>

#include "ScriptFixture.h"
#include "operator/ControlMessages.h"
#include "base/FilePaths.h"
#include "processor/FCoreView.h"
#include "scripting/OCLThread.h"
#include "scripting/ScriptDialogState.h"
#include "tracing/TraceLog.h"

namespace orvix::test {
namespace {

using core::Core;

class InterpreterTest : public ScriptTest {};

TEST_F(InterpreterTest, CommandsRunInOrderToTheEndOfTheFile) {
  // The hexadecimal constant is read as a 32-bit number, here -1, and widens with its sign to 36
  // one bits. The script also shows that blanks around the brackets and line ends between commands
  // are optional.
  Run("CORE [1] = 11\nCORE[2]=22 CORE [3] = $FFFFFFFF");
  EXPECT_EQ(Core[1], 11);
  EXPECT_EQ(Core[2], 22);
  EXPECT_EQ(Core[3], 0777777777777);
  EXPECT_TRUE(Batch.ErrorPanels.empty());
  // The run state must be reported on at the start and off at the end, whatever else is reported
  // in between.
  ASSERT_FALSE(Hooks.RunStates.empty());
  EXPECT_TRUE(Hooks.RunStates.front());
  EXPECT_FALSE(Hooks.RunStates.back());
}

TEST_F(InterpreterTest, AnErrorNamesTheLineTheFileAndTheLineText) {
  Run("* first\nCORE [1] = 1\n  FOO 1\nCORE [2] = 2\n");
  EXPECT_EQ(LastPanel(), "Script: Error in line 3 of T.EC7:-\r\r  FOO 1\r\rUnknown script command: \"FOO\"");
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 0);  // the script ended at the error
  EXPECT_FALSE(Hooks.RunStates.back());
  EXPECT_NE(Out.str().find("Error in line 3 of T.EC7:-\n\n  FOO 1\n\nUnknown script command"),
            std::string::npos);
}

TEST_F(InterpreterTest, AnErrorOnALastLineWithoutLineEndShowsThatLine) {
  // END is a word the scanner knows as a keyword, but no command begins with it. With no line end
  // after it, the line text has to stop at the end of the script.
  Run("CORE [1] = 1\nEND");
  EXPECT_EQ(LastPanel(), "Script: Error in line 2 of T.EC7:-\r\rEND\r\rUnknown script command: \"END\"");
}

TEST_F(InterpreterTest, ErrorsInLongScriptsNameTheRightLine) {
  std::string Text;
  // 70000 lines go beyond what 16 bits can count: a wrapped number would come out as 70001 - 65536
  // = 4465.
  for (int I = 0; I < 70000; ++I) Text += "* line\n";
  Text += "BAD 70001\n";
  Run(Text);
  EXPECT_EQ(LastError(), "Unknown script command: \"BAD\"");
  EXPECT_NE(LastPanel().find("Error in line 70001 of T.EC7:-\r\rBAD 70001\r\r"), std::string::npos);
}

TEST_F(InterpreterTest, GotoJumpsToTheFirstMatchingLabel) {
  // Labels match in any letter case and the first one in the text wins, so both assignments after
  // :THERE run. The second label is simply passed over when control reaches it.
  Run("GOTO there\nCORE [1] = 1\n:THERE CORE [2] = 2\n:there CORE [3] = 3");
  EXPECT_EQ(Core[1], 0);
  EXPECT_EQ(Core[2], 2);
  EXPECT_EQ(Core[3], 3);
  EXPECT_TRUE(Batch.ErrorPanels.empty());
}

TEST_F(InterpreterTest, GotoErrors) {
  EXPECT_EQ(ErrorOf("CORE [1] = 1\nGOTO NOWHERE\nCORE [2] = 2"), "Label not found: \"NOWHERE\"");
  EXPECT_NE(LastPanel().find("Error in line 2 of T.EC7:-\r\rGOTO NOWHERE\r\r"), std::string::npos);
  EXPECT_EQ(ErrorOf("GOTO X\n:Y 'abc\n:X"), "Syntax Error: Unterminated string: \"abc\"");
  EXPECT_NE(LastPanel().find("Error in line 1 of T.EC7:-\r\rGOTO X\r\r"), std::string::npos);
  // EXIT is a keyword and therefore cannot name a label. The next case meets the same rule at a
  // label definition that the search passes on its way to X.
  EXPECT_EQ(ErrorOf("GOTO EXIT"), "Label identifier expected, found: \"EXIT\"");
  EXPECT_EQ(ErrorOf("GOTO X\n:EXIT\n:X"), "Label identifier expected, found: \"EXIT\"");
}

TEST_F(InterpreterTest, IfGuardsExactlyTheNextCommand) {
  // THEN may be left out, and the guard covers one command even when that command is a comment or
  // another IF. IF and IFN compare numbers, IFS compares strings, and a list after the equals sign
  // matches if one entry does.
  Run("IF '0' = 1 THEN CORE [1] = 1\nCORE [2] = 2\n"
      "IF '0' = 1\n* the comment is the guarded command\nCORE [3] = 3\n"
      "IF '0' = 1 THEN IF '1' = 1 THEN CORE [4] = 4\n"
      "IF NOT INSTCTR = 100, 200 THEN CORE [5] = 5\n"
      "IFS 'yes' = 'YES', 'y' CORE [6] = 6\n"
      "IFN '1' <> 1 CORE [7] = 7\n");
  EXPECT_EQ(Core[1], 0);
  EXPECT_EQ(Core[2], 2);
  EXPECT_EQ(Core[3], 3);
  // The false outer IF skips the inner IF, which is its guarded command. CORE [4] = 4 is then the
  // next command and runs unguarded.
  EXPECT_EQ(Core[4], 4);
  EXPECT_EQ(Core[5], 5);
  EXPECT_EQ(Core[6], 6);
  // '1' <> 1 is false as a number comparison, so the assignment is skipped.
  EXPECT_EQ(Core[7], 0);
}

TEST_F(InterpreterTest, AFalseIfStillParsesTheGuardedCommand) {
  Run("IF '0' = 1 THEN CORE [40000] = 1\nCORE [1] = 1");
  // The address is checked although the condition is false. A skipped command has to be parsed
  // anyway, since that is how the interpreter finds where it ends.
  EXPECT_EQ(LastError(), "Value too large. Max allowed=32768: \"40000\"");
  EXPECT_EQ(Core[1], 0);
}

TEST_F(InterpreterTest, CallPassesParametersAndReturnRestoresThem) {
  // RETURN comes back to the rest of the CALL line, so CORE [3] is set there. The test of &0 then
  // expects the script's own name again. The EXIT before :SUB keeps the main script from running
  // into the subroutine.
  Run("CALL SUB('A', 5) CORE [3] = 3\n"
      "IFS &0 = 't' THEN CORE [4] = 4\n"  // the caller's parameters are back
      "EXIT\n"
      ":SUB\n"
      "IFS &1 = 'a' THEN CORE [1] = 1\n"
      "IF '5' = &2 THEN CORE [2] = 2\n"
      "RETURN\n");
  EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 2);
  EXPECT_EQ(Core[3], 3);
  EXPECT_EQ(Core[4], 4);
  // Inside the subroutine &0 is the label name as a word, not a string.
  EXPECT_EQ(ErrorOf("CALL SUB EXIT\n:SUB IFS &0 = 'SUB' THEN RETURN"),
            "String Operand expected, found: \"SUB\"");
}

TEST_F(InterpreterTest, CallsNestNineDeep) {
  // Each label stores its own number and calls the next one. Core[100] is set only if all nine
  // returns find their way back to the first line.
  std::string Text = "CALL L1 CORE [100] = 1 EXIT\n";
  for (int I = 1; I <= 9; ++I)
    Text += ":L" + std::to_string(I) + " CORE [" + std::to_string(I) + "] = " + std::to_string(I) +
            (I < 9 ? " CALL L" + std::to_string(I + 1) : std::string()) + " RETURN\n";
  Run(Text);
  EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  for (int I = 1; I <= 9; ++I) EXPECT_EQ(Core[I], I);
  EXPECT_EQ(Core[100], 1);
  // The subroutine calls itself without returning, so the nesting limit has to end it.
  EXPECT_EQ(ErrorOf(":L CALL L"), "Script subroutines nested to deeply");
  EXPECT_EQ(ErrorOf("RETURN"), "\"RETURN\" with no previous CALL");
}

TEST_F(InterpreterTest, ParameterListErrors) {
  // Nine parameters fit, &1 to &9, and the tenth value is refused.
  EXPECT_EQ(ErrorOf("CALL S(1,2,3,4,5,6,7,8,9,10)\n:S RETURN"),
            "Syntax Error: Too many parameters on Call/Exec");
  // Nine values are accepted, but a comma after the ninth is already one item too many.
  EXPECT_EQ(ErrorOf("CALL S(1 2 3 4 5 6 7 8 9,)\n:S RETURN"),
            "Syntax Error: Too many parameters on Call/Exec");
  // A plain word is no parameter value; it has to be a number or a quoted string. The next case
  // passes &5, which was never set and so has an empty token.
  EXPECT_EQ(ErrorOf("CALL S(X)\n:S RETURN"), "Syntax Error: Invalid EXEC parameter \"X\"");
  EXPECT_EQ(ErrorOf("CALL S(&5)\n:S RETURN"), "Syntax Error: Invalid EXEC parameter \"\"");
  EXPECT_EQ(ErrorOf("CALL 'S'"), "Label identifier expected, found: \"S\"");
  EXPECT_EQ(ErrorOf("CALL S(1"), "Syntax Error: Invalid EXEC parameter \"\"");
  // Commas are optional and may repeat.
  Run("CALL S(1 2,,3) EXIT\n:S IF '3' = &3 THEN CORE [1] = 1 RETURN");
  EXPECT_EQ(Core[1], 1);
}

TEST_F(InterpreterTest, ExecRunsAScriptWithParametersAndComesBack) {
  WriteScript("SUB.EC7",
              "IFS &1 = 'x' THEN CORE [1] = 1\n"
              "IF '5' = &2 THEN CORE [2] = 2\n"
              "IFS &0 = 'SUB' THEN CORE [3] = 3\n");
  // A bare name gets the .EC7 extension, and the quoted lower-case name finds the same file. The
  // second EXEC passes no parameters, so the comparisons with &1 and &2 are false but raise no
  // error. Unlike in a CALL, &0 is a string here and can be compared by IFS.
  Run("EXEC SUB('x', 5)\nCORE [4] = 4\nEXEC 'sub'\nCORE [5] = 5");
  EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  for (int I = 1; I <= 5; ++I) EXPECT_EQ(Core[I], I);
}

TEST_F(InterpreterTest, AnErrorInAnExecutedScriptEndsOnlyThatScript) {
  WriteScript("BAD.EC7", "CORE [1] = 1\nNONSENSE\nCORE [2] = 2");
  Run("EXEC BAD\nCORE [3] = 3");
  // There is one panel only: the failing script reports the error, and its caller continues as if
  // the script had ended normally.
  ASSERT_EQ(Batch.ErrorPanels.size(), 1u);
  EXPECT_NE(LastPanel().find("Error in line 2 of BAD.EC7"), std::string::npos);
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 0);
  EXPECT_EQ(Core[3], 3);
}

TEST_F(InterpreterTest, AMissingExecScriptEndsItsCaller) {
  WriteScript("MID.EC7", "CORE [1] = 1\nEXEC NOPE\nCORE [2] = 2");
  // Three levels are needed to tell the cases apart: T calls MID, and MID calls a script that does
  // not exist. The error belongs to the EXEC in MID, so MID ends there and T continues.
  Run("EXEC MID\nCORE [3] = 3");
  EXPECT_EQ(LastError(), "Scipt file not found: \"NOPE.EC7\"");
  EXPECT_NE(LastPanel().find("Error in line 2 of MID.EC7"), std::string::npos);
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 0);  // the caller whose EXEC failed ends too
  EXPECT_EQ(Core[3], 3);  // and its caller goes on
  // A name that already has an extension is kept as written, without .EC7 added.
  EXPECT_EQ(ErrorOf("EXEC 'NOPE.TXT'"), "Scipt file not found: \"NOPE.TXT\"");
  EXPECT_EQ(ErrorOf("EXEC 5"), "Script file name expected, found: \"5\"");
}

TEST_F(InterpreterTest, EndlessExecNestingStopsWithAScriptError) {
  WriteScript("SELF.EC7", "EXEC SELF\nCORE [1] = 1");
  // Each level starts the next until the limit refuses one more. Only the deepest script ends with
  // the error, so there is a single panel, and the others each go on to their second line.
  RunFile("SELF");
  ASSERT_EQ(Batch.ErrorPanels.size(), 1u);
  EXPECT_EQ(LastError(), "Scripts nested too deeply by EXEC (more than 1000 levels)");
  EXPECT_EQ(Core[1], 1);  // the levels below went on after their EXEC
}

TEST_F(InterpreterTest, HaltEndsTheCallersAndExitOnlyTheScript) {
  WriteScript("H.EC7", "CORE [1] = 1 HALT CORE [2] = 2");
  WriteScript("E.EC7", "CORE [3] = 3 EXIT CORE [4] = 4");
  // E leaves at EXIT and T goes on to CORE [5]. HALT in H also ends T, so CORE [6] is never
  // reached, and neither way of stopping counts as an error.
  Run("EXEC E CORE [5] = 5 EXEC H CORE [6] = 6");
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 0);
  EXPECT_EQ(Core[3], 3);
  EXPECT_EQ(Core[4], 0);
  EXPECT_EQ(Core[5], 5);
  EXPECT_EQ(Core[6], 0);
  EXPECT_TRUE(Batch.ErrorPanels.empty());
}

TEST_F(InterpreterTest, SetVarSetsAParameterToAString) {
  // The equals sign is optional, and the value may be a string expression. The skipped SETVAR must
  // leave &1 at 'x', which the last comparison proves.
  Run("SETVAR 3 = 'A' + 'B'\nIFS &3 = 'ab' THEN CORE [1] = 1\n"
      "SETVAR 1 'x'\nIFS &1 = 'X' THEN CORE [2] = 2\n"
      "IF '0' = 1 THEN SETVAR 1 = 'y'\nIFS &1 = 'x' THEN CORE [3] = 3");
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 2);
  EXPECT_EQ(Core[3], 3);
  // &0 holds the name of the script or subroutine and cannot be set. Only 1 to 9 are accepted.
  EXPECT_EQ(ErrorOf("SETVAR 0 = 'X'"), "\"0\"..\"9\" expected, found: \"0\"");
  EXPECT_EQ(ErrorOf("SETVAR 10 = 'X'"), "\"0\"..\"9\" expected, found: \"10\"");
  EXPECT_EQ(ErrorOf("SETVAR 1 = 5"), "String Expression of OPENDIALOG expected, found: \"5\"");
  EXPECT_EQ(ErrorOf("SETVAR 1 = OPENDIALOG 'A'"), "\"(\" expected, found: \"A\"");
  EXPECT_EQ(ErrorOf("SETVAR 1 = OPENDIALOG ('A'"), "\")\" expected, found: \"\"");
}

// A batch host whose operator picks a file in the open dialog, then cancels.
class TPickingHost : public TBatchHost {
 public:
  using TBatchHost::TBatchHost;
  // Answers are used up from the front, one for each dialog. An exhausted list counts as a cancel
  // too.
  std::vector<std::string> Answers;  // empty text: cancel
  std::vector<TFileDialogRequest> Asked;
  bool FileDialog(TFileDialogRequest& R) override {
    // The request is copied before the answer overwrites its file name, so Asked keeps what the
    // script proposed.
    Asked.push_back(R);
    std::string A = Answers.empty() ? "" : Answers.front();
    if (!Answers.empty()) Answers.erase(Answers.begin());
    // The proposed file name stays in the request on a cancel. The script must go by the returned
    // false and not take that name as a choice.
    if (A.empty()) return false;
    R.FileName = A;
    return true;
  }
};

TEST_F(InterpreterTest, SetVarOpenDialogTakesTheOperatorsChoiceOrNothing) {
  TPickingHost Picker(Out);
  SetHost(&Picker);
  // The first dialog is answered and the other two are cancelled, so a choice left over from the
  // first would show up in &2.
  Picker.Answers = {"/data/CHOSEN.CBN", "", ""};
  WriteScript("T.EC7",
              "SETVAR 1 = OPENDIALOG ('/start/DECK.CBN')\nIFS &1 = '/data/chosen.cbn' THEN CORE [1] = 1\n"
              "SETVAR 2 = OPENDIALOG ('X')\nIFS &2 = '' THEN CORE [2] = 2\n"
              "SETVAR 3 = OPENDIALOG ('Y')\nIFS &3 = '' THEN CORE [3] = 3\n"
              "IFS &2 = '/data/chosen.cbn' THEN CORE [4] = 4\n");
  script::ResetAndRunScript("T", script::TParmList{});
  // Picker itself serves the script thread's requests until the script is done.
  Picker.RunUntil([] { return script::OCLThread->Idle(); });
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(Core[2], 2);  // cancelled: nothing chosen
  EXPECT_EQ(Core[3], 3);
  EXPECT_EQ(Core[4], 0);  // not the earlier choice
  ASSERT_EQ(Picker.Asked.size(), 3u);
  EXPECT_EQ(Picker.Asked[0].Title, "Open User File");
  // The proposed path is split after its last slash into a start folder and a file name.
  EXPECT_EQ(Picker.Asked[0].Folder, "/start/");
  EXPECT_EQ(Picker.Asked[0].FileName, "DECK.CBN");
  // The thread is destroyed before the host is changed back, because Picker is a local object and
  // must not be used once this test returns.
  script::DestroyScriptThread();
  SetHost(&Batch);
}

TEST_F(InterpreterTest, BuiltInVariables) {
  script::TScripter S(Machine);
  paths::EXEPATH = "/opt/robin/Orvix/bin/";
  // An error becomes its message text, so one table can hold both good and bad names.
  auto Expand = [&S](const std::string& T) {
    try {
      return script::ExpandBuiltIns(S, T);
    } catch (const script::EScriptError& E) {
      return std::string(E.what());
    }
  };
  const std::string Sep(1, '/');
  struct {
    const char* Text;
    std::string Result;
  } Cases[] = {
      {"&BINPATH", "/opt/robin/Orvix/bin"},
      {"&BIN/x", "/opt/robin/Orvix/bin/x"},
      {"&C", "/opt/robin/Orvix/Files/Cards"},
      {"&TAPEPATH", "/opt/robin/Orvix/Files/Tapes"},
      {"&SCRIPT", "/opt/robin/Orvix/Files/Scripts"},
      {"&scriptpath1", "/opt/robin/Orvix/Files/Scripts1"},
      {"&O", "/opt/robin/Orvix/Output"},
      {"A & B", "A & B"},
      {"&1 &", "&1 &"},
      {"&T", "Syntax Error: Unknown Built-In Variable name: &T"},
      {"&A", "Syntax Error: Unknown Built-In Variable name: &A"},
      {"&PATH", "Syntax Error: Unknown Built-In Variable name: &PATH"},
      {"&DATEX", "Syntax Error: Unknown Built-In Variable name: &DATEX"},
      {"&&X", "Syntax Error: Unknown Built-In Variable name: &X"},
  };
  // The Files and Output folders lie beside the program's bin folder, not inside it. A name may be
  // shortened, as in &C, and may carry PATH, as in &TAPEPATH. Text after a complete name stays, so
  // &scriptpath1 keeps its 1. An ampersand before a digit or a blank is left alone.
  for (const auto& C : Cases) EXPECT_EQ(Expand(C.Text), C.Result) << C.Text;
  const std::string Date = Expand("&DATE.LOG");
  // The date takes six characters, and the four of .LOG follow it unchanged, which makes 10.
  ASSERT_EQ(Date.size(), 10u);
  EXPECT_EQ(Date.substr(6), ".LOG");
  EXPECT_EQ(Expand("&d"), Date.substr(0, 6));
  paths::EXEPATH = "/opt/orvix/";
  EXPECT_EQ(Expand("&CARDPATH"), "/opt/orvix");  // no Bin folder: the program's folder
}

TEST_F(InterpreterTest, BuiltInVariablesExpandInStringLiteralsOfScripts) {
  // The program path points into the test's own folder, so the expected expansion can be built
  // from the same path.
  paths::EXEPATH = Temp.Path() + "/Bin/";
  Run("SETVAR 1 = '&BINPATH'\nIFS &1 = '" + Temp.Path() + "/Bin' THEN CORE [1] = 1\n"
      "SETVAR 2 = '&Q'");
  EXPECT_EQ(Core[1], 1);
  EXPECT_EQ(LastError(), "Syntax Error: Unknown Built-In Variable name: &Q");
}

TEST_F(InterpreterTest, ScriptTraceLines) {
  trace::TraceScrs = true;
  WriteScript("SUB.EC7", "* nothing\n");
  Run("\n\nCALL S\nEXIT\n:S IF '1' = 1 THEN GOTO X\n:X EXEC SUB\nRETURN\n");
  std::vector<std::string> Lines;
  for (const auto& E : trace::TraceList) {
    EXPECT_EQ(E.ID, trace::TIGEN);
    Lines.push_back(E.Text);
  }
  const std::vector<std::string> Expected = {
      "1:0:000 Script Load T",
      "1:0:003 >> CALL",
      "1:1:003   Call S",
      "1:1:005 >> IF",
      "1:1:005   Condition is True",
      "1:1:005 >> GOTO",
      "1:1:005   Goto X",
      "1:1:006 >> EXEC",
      "1:1:006   Exec \"SUB\");// Return will be to: 7",
      "2:0:000 Script Load SUB",
      "2:0:002 >> ",
      "1:1:007 >> RETURN",
      "1:0:007   Return to: 5",
      "1:0:004 >> EXIT",
      "1:0:004   Exit",
  };
  EXPECT_EQ(Lines, Expected);
}

TEST_F(InterpreterTest, TheThreadCommandsNeedTheThreadRunningTheScript) {
  for (const char* Text : {"EXEC 'OTHER'", "HALT"}) {
    // This interpreter is built directly by the test, so its Thread stays null. EXEC and HALT must
    // then report an error and not use that pointer.
    script::TScripter S(Machine);
    S.LoadFromText(Text, "T.EC7");
    S.SetScriptState(script::SSRUN);
    try {
      S.ProcessCommands();
      ADD_FAILURE() << Text << " ran without a script thread";
    } catch (const script::EScriptError& E) {
      EXPECT_NE(std::string(E.what()).find("No script thread runs this script"), std::string::npos) << Text;
    }
    EXPECT_EQ(S.Thread, nullptr);
  }
  // The thread's own interpreters know it: EXEC runs the script it names.
  WriteScript("OTHER.EC7", "CORE [3] = 7");
  Run("EXEC 'OTHER'");
  EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  EXPECT_EQ(core::Core[3], 7);
}

}  // namespace
}  // namespace orvix::test
