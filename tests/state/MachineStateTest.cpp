// Saving the whole machine to a file and restoring it: what comes back, and
// the files that are refused with the machine left as it was.
#include <filesystem>
#include <memory>
#include <string>

#include "base/Sha256.h"
#include "channels/ChannelTestSupport.h"
#include "channels/PrintOut.h"
#include "base/FileIO.h"
#include "session/MachineSetup.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "state/MachineState.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;
using state::EStateError;

constexpr uint16_t A1 = 01201, A2 = 01202, RDR = 01321;

// The empty input is hashed from padding alone. The 56-character one leaves no room in its 64-byte
// block for the end mark and the length, so it needs a second block.
TEST(Sha256Test, KnownDigests) {
  const struct {
    std::string In, Out;
  } Cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Sha256Hex(C.In), C.Out) << C.In.size();
}

TEST(StateDocumentTest, ValuesOfAnyTextComeBack) {
  // The last two are built with explicit lengths: without one, the string that starts with a NUL
  // would end there and repeat the empty case.
  for (const std::string& V : {std::string(""), std::string("PLAIN TEXT"), std::string("a=b\\c"),
                              std::string("\r\n\t\x7f\xff", 5), std::string("\0x", 2)}) {
    state::TStateDocument D;
    D.Add("S").Put("K", V);
    D.Sections[0].PutBytes("B", V);
    const state::TStateDocument E = state::TStateDocument::Parse(D.Text());
    EXPECT_EQ(E.Find("S").Get("K"), V);
    EXPECT_EQ(E.Find("S").GetBytes("B"), V);
  }
}

class MachineStateTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetupChnDev(3);
    DefineDevice(A1, DT729);
    DefineDevice(A2, DT729);
  }
  std::string MakeFile(const std::string& Name, const Bytes& B) {
    WriteBytes(Temp.File(Name), B);
    return Temp.File(Name);
  }
  // A machine with something in every part a state holds.
  void MakeBusyMachine() {
    cpu::SetAS(0123456, SA1);
    cpu::SetMQ(0777000111222);
    cpu::XegXR[4] = 0777;
    cpu::RegSS[3] = true;
    cpu::OvfInd = true;
    cpu::InstCtr = 04321;
    cpu::InstCount = 98765;
    core::Core[0] = 0777777777777;
    core::Core[077777] = 012;
    Control(A1, FCOPEN, 0, MakeFile("READ.BIN", BinRecord({1, 2, 3})));
    // Moved off the start, so that a restore that only reopened the file would show a wrong
    // position.
    Tape(A1).SetDataPosition(6);
    Control(A2, FCOPEN);  // scratch, then written
    Tape(A2).PutBytes(reinterpret_cast<const uint8_t*>("\x41\x02\x03"), 3);
    Control(RDR, FCOPEN, 0, MakeFile("DECK.CBN", CbnCard("A CARD")));
    Machine.PrintOut.Add("A LINE PRINTED");
    Chan(2).WordCnt = 17;
    Chan(2).Active = true;
    // A pointer into this machine's units: the address means nothing in a rebuilt machine, so a
    // restore has to find the unit there again.
    Chan(2).CurDevice = &Unit(A2);
  }
  // Two machines count as the same here when their captured texts are equal, so what a capture
  // leaves out is not compared.
  static std::string Whole() { return state::CaptureMachine(Machine, true).Text(); }
};

TEST_F(MachineStateTest, ARestoredMachineIsTheOneSaved) {
  MakeBusyMachine();
  const int32_t Posn = Tape(A1).DataPosn();
  const std::string Before = Whole();
  const std::string FN = Temp.File("M.STATE");
  state::SaveMachineState(Machine, FN);
  BuildMachine(Machine, Views);
  UseTestFolders(Temp);
  // Shows that the rebuild really lost the busy state; otherwise the comparison after the restore
  // could pass with nothing restored.
  EXPECT_NE(Whole(), Before);
  state::RestoreMachineState(Machine, FN);
  EXPECT_EQ(Whole(), Before);
  // Checked on the machine itself as well, because a value missing from both captures would not
  // make the two texts differ.
  EXPECT_EQ(cpu::InstCount, 98765);
  EXPECT_EQ(Chan(2).CurDevice, &Unit(A2));
  EXPECT_EQ(Tape(A1).DataPosn(), Posn);
  EXPECT_EQ(Machine.PrintOut.GetLines(), std::vector<std::string>{"A LINE PRINTED"});
}

// Saving and restoring work on the machine they are given: a state put into a
// second machine object is the same machine there (units, media, channel
// with its unit, core, registers, page), and the first is not touched.
TEST_F(MachineStateTest, AStateGoesIntoAnotherMachineObjectAndLeavesThisOneAlone) {
  MakeBusyMachine();
  const std::string Before = Whole();
  auto Other = std::make_unique<TMachine>();
  state::ApplyMachine(*Other, state::CaptureMachine(Machine, true));
  EXPECT_EQ(state::CaptureMachine(*Other, true).Text(), Before);
  EXPECT_EQ(Whole(), Before);
  EXPECT_EQ(Other->Registry.DevicesList.size(), DevicesList.size());
  // The channel must point at the other machine's own unit; a pointer copied from the first
  // machine would fail both checks.
  EXPECT_EQ(Other->Registry.Channels[2]->CurDevice, Other->Registry.GetDeviceRef(A2, false));
  EXPECT_NE(Other->Registry.Channels[2]->CurDevice, &Unit(A2));
  // These values differ from what the busy machine holds (its MQ is 0777000111222, its core word 0
  // all ones), so a register, core or page shared by the two objects would show in Whole().
  Other->Proc.RegMQ = 1;
  Other->Storage.Core[0] = 0;
  Other->PrintOut.Add("ONLY THERE");
  EXPECT_EQ(Whole(), Before);
}

TEST_F(MachineStateTest, AMediumOnlyReadIsNamedAndAWrittenOneEmbedded) {
  MakeBusyMachine();
  // Taken without the second argument that Whole() passes. A1 and the reader were opened from
  // files and not written, so the state refers to the files; A2 was opened without one and then
  // written.
  const state::TStateDocument D = state::CaptureMachine(Machine);
  EXPECT_EQ(D.Find("Unit 01201").Get("Medium"), "File");
  EXPECT_EQ(D.Find("Unit 01201").Get("MediumSHA256"), Sha256Hex(ReadWholeFile(Temp.File("READ.BIN"))));
  EXPECT_EQ(D.Find("Unit 01202").Get("Medium"), "Embedded");
  EXPECT_EQ(D.Find("Unit 01321").Get("Medium"), "File");
}

TEST_F(MachineStateTest, AFileThatCannotBeTakenIsRefusedAndTheMachineKept) {
  MakeBusyMachine();
  const std::string FN = Temp.File("M.STATE");
  state::SaveMachineState(Machine, FN);
  const std::string Good = ReadWholeFile(FN);
  const std::string Read = Temp.File("READ.BIN");
  const std::string ThisVersion = "VERSION " + std::to_string(state::StateVersion);
  // The damaged case flips one bit in the middle and keeps the length, which sets it apart from
  // the truncated one. The changed medium has 4 for its last word instead of 3, a record of as
  // many words as before, so a count of words would not reveal it.
  const struct {
    const char* Name;
    std::string Text;        // the state file's contents
    Bytes Medium;            // what READ.BIN then holds; none: it is gone
    bool MediumGone;
    std::string Reason;
  } Cases[] = {
      {"other version", [&] { std::string T = Good; T.replace(T.find(ThisVersion), ThisVersion.size(), "VERSION 7"); return T; }(),
       BinRecord({1, 2, 3}), false, "it is of format VERSION 7; this Orvix reads " + ThisVersion},
      {"truncated", Good.substr(0, Good.size() / 2), BinRecord({1, 2, 3}), false, "the file is truncated"},
      {"damaged", [&] { std::string T = Good; T[T.size() / 2] ^= 1; return T; }(), BinRecord({1, 2, 3}), false,
       "the file is damaged"},
      {"not a state", "HELLO\n", BinRecord({1, 2, 3}), false, "it is not an Orvix machine state file"},
      {"medium missing", Good, {}, true, "the medium file \"" + Read + "\" of Unit 01201 no longer exists"},
      {"medium changed", Good, BinRecord({1, 2, 4}), false,
       "the medium file \"" + Read + "\" of Unit 01201 has changed since the state was saved"},
  };
  // The running machine is another one, which each refusal must leave alone.
  cpu::SetAC(5);
  core::Core[010] = 010;
  Machine.PrintOut.Add("SECOND LINE");
  // Taken after the changes above, so the machine to be kept differs from the saved one, and a
  // refusal that had already restored part of it would show.
  const std::string Before = Whole();
  for (const auto& C : Cases) {
    // Both files are set up anew for each case, so no case depends on what the one before left,
    // such as the removed medium.
    WriteText(FN, C.Text);
    if (C.MediumGone)
      std::filesystem::remove(Read);
    else
      WriteBytes(Read, C.Medium);
    try {
      state::RestoreMachineState(Machine, FN);
      ADD_FAILURE() << C.Name << ": restored";
    } catch (const EStateError& E) {
      const std::string Message = E.what();
      EXPECT_EQ(Message.rfind("Cannot restore the machine state from \"" + FN + "\": ", 0), 0u) << Message;
      EXPECT_NE(Message.find(C.Reason), std::string::npos) << C.Name << ": " << Message;
    }
    EXPECT_EQ(Whole(), Before) << C.Name;
  }
  EXPECT_THROW(state::RestoreMachineState(Machine, Temp.File("NONE.STATE")), EStateError);
}

TEST_F(MachineStateTest, ARunStoppedAtItsInstructionCountEndsThereExactly) {
  // A loop of three instructions that counts in the accumulator.
  Place(0100, {Inst(0400, 0200), Inst(0020, 0100)});  // ADD 200, TRA 100
  core::Core[0200] = 1;
  // ADD falls on the odd-numbered instructions and TRA on the even ones, so 1001 instructions make
  // 501 additions of 1 and 500 transfers. The odd limit stops the run in the middle of the loop.
  cpu::InstLimit = 1001;
  RunFrom(0100);
  EXPECT_EQ(cpu::InstCount, 1001);
  EXPECT_EQ(cpu::RegAC, 501);
  EXPECT_EQ(cpu::StopMesg, "Stopped - Instruction count reached");
}

}  // namespace
}  // namespace orvix::test
