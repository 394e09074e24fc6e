// The card reader window's deck list: one text per card in three display
// modes, following the cards read and every deck change, and the window's
// actions on the reader.
#include "UnitViewSupport.h"
#include "views/ReaderDeck.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "support/TestViews.h"

namespace orvix::test {
namespace {

using namespace chan;
using namespace rdrview;
using Lines = std::vector<std::string>;

constexpr uint16_t RDA = 01321;

class TReaderHooks : public TTestHooks {
 public:
  int Changes = 0;
  std::vector<TDevType> Created;
  void ReaderChanged() override { ++Changes; }
  // As the reader window does for a reader created after its start-up.
  void DeviceCreated(TDevice& D) override {
    Created.push_back(D.DevType);
    if (D.DevType == DT711) Attach(Views.Reader, D);
  }
};

class ReaderDeckTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetHooks(&Hooks);
    Initialize(Views.Reader, Machine);
  }
  TDevRDR& Reader() { return static_cast<TDevRDR&>(*RdrDev); }
  void Load(const std::string& Text, const std::string& Name = "DECK.CRD") {
    WriteText(Temp.File(Name), Text);
    Control(RDA, FCOPEN, 0, Temp.File(Name));
  }
  void ReadCard() {
    for (int W = 0; W < CardWords; ++W) Reader().ReadWord();
  }
  static std::string Repeat(const std::string& S, int N) {
    std::string R;
    for (int I = 0; I < N; ++I) R += S;
    return R;
  }
  TReaderHooks Hooks;
};

TEST_F(ReaderDeckTest, EachCardIsListedInTheDisplayMode) {
  const struct {
    int Mode;
    Lines Expected;
  } Cases[] = {
      {DMBCD, {"AB" + std::string(78, ' '), "~", "9" + std::string(79, ' ')}},
      {DMOct, {"44004200" + Repeat("0000", 78), Repeat("0000", 80), "0001" + Repeat("0000", 79)}},
      {DMHex, {"900880" + Repeat("000", 78), Repeat("000", 80), "001" + Repeat("000", 79)}},
  };
  Load("AB\n\n9\n");
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Mode);
    SetDispMode(Views.Reader, Machine, C.Mode);
    EXPECT_EQ(CardsList, C.Expected);
    EXPECT_EQ(Reader().RecdNum, 0);  // the reader is left at its first card
  }
}

TEST_F(ReaderDeckTest, ACardEndsEarlyWhereTheNextOneIsMarked) {
  Bytes Deck = CbnCard("SHORT");
  Deck.resize(20);  // ten columns
  Deck[0] |= 0x80;
  Bytes Second = CbnCard("LONG");
  Second[0] |= 0x80;
  Append(Deck, Second);
  WriteBytes(Temp.File("MARKED.CBN"), Deck);
  Control(RDA, FCOPEN, 0, Temp.File("MARKED.CBN"));
  EXPECT_EQ(CardsList, (Lines{"SHORT     ", "LONG" + std::string(76, ' ')}));
}

TEST_F(ReaderDeckTest, ReadingACardRemovesTheTopEntry) {
  Load("ONE\nTWO\nTHREE\n");
  ASSERT_EQ(CardsList.size(), 3u);
  Chan(1).SelectDevice(&Reader(), false);
  const int Before = Hooks.Changes;
  ReadCard();
  EXPECT_EQ(CardsList.size(), 2u);
  EXPECT_EQ(CardsList[0].substr(0, 3), "TWO");
  EXPECT_GT(Hooks.Changes, Before);
  ReadCard();
  ReadCard();
  EXPECT_TRUE(CardsList.empty());
  ReadCard();  // past the deck's end nothing is left to remove
  EXPECT_TRUE(CardsList.empty());
}

TEST_F(ReaderDeckTest, ADeckChangeListsTheWholeDeckAgain) {
  Load("ONE\nTWO\n");
  Chan(1).SelectDevice(&Reader(), false);
  ReadCard();
  ASSERT_EQ(CardsList.size(), 1u);
  Control(RDA, FCLODREC, 0, "THREE");
  EXPECT_EQ(CardsList.size(), 3u);
  EXPECT_EQ(CardsList[0].substr(0, 3), "ONE");
  EXPECT_EQ(Reader().RecdNum, 0);
}

TEST_F(ReaderDeckTest, CaptionReloadAndClear) {
  Load("ONE\n", "JOB.CRD");
  EXPECT_EQ(Caption, "IBM 711 Card Reader - JOB.CRD");
  SetDispMode(Views.Reader, Machine, DMOct);
  ReloadDeck(Views.Reader, Machine);
  EXPECT_EQ(DispMode, DMBCD);
  EXPECT_EQ(CardsList, Lines{"ONE" + std::string(77, ' ')});
  ClearDeck(Machine);
  EXPECT_TRUE(CardsList.empty());
  EXPECT_EQ(Reader().GetFileName(), "");
  EXPECT_EQ(Caption, "IBM 711 Card Reader - ");
}

TEST_F(ReaderDeckTest, OpenTakesACardFileFromTheDialog) {
  TDialogHost Host;
  SetHost(&Host);
  MakeFolders(Temp.File("Files/Cards"));
  paths::SearchPaths = {Temp.File("Files"), Temp.File("Files/Cards")};
  OpenDeck(Machine);  // cancelled: nothing happens
  EXPECT_EQ(Host.Filter, 7);  // "Card decks", column binary and text
  EXPECT_EQ(Host.Dialogs.back().Folder, Temp.File("Files/Cards/"));
  EXPECT_TRUE(CardsList.empty());
  WriteText(Temp.File("PICKED.CRD"), "X\nY\n");
  Host.Chosen = Temp.File("PICKED.CRD");
  OpenDeck(Machine);
  EXPECT_EQ(CardsList.size(), 2u);
  SetHost(&TestHost);
}

TEST_F(ReaderDeckTest, AReaderCreatedLaterIsListedToo) {
  SetupChnDev(0);  // the reader, printer and punch go with channel A
  EXPECT_EQ(RdrDev, nullptr);
  OpenDeck(Machine);      // nothing to open it on
  ReloadDeck(Views.Reader, Machine);
  SetupChnDev(2);
  EXPECT_EQ(Hooks.Created, (std::vector<TDevType>{DT711, DT716, DT721}));
  Load("NEW\n");
  EXPECT_EQ(CardsList, Lines{"NEW" + std::string(77, ' ')});
}

}  // namespace
}  // namespace orvix::test
