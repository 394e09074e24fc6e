// Commands on the units and the console, run end to end on the script thread
// against the real units.
#include "ScriptFixture.h"
#include "channels/ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "base/FileIO.h"
#include "operator/ControlMessages.h"
#include "base/FilePaths.h"
#include "operator/FormRegistry.h"
#include "processor/XCPU.h"
#include "scripting/OCLThread.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

// Operation codes (octal, sign = 04000).
using namespace op;

// A self-loading binary tape: the load reads the first record into 0 and up;
// word 0 goes on reading the rest of it from 3, and the processor starts at 1
// at once, where it waits for the channel.
Bytes LoaderTape() {
  // The 16 words are three for the load itself and 13 more, 3 to 017, which the command in word 0
  // asks for. Words not set here stay zero.
  std::vector<TWord> C(020, 0);
  C[0] = Ccw(CCIOCD, 020 - 3, 3);
  // The address is the instruction's own location, so it repeats for as long as channel A is busy.
  // Without it the jump to 3 could run words that have not arrived yet.
  C[1] = Inst(TCOA, 1);
  C[2] = Inst(TRA, 3);
  C[3] = Inst(CLA, 010);
  C[4] = Inst(ADD, 011);
  // Leaves 1234 + 4321 = 5555 in 012, a word the tape itself fills with zero, so a sum found there
  // must come from the program.
  C[5] = Inst(STO, 012);
  // The halt sits in word 6, so the instruction counter stands at 7 afterwards. The CHKICTR test
  // depends on this position.
  C[6] = Inst(HPR);
  C[010] = 1234;
  C[011] = 4321;
  return BinRecord(C);
}

class DeviceCommandTest : public ScriptTest {
 protected:
  // The division rounds down, so a partly filled last card would not be counted.
  int Cards() { return Unit(01321).DataSize() / CardBytes; }
  std::string Out(const std::string& Name) { return paths::OutputPath + "/" + Name; }
};

TEST_F(DeviceCommandTest, ConfigDefinesAndDeletesTapeDrives) {
  Run("CONFIG ADD TAPE A1\nCONFIG ADD TAPE A0\nCONFIG ADD TAPE 1154\nCORE [1] = 1");
  // The decimal addresses are easier to follow in octal: A1 is 01201 = 641, A10 is 01212 = 650 and
  // B2 is 02202 = 1154.
  EXPECT_TRUE(DeviceExists(641));
  EXPECT_TRUE(DeviceExists(650));  // unit 0 is unit 10
  EXPECT_TRUE(DeviceExists(1154));  // B2 by its address
  EXPECT_EQ(Unit(641).DevType, DT729);
  EXPECT_EQ(Hooks.DriveDisplays, 1);  // one redisplay for the three
  Run("CONFIG ADD TAPE A1\nCONFIG DEL TAPE A0");  // defining again is harmless
  EXPECT_TRUE(DeviceExists(641));
  EXPECT_FALSE(DeviceExists(650));
  EXPECT_TRUE(Batch.ErrorPanels.empty());
  Run("CONFIG DEL ALL");
  EXPECT_FALSE(DeviceExists(641));
  EXPECT_FALSE(DeviceExists(1154));
  EXPECT_TRUE(DeviceExists(01321));  // the reader stays
  // The channel count is set first because C is the third channel. Both commands share a line, as
  // the script language needs no separator between them.
  Run("CONFIG SET CHANNELS = 3 CONFIG ADD TAPE C5");
  EXPECT_TRUE(DeviceExists(03205));
}

TEST_F(DeviceCommandTest, MountRewindReloadSaveAndZap) {
  WriteBytes(ScriptDir + "/IN.BIN", BinRecord({1, 2, 3}));
  // The script asks for 'in.bin' while the file on disk is IN.BIN, so the mount has to find it
  // whatever the letter case. SAVE comes after ZAP and before RELOAD, so the output file gets the
  // changed byte and the unit ends up with the original one.
  Run("CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE 'in.bin'\nZAP TAPE A1 [3] = 63\n"
      "SAVE TAPE A1 TO FILE 'OUT.BIN'\nREWIND TAPE A1\nRELOAD TAPE A1\nSET TAPE A1 PROTECT = ON");
  EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  TDevice& A1 = Unit(641);
  EXPECT_NE(A1.GetFileName().find("IN.BIN"), std::string::npos);
  EXPECT_TRUE(A1.FWrProt);
  const Bytes Saved = ReadBytes(Out("OUT.BIN"));
  // Three 36-bit words at six bits to a tape byte make 3 * 6 = 18 bytes.
  ASSERT_EQ(Saved.size(), 18u);
  EXPECT_EQ(Saved[3], 63);
  EXPECT_EQ(Medium(A1)[3], BinRecord({1, 2, 3})[3]);  // reloaded from the file
  Run("MOUNT TAPE A1 SCRATCH");
  EXPECT_EQ(A1.GetFileName(), "SCRATCH.A1.BIN");
}

TEST_F(DeviceCommandTest, AFailingDeviceRequestEndsTheScriptOnTheErrorPanel) {
  Run("CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE 'NOPE.BIN'\nCORE [1] = 1");
  // This panel carries the unit's message alone, without the script line and its number that a
  // syntax error shows. The assignment after the failing MOUNT must not run.
  EXPECT_EQ(LastPanel(), "I/O operation: No such input file:-\rNOPE.BIN");
  EXPECT_EQ(core::Core[1], 0);
  Run("REWIND TAPE H9\nCORE [1] = 1");
  // A search that may match only at position 0 is a prefix test, so the rest of the message is
  // left open.
  EXPECT_EQ(LastPanel().rfind("I/O operation: ", 0), 0u);
  EXPECT_EQ(core::Core[1], 0);
}

TEST_F(DeviceCommandTest, ReaderCommands) {
  WriteText(ScriptDir + "/DECK.CRD", "ONE\nTWO\n");
  Run("LOAD READER FILE 'DECK.CRD'");
  EXPECT_EQ(Cards(), 2);
  // Both commands add to the deck already there: 2 cards, then one from the joined string, then 2
  // from the file make 5.
  Run("READER CARD 'THREE' + ' FOUR' READER LOAD FILE 'DECK.CRD'");
  EXPECT_EQ(Cards(), 5);
  Run("READER CLEAR");
  EXPECT_EQ(Cards(), 0);
  EXPECT_EQ(Unit(01321).GetFileName(), "");
  // The dump must equal the reader's medium byte for byte, with nothing added around the cards.
  Run("LOAD READER FILE 'DECK.CRD'\nDEBUG 'READER.DMP'");
  EXPECT_EQ(ReadBytes(Out("READER.DMP")), Medium(Unit(01321)));
}

TEST_F(DeviceCommandTest, TextLoadBuildsADeck) {
  // The first list closes with END and stays in memory. The second has no CLEAR, so 'C' joins 'A'
  // and 'B', and READER then turns the three strings into cards. The comment between the strings
  // is skipped.
  Run("TEXTLOAD CLEAR 'A' * a comment\n 'B' TEXTLOAD END\nTEXTLOAD 'C' TEXTLOAD READER");
  EXPECT_EQ(TextStringList, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Cards(), 3);
  Run("READER CLEAR TEXTLOAD CLEAR 'C' TEXTLOAD READER");
  EXPECT_EQ(Cards(), 1);
  WriteText(ScriptDir + "/MORE.TXT", "M1\r\nM2\r\n");
  // INCLUDE adds each line of the file as a string of its own, with the CR and LF removed.
  Run("TEXTLOAD CLEAR 'X' INCLUDE FILE 'MORE.TXT' TEXTLOAD SAVE FILE 'LIST.TXT'");
  EXPECT_EQ(ReadLines(Out("LIST.TXT")), (std::vector<std::string>{"X", "M1", "M2"}));
  Run("TEXTLOAD SAVE BCD FILE 'LIST.BCD'");
  const Bytes Bcd = ReadBytes(Out("LIST.BCD"));
  ASSERT_FALSE(Bcd.empty());
  EXPECT_EQ(Bcd[0] & 0x80, 0x80);  // a record starts
  // Only the low six bits, the character code, are compared. The two bits above them are masked
  // off on both sides.
  EXPECT_EQ(Bcd[0] & 0x3F, BcdFrame(codes::TextToBCD('X')) & 0x3F);
  // The skipped command is still read through to its closing TEXTLOAD END, but neither CLEAR nor
  // 'Y' takes effect, so X, M1 and M2 remain.
  Run("IF '0' = 1 THEN TEXTLOAD CLEAR 'Y' TEXTLOAD END");
  EXPECT_EQ(TextStringList.size(), 3u);  // a skipped TEXTLOAD adds nothing
}

TEST_F(DeviceCommandTest, TextLoadErrors) {
  // The text ends where a further string or the closing word could follow. The end of the file has
  // no token text, hence the empty quotes.
  EXPECT_EQ(ErrorOf("TEXTLOAD 'A'"), "String, INCLUDE or TEXTLOAD expected, found: \"\"");
  EXPECT_EQ(ErrorOf("TEXTLOAD 'A' TEXTLOAD"), "Syntax Error: TEXTLOAD command must be terminated by another TEXTLOAD");
  EXPECT_EQ(ErrorOf("TEXTLOAD 'A' TEXTLOAD FOO"), "READER or SAVE expected, found: \"FOO\"");
  EXPECT_EQ(ErrorOf("TEXTLOAD 5"), "String, INCLUDE or TEXTLOAD expected, found: \"5\"");
}

// Each script stops at the token named in its message. Two ZAP cases leave out the opening bracket
// and still get as far as the equals sign or the value, so only the closing bracket is required. A
// tape byte takes values up to 255.
TEST_F(DeviceCommandTest, ErrorTextsOfTheUnitCommands) {
  struct {
    const char* Script;
    const char* Message;
  } Cases[] = {
      {"MOUNT FOO", "TAPE or READER expected, found: \"FOO\""},
      {"MOUNT TAPE A1 'X'", "FILE expected, found: \"X\""},
      {"LOAD READER FILE 5", "File Name expected, found: \"5\""},
      {"REWIND PRINTER", "TAPE or READER expected, found: \"PRINTER\""},
      {"READER PUNCH", "CLEAR, CARD or LOAD expected, found: \"PUNCH\""},
      {"READER CARD", "String expression expected, found: \"\""},
      {"PRINTER FOO", "CLEAR or SAVE expected, found: \"FOO\""},
      {"SAVE CARD", "PUNCH, PRINTER or TAPE expected, found: \"CARD\""},
      {"PUNCH FOO", "CLEAR or SAVE expected, found: \"FOO\""},
      {"PUNCH SAVE TO 'X'", "FILE expected, found: \"X\""},
      {"REWIND PUNCH", "TAPE or READER expected, found: \"PUNCH\""},
      {"SAVE TAPE A1 TO 'X'", "FILE expected, found: \"X\""},
      {"ZAP TAPE A1 [1 = 2", "] expected, found: \"=\""},
      {"ZAP TAPE A1 1] 2", "= expected, found: \"2\""},
      {"ZAP TAPE A1 1] = 256", "Value too large. Max allowed=255: \"256\""},
      {"SET TAPE A1 WRPROT ON", "WRPROT expected, found: \"WRPROT\""},
      {"SET TAPE A1 PROTECT MAYBE", "ON or OFF expected, found: \"MAYBE\""},
  };
  for (const auto& C : Cases) EXPECT_EQ(ErrorOf(C.Script), C.Message) << C.Script;
}

TEST_F(DeviceCommandTest, PrinterCommands) {
  Machine.PrintOut.Add("LINE ONE");
  Run("PRINTER SAVE TO FILE 'LIST.TXT'");
  EXPECT_EQ(ReadLines(Out("LIST.TXT")), (std::vector<std::string>{"LINE ONE"}));
  Run("PRINTER CLEAR");
  EXPECT_TRUE(Machine.PrintOut.Empty());
}

TEST_F(DeviceCommandTest, PunchCommands) {
  const auto PunchCard = [](const std::string& Text) {
    // The punch is selected for writing before each card. The words go in as row binary, while the
    // medium and the saved files hold the card in the CbnCard form.
    Chan(1).SelectDevice(PunDev, true);
    for (TWord W : RowBinaryImage(Text)) PunDev->WriteWord(W);
  };
  PunchCard("CARD ONE");
  Run("SAVE PUNCH TO FILE 'P1.CBN'\nPUNCH SAVE TO FILE 'P2.CBN'\nPUNCH SAVE FILE 'P3.CBN'");
  EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  // The three spellings must write the same file. Saving leaves the stacker as it is, which is why
  // the second and third files are not empty.
  for (const char* F : {"P1.CBN", "P2.CBN", "P3.CBN"}) EXPECT_EQ(ReadBytes(Out(F)), CbnCard("CARD ONE")) << F;
  PunchCard("CARD TWO");
  Run("SAVE PUNCH");  // to its own file
  // CARD ONE is still in the stacker, so a save after the second card writes both, in punching
  // order.
  Bytes Both = CbnCard("CARD ONE");
  Append(Both, CbnCard("CARD TWO"));
  EXPECT_EQ(ReadBytes(Out("Orv721.CBN")), Both);
  Run("PUNCH CLEAR");
  EXPECT_EQ(PunDev->DataSize(), 0);
  // LOAD (or MOUNT) puts a deck in the stacker; the next cards go after it.
  WriteBytes(ScriptDir + "/OLD.CBN", CbnCard("OLD"));
  Run("LOAD PUNCH FILE 'OLD.CBN'");
  EXPECT_EQ(Medium(*PunDev), CbnCard("OLD"));
  EXPECT_EQ(PunDev->GetFileName(), "OLD.CBN");
  // A scratch mount empties the stacker and brings back the default file name, so OLD.CBN is not
  // the target of a later save.
  Run("MOUNT PUNCH SCRATCH");
  EXPECT_EQ(PunDev->DataSize(), 0);
  EXPECT_EQ(PunDev->GetFileName(), "Orv721.CBN");
  Run("SHOW PUNCH");
  EXPECT_TRUE(forms::FormVisible(forms::FIPUNCH));
}

TEST_F(DeviceCommandTest, ConsoleKeysAndSenseSwitches) {
  // The later command changes switch 3 alone and leaves the other five on.
  Run("SET SENSW ALL ON SET SENSW 3 OFF");
  for (int I = 1; I <= 6; ++I) EXPECT_EQ(cpu::RegSS[I], I != 3) << I;
  core::Core[5] = 0777;
  Run("PRESS CLEAR");
  EXPECT_EQ(core::Core[5], 0);
  EXPECT_EQ(console::StatusText, "Clear & Reset complete");
  EXPECT_EQ(ErrorOf("PRESS STOP"), "Invalid PRESS option:: \"STOP\"");
}

TEST_F(DeviceCommandTest, LoadTapeRunsTheProgramAndChkICtrChecksTheStop) {
  WriteBytes(ScriptDir + "/LOADER.BIN", LoaderTape());
  // CHKICTR must see the counter after the program has halted, not while the tape is still
  // loading. The last command shows that the script goes on after the check.
  Run("CONFIG ADD TAPE A1\nMOUNT TAPE A1 FILE 'LOADER.BIN'\nPRESS LOADTAPE\nCHKICTR 7 'Did not halt at 7'\n"
      "CORE [1] = 1");
  EXPECT_TRUE(Batch.ErrorPanels.empty()) << LastPanel();
  EXPECT_EQ(core::Core[012], 1234 + 4321);
  EXPECT_EQ(cpu::InstCtr, 7);
  EXPECT_EQ(script::OCLThread->ChkICtrMismatches, 0);
  EXPECT_EQ(core::Core[1], 1);
  // This is a lower bound because the number of times the waiting TCOA repeats depends on the
  // channel. The path from TRA to HPR alone is five instructions.
  EXPECT_GE(Machine.Pressed.Instructions, 5);
  Run("PRESS START CHKICTR 6");  // HPR goes on at 7 and halts again at 010
  // A mismatch is counted on the script thread: the script expects 6, but the counter stands at
  // 010.
  EXPECT_EQ(script::OCLThread->ChkICtrMismatches, 1);
}

}  // namespace
}  // namespace orvix::test
