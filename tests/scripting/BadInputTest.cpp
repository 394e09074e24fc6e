// Bad scripts end with a clear message, never a crash or a hang: the fuzz
// corpus, binary bytes, literals cut off by the end of the file, very long
// scripts.
#include <filesystem>
#include <string>

#include "ScriptFixture.h"
#include "ScriptFuzzBody.h"
#include "base/FileIO.h"
#include "base/Host.h"
#include "processor/FCoreView.h"
#include "scripting/OCLThread.h"

namespace orvix::test {
namespace {

class BadInputTest : public ScriptTest {};

TEST_F(BadInputTest, EveryCorpusInputRunsThrough) {
  int Inputs = 0;
  for (const auto& E : std::filesystem::directory_iterator(ORVIX_FUZZ_CORPUS)) {
    const std::string Bytes = ReadWholeFile(E.path().string());
    THost* Before = &Host();
    EXPECT_EQ(fuzz::FuzzScript(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()), 0)
        << E.path();
    EXPECT_EQ(&Host(), Before);
    ++Inputs;
  }
  EXPECT_GT(Inputs, 0);
  script::ResetScripting();  // the fixture's thread again
}

TEST_F(BadInputTest, BinaryBytesEndTheScriptWithAClearMessage) {
  // The bad byte is met while CORE [2] reads one token ahead: that command fails.
  const std::string Text = std::string("CORE [1] = 1\nCORE [2] = 2\n") + '\0' + "\x01\xfe garbage\nCORE [3] = 3";
  Run(Text);
  EXPECT_EQ(LastError(), std::string("Invalid character: \"") + '\0' + "\"($00) character: \"" + '\0' + "\"");
  EXPECT_NE(LastPanel().find("Error in line 2 of T.EC7:-\r\rCORE [2] = 2\r\r"), std::string::npos);
  EXPECT_EQ(core::Core[1], 1);
  EXPECT_EQ(core::Core[2], 0);
  EXPECT_EQ(core::Core[3], 0);
}

TEST_F(BadInputTest, LiteralsCutOffByTheEndOfTheFile) {
  EXPECT_EQ(ErrorOf("DISPLAY 'abc"), "Syntax Error: Unterminated string: \"abc\"");
  EXPECT_NE(LastPanel().find("Error in line 1 of T.EC7:-\r\rDISPLAY 'abc\r\r"), std::string::npos);
  EXPECT_EQ(ErrorOf("CORE [1] = 1\nSETVAR 1 = 'x' + '"), "Syntax Error: Unterminated string: \"\"");
  EXPECT_EQ(ErrorOf("CORE [1] = $"), "Invalid Hexadecimal character: \"\x1A\"");
  EXPECT_EQ(ErrorOf("CALL X(&"), "Invalid Parameter specifier & character: \"\x1A\"");
}

TEST_F(BadInputTest, AHundredThousandLines) {
  std::string Text;
  for (int I = 1; I < 100000; ++I) Text += "* line " + std::to_string(I) + "\n";
  Run(Text + "CORE [1] = 7\n");
  EXPECT_TRUE(Batch.ErrorPanels.empty());
  EXPECT_EQ(core::Core[1], 7);
  // A label search through all of it meets the bad character after the
  // label; the report names the jumping command.
  Run("GOTO L\n" + Text + ":L ?\n");
  EXPECT_EQ(LastPanel(), "Script: Error in line 1 of T.EC7:-\r\rGOTO L\r\rInvalid character: \"?\"($3F) character: \"?\"");
  Run(Text + "WHAT\n");
  EXPECT_NE(LastPanel().find("Error in line 100000 of T.EC7:-\r\rWHAT\r\rUnknown script command"),
            std::string::npos);
}

}  // namespace
}  // namespace orvix::test
