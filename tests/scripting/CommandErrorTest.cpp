// Every command's syntax and range errors, raised before anything is sent.
#include "ScriptFixture.h"
#include "views/TapeViewState.h"
#include "operator/FormRegistry.h"
#include "processor/FCoreView.h"

namespace orvix::test {
namespace {

// Runs short faulty scripts through the fixture's ErrorOf and compares the error they raise with
// the exact text expected. The first test is a table of scripts and messages over the script
// commands. The second checks state that lives outside the script, namely core, windows and the
// tape viewer, to show that a command refused for a late operand has not carried out its earlier
// ones. The class adds nothing to ScriptTest but a suite name of its own.
class CommandErrorTest : public ScriptTest {};

// One script and its complete message. The comparison is for equality, so punctuation counts, such
// as the two colons after "Invalid PRESS option". An empty pair of quotes at the end of a message
// can mean that the script ended where an operand was due.
struct TErrorCase {
  const char* Script;
  const char* Message;
};

// Some operands are optional, and a word that does not fit is then taken as the next command. That
// is why SET CPU X, SLEEP X and PAUSE with a second string report an unknown script command and
// not a bad operand.
TEST_F(CommandErrorTest, ErrorTextsOfTheCommands) {
  // Large numbers must be reported as written and not wrap: 4294967297 is 1 in 32 bits and
  // 2147483648 is negative there, yet both appear in full in their messages. ENTER KEYS reads
  // octal, so 8 is a bad digit, while CORE and CHKICTR take decimal.
  const TErrorCase Cases[] = {
      {"FOO 1", "Unknown script command: \"FOO\""},
      {"THEN", "Unknown script command: \"THEN\""},
      {"END", "Unknown script command: \"END\""},
      {"&1", "Unknown script command: \"\""},
      {"5", "Unknown script command: \"5\""},
      {"IF 1 = 1 THEN EXIT", "Numeric Operand expected, found: \"1\""},
      {"IF '1' > 1", "Invalid character: \">\"($3E) character: \">\""},
      {"IF NOT", "Numeric Operand expected, found: \"\""},
      {"CONFIG FOO", "\"ADD\" \"DEL\" or \"SET\" Config function type expected, found: \"FOO\""},
      {"CONFIG ADD ALL", "\"ALL\" valid only for CONFIG DEL"},
      {"CONFIG ADD CHANNELS = 2", "CONFIG CHANNELS function must be \"SET\""},
      {"CONFIG SET CHANNELS = 9", "Invalid channel: \"9\""},
      {"CONFIG SET CHANNELS X", "Channel count value expected, found: \"X\""},
      {"CONFIG ADD XYZ", "Invalid CONFIG operand: \"XYZ\""},
      {"CONFIG ADD TAPE I1", "Syntax Error: Invalid tape channel: I"},
      {"CONFIG ADD TAPE A10", "Syntax Error: Invalid tape unit number: 10"},
      {"CONFIG ADD TAPE A", "Syntax Error: Invalid tape unit number: "},
      {"CONFIG ADD TAPE 'A1'", "Tape address expected, found: \"A1\""},
      {"PRESS STOP", "Invalid PRESS option:: \"STOP\""},
      {"CHKICTR X", "Address value expected, found: \"X\""},
      {"CHKICTR 40000", "Value too large. Max allowed=32768: \"40000\""},
      {"CORE [40000] = 1", "Value too large. Max allowed=32768: \"40000\""},
      {"CORE [2147483648] = 1", "Value too large. Max allowed=32768: \"2147483648\""},
      {"CONFIG ADD TAPE 4294967297", "Invalid tape address: \"4294967297\""},
      {"CORE [1 = 1", "] expected, found: \"=\""},
      {"CORE [1] 1", "= expected, found: \"1\""},
      {"CORE [1] = X", "Numeric value expected, found: \"X\""},
      {"CORE X", "SIZE or \"[\" expected, found: \"X\""},
      {"CORE SIZE = 100", "Value too small. Min allowed=4096: \"100\""},
      {"CORE SIZE = 65536", "Value too large. Max allowed=32768: \"65536\""},
      {"SET SENSW 7 ON", "Value too large. Max allowed=6: \"7\""},
      {"SET SENSW 1 MAYBE", "ON or OFF expected, found: \"MAYBE\""},
      {"SET SENSW ALL", "ON or OFF expected, found: \"\""},
      {"SET LOG 1", "ON or OFF expected, found: \"1\""},
      {"SET FOO", "SET command option expected, found: \"FOO\""},
      {"SET CPU X", "Unknown script command: \"X\""},
      {"ENTER FOO", "SET command option expected, found: \"FOO\""},
      {"ENTER KEYS 8", "Invalid octal digit character: \"8\""},
      {"TRACE MAYBE", "ON or OFF expected, found: \"MAYBE\""},
      {"TRACE SAVE TO X", "FILE expected, found: \"X\""},
      {"TRACE SAVE FILE 5", "File Name expected, found: \"5\""},
      {"PLOT ON, UP", "ON, OFF or CLEAR expected, found: \"UP\""},
      {"ADRSTOP X", "Numeric value expected, found: \"X\""},
      {"ADRSTOP 100 COUNT 0", "Value too small. Min allowed=1: \"0\""},
      {"TAPEVIEW LINE 0", "Value too small. Min allowed=1: \"0\""},
      {"TAPEVIEW DEBLOCK X", "Numeric value expected, found: \"X\""},
      {"TAPEVIEW FOO", "TAPE, MODE, LINE or SAVE expected, found: \"FOO\""},
      {"TAPEVIEW SAVE 'X'", "FILE expected, found: \"X\""},
      {"SYSCMD FOO", "OUTPUT, WORKDIR or RUN expected, found: \"FOO\""},
      {"SYSCMD WORKDIR NOWHERE", "Syntax Error: Unknown Built-In Variable name: &NOWHERE"},
      {"SYSCMD RUN", "String expression expected, found: \"\""},
      {"SYSCMD OUTPUT", "ON or OFF expected, found: \"\""},
      {"DISPLAY OPTION 5", "String literal expected, found: \"5\""},
      {"DISPLAY OPTION ('A' 'B'", "\")\" expected, found: \"B\""},
      {"PAUSE 'x' 'y'", "Unknown script command: \"y\""},
      {"SHOW FOO", "Unknown window ID: \"FOO\""},
      {"SHOW WINDOW = TRACE, 5", "Unknown window ID: \"5\""},
      {"HIDE", "Unknown window ID: \"\""},
      {"WINDOW MAIN LEFT = 2500", "Value too large. Max allowed=2000: \"2500\""},
      {"WINDOW MAIN DEPTH = 3", "Syntax Error: Invalid WINDOW function: DEPTH"},
      {"WINDOW CONFIG TOP = 3", "Unknown window ID: \"CONFIG\""},
      {"BCOLOUR PINK", "Colour constant or value expected, found: \"PINK\""},
      {"TCOLOUR", "Colour constant or value expected, found: \"\""},
      {"SLEEP X", "Unknown script command: \"X\""},
  };
  // The script is added to the failure text, since the loop goes on after a mismatch and several
  // rows may fail in one run.
  for (const auto& C : Cases) EXPECT_EQ(ErrorOf(C.Script), C.Message) << C.Script;
}

TEST_F(CommandErrorTest, ACommandWithABadOperandHasNoEffect) {
  EXPECT_EQ(ErrorOf("CORE [5] = X"), "Numeric value expected, found: \"X\"");
  // The address is read before the value, so the command already knew which word to store into
  // when X was refused.
  EXPECT_EQ(core::Core[5], 0);
  // Lists are read in full before anything is done.
  EXPECT_EQ(ErrorOf("SHOW TRACE, FOO"), "Unknown window ID: \"FOO\"");
  // TRACE is a valid name and comes first in the list; it would be visible if windows were shown
  // while the list was being read.
  EXPECT_FALSE(forms::FormVisible(forms::FITRACE));
  EXPECT_EQ(ErrorOf("WINDOW TRACE LEFT = 10, TOP = 2500"), "Value too large. Max allowed=2000: \"2500\"");
  // LEFT = 10 is within range and precedes the bad TOP. The check relies on the trace window not
  // standing at 10 to begin with.
  EXPECT_NE(forms::GetFormBounds(forms::FITRACE).Left, 10);
  EXPECT_EQ(ErrorOf("PLOT ON, UP"), "ON, OFF or CLEAR expected, found: \"UP\"");
  EXPECT_FALSE(forms::FormVisible(forms::FICOREPLOT));
  EXPECT_EQ(ErrorOf("TAPEVIEW MODE BIN, LINE 0"), "Value too small. Min allowed=1: \"0\"");
  // MODE BIN would have set this to false, so the mode in force before the command has survived.
  EXPECT_TRUE(tapeview::BCDMode);
}

}  // namespace
}  // namespace orvix::test
