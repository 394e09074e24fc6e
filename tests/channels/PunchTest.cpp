// The card punch: cards punched by programs through channel A, the deck
// saved as the reader reads it, the stacker's requests, and the deck at
// Power Off.
#include <filesystem>

#include "ChannelTestSupport.h"
#include "channels/MediaForms.h"
#include "channels/DevPUN.h"
#include "views/ControlPanel.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "operator/Settings.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

constexpr uint16_t PUN = 01341, RDR = 01321;
using namespace op;

// The three cards of the test program: a text card, a binary card whose
// words are all different (a bit walking from S to 35, each with its own
// number in the low bits), and a write of five words only.
const std::string TextCard = "PUNCHED BY A PROGRAM 0123456789 +-";
std::vector<TWord> BinaryWords() {
  std::vector<TWord> W;
  for (int K = 0; K < CardWords; ++K) W.push_back(((TWord(1) << 35) >> K) | TWord(K + 1));
  return W;
}
const std::vector<TWord> ShortWords = {0777777777777, 0, 0123456701234, 0400000000001, 0525252525252};

// Puts the channel commands at 0200 on: one IOCD per card, over the words
// at 0300 (text), 0330 (binary) and 0360 (the short write).
void PlaceCardData() {
  const std::vector<TWord> Text = RowBinaryImage(TextCard);
  const std::vector<TWord> Binary = BinaryWords();
  std::copy(Text.begin(), Text.end(), core::Core + 0300);
  std::copy(Binary.begin(), Binary.end(), core::Core + 0330);
  std::copy(ShortWords.begin(), ShortWords.end(), core::Core + 0360);
  core::Core[0200] = Ccw(CCIOCD, 24, 0300);
  core::Core[0201] = Ccw(CCIOCD, 24, 0330);
  core::Core[0202] = Ccw(CCIOCD, int(ShortWords.size()), 0360);
}

class PunchTest : public MachineTest {
 protected:
  TDevPUN& Punch() { return dynamic_cast<TDevPUN&>(Unit(PUN)); }
  // Runs a program of words from 0100 until it halts.
  void RunProgram(const std::vector<TWord>& Words) {
    std::copy(Words.begin(), Words.end(), core::Core + 0100);
    RunFrom(0100);
    ASSERT_FALSE(cpu::CPUCheck) << cpu::StopMesg;
    ASSERT_FALSE(ChnCheck) << cpu::StopMesg;
  }
  // A program selecting unit UA with OP (WRS or RDS) for each of three
  // cards, running channel A through the command words at 0200, 0201 and
  // 0202 and waiting for it after each, then halting at 0111.
  std::vector<TWord> ThreeCards(int OP, int UA) {
    return {Inst(OP, UA), Inst(RCHA, 0200), Inst(TCOA, 0102), Inst(OP, UA), Inst(RCHA, 0201),
            Inst(TCOA, 0105), Inst(OP, UA), Inst(RCHA, 0202), Inst(TCOA, 0110), Inst(HPR)};
  }
  std::string Out(const std::string& Name) { return paths::OutputPath + "/" + Name; }
  // The deck Name of the output folder, read through the reader, brings in
  // the words of the three cards PlaceCardData's program punched.
  void ReadsBackTheThreeCards(const std::string& Name) {
    std::fill(core::Core + 0300, core::Core + 0420, 0);
    Control(RDR, FCOPEN, 0, Out(Name));
    RunProgram(ThreeCards(RDS, RDR));
    EXPECT_EQ(std::vector<TWord>(core::Core + 0300, core::Core + 0330), RowBinaryImage(TextCard));
    EXPECT_EQ(std::vector<TWord>(core::Core + 0330, core::Core + 0360), BinaryWords());
    EXPECT_EQ(std::vector<TWord>(core::Core + 0360, core::Core + 0365), ShortWords);
  }
};

TEST_F(PunchTest, APunchStandsOnChannelAAt1341) {
  ASSERT_NE(PunDev, nullptr);
  EXPECT_EQ(PunDev->DevType, DT721);
  EXPECT_EQ(PunDev->DevAddr, 01341);
  EXPECT_EQ(PunDev->Channel, Channels[1].get());
  EXPECT_EQ(PunDev->DevAdrString(), "01341 (PUA)");
  EXPECT_EQ(PunDev->GetFileName(), "Orv721.CBN");
  EXPECT_EQ(GetDeviceRef(01341, false), PunDev);
  EXPECT_EQ(GetDeviceRef(01361, false), LstDev);  // the printer's addresses are its own
}

TEST_F(PunchTest, AProgramPunchesThreeCardsAndAProgramReadsThemBack) {
  PlaceCardData();
  RunProgram(ThreeCards(WRS, PUN));
  EXPECT_EQ(cpu::InstCtr, 0112);
  ASSERT_EQ(Punch().CardCount(), 3);

  // The deck is the three cards in column-binary form, byte for byte.
  Bytes Expected = CbnCard(TextCard);
  Append(Expected, CbnFromWords(BinaryWords()));
  Append(Expected, CbnFromWords(ShortWords));  // the rest of the card blank
  Control(PUN, FCSAVE, 0, "DECK.CBN");
  EXPECT_EQ(ReadBytes(Out("DECK.CBN")), Expected);

  // Read back through the reader: the same words come in.
  ReadsBackTheThreeCards("DECK.CBN");
}

TEST_F(PunchTest, TheMarkedFormCarriesCardMarksAndParityAndReadsBackAsTheSameCards) {
  PlaceCardData();
  RunProgram(ThreeCards(WRS, PUN));
  const Bytes Plain = Medium(Punch());
  MediaForms.MarkedDecks = true;
  Control(PUN, FCSAVE, 0, "MARKED.CBN");
  MediaForms.MarkedDecks = false;
  const Bytes Marked = ReadBytes(Out("MARKED.CBN"));
  ASSERT_EQ(Marked.size(), Plain.size());
  for (size_t I = 0; I < Marked.size(); ++I) {
    EXPECT_EQ(Marked[I] & 0x3F, Plain[I]) << "byte " << I;
    EXPECT_EQ(bool(Marked[I] & 0x80), I % CardBytes == 0) << "the card mark, byte " << I;
    EXPECT_EQ(std::popcount(unsigned(Marked[I] & 0x7F)) % 2, 1) << "odd parity, byte " << I;
  }
  // The reader takes the marked deck as the same cards.
  ReadsBackTheThreeCards("MARKED.CBN");
}

TEST_F(PunchTest, TheCardsOfOneSelect) {
  const std::vector<TWord> Text = RowBinaryImage("ONE");
  const std::vector<TWord> Two = RowBinaryImage("TWO");
  Chan(1).SelectDevice(PunDev, true);
  for (TWord W : Text) PunDev->WriteWord(W);
  for (int I = 0; I < 3; ++I) PunDev->WriteWord(Two[I]);
  EXPECT_EQ(Punch().CardCount(), 1);  // 24 words punch a card at once
  PunDev->DeviceStop();              // the channel disconnects in the second card
  Bytes Expected = CbnCard("ONE");
  Append(Expected, CbnFromWords({Two[0], Two[1], Two[2]}));
  EXPECT_EQ(Medium(Punch()), Expected);
  // A select with nothing written still moves one card, blank, through the
  // punch (IBM's 9AP punches its blank cards so); so does a command with a
  // count of 0, and only one card.
  Chan(1).SelectDevice(PunDev, true);
  PunDev->DeviceStop();
  EXPECT_EQ(Punch().CardCount(), 3);
  Chan(1).SelectDevice(PunDev, true);
  PunDev->WriteEndOfRecord();
  PunDev->DeviceStop();
  EXPECT_EQ(Punch().CardCount(), 4);
  Append(Expected, Bytes(160, 0));
  Append(Expected, Bytes(160, 0));
  EXPECT_EQ(Medium(Punch()), Expected);
  EXPECT_TRUE(Punch().Modified);
}

TEST_F(PunchTest, AReadSelectFails) {
  ExpectError([] { Chan(1).SelectDevice(PunDev, false); }, "Read from Card Punch!?");
  Record({trace::TIDEV});
  Chan(1).SelectDevice(PunDev, true);
  for (TWord W : RowBinaryImage("X")) PunDev->WriteWord(W);
  EXPECT_TRUE(HasLine(trace::TIDEV, "Dev   01341 (PUA) Punch Card 1"));
}

TEST_F(PunchTest, ClearSaveAndLoadTheStacker) {
  Chan(1).SelectDevice(PunDev, true);
  for (TWord W : RowBinaryImage("FIRST")) PunDev->WriteWord(W);
  Control(PUN, FCSAVFIL, 0, "ONE.CBN");
  EXPECT_EQ(ReadBytes(Out("ONE.CBN")), CbnCard("FIRST"));
  EXPECT_FALSE(Punch().Modified);

  // Loaded, a deck takes the cards punched after it.
  Control(PUN, FCOPEN, 0, Out("ONE.CBN"));
  Chan(1).SelectDevice(PunDev, true);
  for (TWord W : RowBinaryImage("SECOND")) PunDev->WriteWord(W);
  Bytes Both = CbnCard("FIRST");
  Append(Both, CbnCard("SECOND"));
  EXPECT_EQ(Medium(Punch()), Both);
  Control(PUN, FCSAVE);  // to its own file
  EXPECT_EQ(ReadBytes(Out("ONE.CBN")), Both);

  // Cleared, the stacker is empty: a save to a file named writes it empty.
  Control(PUN, FCCLEAR);
  EXPECT_EQ(Punch().CardCount(), 0);
  Control(PUN, FCSAVE, 0, "EMPTY.CBN");
  ASSERT_TRUE(FileExists(Out("EMPTY.CBN")));
  EXPECT_EQ(ReadBytes(Out("EMPTY.CBN")), Bytes{});

  // Closed, it punches into its own file again; the cards not yet saved
  // are saved first.
  Chan(1).SelectDevice(PunDev, true);
  for (TWord W : RowBinaryImage("THIRD")) PunDev->WriteWord(W);
  Control(PUN, FCCLOSE);
  EXPECT_EQ(ReadBytes(Out("ONE.CBN")), CbnCard("THIRD"));
  EXPECT_EQ(Punch().GetFileName(), "Orv721.CBN");
  EXPECT_EQ(Punch().CardCount(), 0);
}

TEST_F(PunchTest, OnlyAColumnBinaryDeckGoesIntoTheStacker) {
  WriteText(Temp.File("TEXT.CRD"), "A TEXT DECK\n");
  ExpectError([this] { Control(PUN, FCOPEN, 0, Temp.File("TEXT.CRD")); },
              "Not a column-binary card deck: " + Temp.File("TEXT.CRD"));
  EXPECT_EQ(Punch().CardCount(), 0);
  EXPECT_EQ(Punch().GetFileName(), "Orv721.CBN");
  // Binary cards go in whatever the name.
  WriteBytes(Temp.File("OBJ.dck"), CbnFromWords({0761000000000, 0123}));
  Control(PUN, FCOPEN, 0, Temp.File("OBJ.dck"));
  EXPECT_EQ(Punch().CardCount(), 1);
}

TEST_F(PunchTest, PowerOffSavesTheCardsPunchedSinceTheLastSave) {
  config::Initialize(Temp.File("Orvix.INI"));
  paths::OutputPath = Temp.File("Output");
  control::BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread);
  EXPECT_FALSE(FileExists(Out("Orv721.CBN")));  // nothing punched
  Chan(1).SelectDevice(PunDev, true);
  for (TWord W : RowBinaryImage("AT POWER OFF")) PunDev->WriteWord(W);
  control::BIPowerOffClick(config::Settings, Machine, Views.Forms, *script::OCLThread);
  EXPECT_EQ(ReadBytes(Out("Orv721.CBN")), CbnCard("AT POWER OFF"));
  EXPECT_FALSE(Punch().Modified);
}

TEST_F(PunchTest, ASaveThatFailsIsAnIOError) {
  Chan(1).SelectDevice(PunDev, true);
  for (TWord W : RowBinaryImage("LOST?")) PunDev->WriteWord(W);
  std::filesystem::create_directories(Out("IN THE WAY.CBN"));
  try {
    Control(PUN, FCSAVE, 0, "IN THE WAY.CBN");
    ADD_FAILURE() << "no error";
  } catch (const EEmulatorError& E) {
    EXPECT_EQ(std::string(E.what()).rfind("I/O Error: ", 0), 0u) << E.what();
  }
  EXPECT_TRUE(Punch().Modified);  // still to be saved
  EXPECT_EQ(Punch().CardCount(), 1);
}

}  // namespace
}  // namespace orvix::test
