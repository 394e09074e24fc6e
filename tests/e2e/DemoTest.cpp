// The demonstration library end to end: each program of Files/Source is
// assembled from its source, loaded through the console's Load Card or
// Load Tape as an operator would, run to its halt, and its printed page is
// compared with the expected page kept beside the source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/Assembler.h"
#include "asm/AsmCommand.h"
#include "asm/DeckWriter.h"
#include "asm/TapeWriter.h"
#include "channels/DevTAP.h"
#include "channels/PrintedPage.h"
#include "channels/XChanDevs.h"
#include "interface/ConsoleActions.h"
#include "interface/FileIO.h"
#include "processor/XCPU.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

const std::string SourceDir = std::string(ORVIX_SOURCE_DIR) + "/Files/Source/";

// Every demonstration ends at the HPR at 00101, so the instruction counter shows 00102.
constexpr TAddr DemoStop = 0102;

std::string RightTrimmed(std::string S) {
  S.erase(S.find_last_not_of(' ') + 1);
  return S;
}

// The lines of the page, without the blanks at their ends.
std::vector<std::string> PrintedLines() {
  std::vector<std::string> L;
  for (const std::string& S : print::PrintOut.GetLines()) L.push_back(RightTrimmed(S));
  return L;
}

std::vector<std::string> ExpectedLines(const std::string& Name) {
  std::vector<std::string> L;
  for (const std::string& S : ReadLines(SourceDir + Name + ".expected")) L.push_back(RightTrimmed(S));
  return L;
}

// Sends a device control request as the console's windows would.
void Control(uint16_t DA, uint16_t Code, const std::string& Text = "") {
  chan::TIOControl PM;
  PM.DevAddr = DA;
  PM.IOAction = Code;
  PM.StrParm = Text.empty() ? nullptr : &Text;
  chan::GetDeviceRef(DA, true)->DeviceControl(PM);
}

class DemoTest : public MachineTest {
 protected:
  TAssembly Assembled(const std::string& Name) {
    const std::string Source = SourceDir + Name + ".ASM";
    TAssembly A = Assemble(ReadLines(Source), Source);
    for (const auto& E : A.Errors) ADD_FAILURE() << E.Text();
    return A;
  }

  // The program's deck on the card reader, then Load Card.
  void LoadCard(const std::string& Name) {
    const TAssembly A = Assembled(Name);
    ASSERT_TRUE(A.Ok());
    WriteFileAtomic(Temp.File(Name + ".CBN"), DeckBytes(A.Image, DeckLabel(Name)));
    Control(console::LoadCardUnit, chan::FCOPEN, Temp.File(Name + ".CBN"));
    console::BILoadClick(console::LoadCardTag);
  }

  // The program's tape on drive A1, then Load Tape.
  void LoadTape(const std::string& Name) {
    const TAssembly A = Assembled(Name);
    ASSERT_TRUE(A.Ok());
    chan::DefineDevice(01201, chan::DT729);
    WriteFileAtomic(Temp.File(Name + ".BIN"), TapeBytes(A.Image));
    Control(01201, chan::FCOPEN, Temp.File(Name + ".BIN"));
    console::BILoadClick(console::LoadTapeTag);
  }

  void ExpectHaltedAtTheEnd() {
    EXPECT_FALSE(cpu::CPUCheck) << console::StatusText;
    EXPECT_FALSE(chan::ChnCheck) << console::StatusText;
    EXPECT_EQ(cpu::InstCtr, DemoStop) << console::StatusText;
  }

  void ExpectPage(const std::string& Name) { EXPECT_EQ(PrintedLines(), ExpectedLines(Name)); }
};

TEST_F(DemoTest, HelloPrintsItsBannerPage) {
  LoadCard("HELLO");
  ExpectHaltedAtTheEnd();
  ExpectPage("HELLO");
}

TEST_F(DemoTest, TablePrintsSquaresRootsAndReciprocals) {
  LoadCard("TABLE");
  ExpectHaltedAtTheEnd();
  ExpectPage("TABLE");
}

}  // namespace
}  // namespace orvix::test
