// The card punch window's list: a character card as its characters, a
// binary card as its twelve rows of holes, following every card punched and
// every deck change, and the window's Clear and Save.
#include "UnitViewSupport.h"
#include "channels/DevPUN.h"
#include "views/PunchView.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;
using namespace punview;
using Lines = std::vector<std::string>;

constexpr uint16_t PUA = 01341;

class TPunchHooks : public TTestHooks {
 public:
  int Changes = 0;
  void PunchChanged() override { ++Changes; }
};

class PunchViewTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetHooks(&Hooks);
    Initialize(Views.Punch, Machine);
    LinesPerPage = 10;
  }
  void PunchCard(const std::vector<TWord>& Words) {
    Chan(1).SelectDevice(PunDev, true);
    for (TWord W : Words) PunDev->WriteWord(W);
    PunDev->DeviceStop();
  }
  TPunchHooks Hooks;
};

// The twelve rows of a card with holes only where Holes says: (row bit,
// column) pairs, row 12 = bit 11 ... row 9 = bit 0.
Lines Rows(std::initializer_list<std::pair<int, int>> Holes) {
  Lines L(12, std::string(80, '.'));
  for (auto [Bit, Column] : Holes) L[size_t(11 - Bit)][size_t(Column - 1)] = '#';
  return L;
}

TEST_F(PunchViewTest, CharacterCardsAndBinaryCards) {
  PunchCard(RowBinaryImage("HELLO 123"));
  EXPECT_EQ(CardsList, Lines{"HELLO 123" + std::string(71, ' ')});
  // Row 9 in column 1 and row 12 in column 72: a 9 and a +; with row 7
  // also in column 1 (the 7-9 punch of a binary card) no character has it.
  std::vector<TWord> W(24, 0);
  W[0] = TWord(1) << 35;   // row 9, column 1
  W[23] = 1;               // row 12, column 72
  PunchCard(W);
  EXPECT_EQ(CardsList.size(), 2u);
  EXPECT_EQ(CardsList[1].substr(0, 1), "9");
  EXPECT_EQ(CardsList[1].substr(71, 1), "+");
  W[4] = TWord(1) << 35;   // row 7, column 1
  PunchCard(W);
  const Lines Binary(CardsList.begin() + 2, CardsList.end());
  EXPECT_EQ(Binary, Rows({{0, 1}, {2, 1}, {11, 72}}));
  EXPECT_EQ(CardCount, 3);
  EXPECT_EQ(LineCards.front(), 1);
  EXPECT_EQ(LineCards.back(), 3);
  EXPECT_EQ(LineCards.size(), 14u);
}

TEST_F(PunchViewTest, TheNewestCardComesIntoViewAndTheTopLineNamesItsCard) {
  std::vector<TWord> Binary(24, 0);
  Binary[0] = Binary[4] = TWord(1) << 35;
  PunchCard(Binary);  // 12 lines
  EXPECT_EQ(TopLine, 12 + 2 - 10);
  EXPECT_EQ(CardAtTop(Views.Punch), 1);
  PunchCard(RowBinaryImage("TEXT"));
  EXPECT_EQ(TopLine, 13 + 2 - 10);
  PositionChange(Views.Punch, 13);
  EXPECT_EQ(CardAtTop(Views.Punch), 2);
  EXPECT_GE(Hooks.Changes, 2);
}

TEST_F(PunchViewTest, ADeckChangeListsTheDeckAgain) {
  WriteBytes(Temp.File("OLD.CBN"), Joined({CbnCard("ONE"), CbnCard("TWO"), Bytes(40, 0)}));
  Control(PUA, FCOPEN, 0, Temp.File("OLD.CBN"));
  EXPECT_EQ(Caption, "IBM 721 Card Punch - OLD.CBN");
  EXPECT_EQ(CardsList, (Lines{"ONE" + std::string(77, ' '), "TWO" + std::string(77, ' ')}));  // no part card
  ClearDeck(Machine);
  EXPECT_TRUE(CardsList.empty());
  EXPECT_EQ(CardCount, 0);
}

TEST_F(PunchViewTest, SaveWritesTheDeckWhereTheDialogSays) {
  TDialogHost Host;
  SetHost(&Host);
  PunchCard(RowBinaryImage("SAVED"));
  MakeFolders(paths::OutputPath);
  SaveDeck(Machine);  // cancelled: nothing written
  EXPECT_EQ(Host.Filter, 4);  // "Column Binary card files"
  EXPECT_EQ(Host.Dialogs.back().Folder, paths::OutputPath + "/");
  EXPECT_EQ(Host.Dialogs.back().DefaultExt, ".CBN");
  EXPECT_FALSE(FileExists(paths::OutputPath + "/Orv721.CBN"));
  Host.Chosen = Temp.File("CHOSEN.CBN");
  SaveDeck(Machine);
  EXPECT_EQ(ReadBytes(Temp.File("CHOSEN.CBN")), CbnCard("SAVED"));
  SetHost(&TestHost);
}

}  // namespace
}  // namespace orvix::test
