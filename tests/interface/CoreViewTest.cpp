// The core view's lines, base address, address box keys and which stores
// concern the lines shown; the core plot's blocks and colours.
#include "views/CorePlot.h"
#include "views/CoreView.h"
#include "processor/FCoreView.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::coreview;

class CoreViewTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Ten lines of four words make a page of 40 words, so the expected bases below are written as
    // the size of storage minus 40. Tests that change LineCnt rely on this line to put it back
    // before the next one.
    LineCnt = 10;
  }
};

// A word is 36 bits: twelve octal digits in threes, or nine hexadecimal digits with the odd one in
// front. The same bits of 0123456701234, regrouped by four, read 2 9CBB 829C.
TEST_F(CoreViewTest, WordsAreShownInOctalOrHexadecimalGroups) {
  struct Case {
    TWord W;
    const char* Oct;
    const char* Hex;
  } Cases[] = {
      {0, "000 000 000 000", "0 0000 0000"},
      {0777777777777, "777 777 777 777", "F FFFF FFFF"},
      {0123456701234, "123 456 701 234", "2 9CBB 829C"},
      {-1, "777 777 777 777", "F FFFF FFFF"},  // cut to 36 bits
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Word2Str(C.W, false), C.Oct);
    EXPECT_EQ(Word2Str(C.W, true), C.Hex);
  }
}

TEST_F(CoreViewTest, LinesShowFourWordsFromTheBaseAddress) {
  core::Core[010] = 0123;
  core::Core[013] = 0777777777777;
  SetBaseAddr(Views.CoreView, Machine.Storage, 010);
  const auto Lines = ViewLines(Views.CoreView, Machine.Storage);
  ASSERT_EQ(Lines.size(), 10u);
  EXPECT_EQ(Lines[0].Addr, "00010");
  EXPECT_EQ(Lines[0].Words[0], "000 000 000 123");
  EXPECT_EQ(Lines[0].Words[3], "777 777 777 777");
  EXPECT_EQ(Lines[1].Addr, "00014");
  // EndAddr is the address that begins the last line, 8 + 36 = 44, not that of the last word
  // shown, which is 47.
  EXPECT_EQ(EndAddr, 010 + 9 * 4);

  // Changing the mode keeps the base but rewrites both the line addresses and the box: 014 becomes
  // 0000C, and 010 becomes 0008.
  BIHexModeClick(Views.CoreView, Machine.Storage);
  EXPECT_EQ(ViewLines(Views.CoreView, Machine.Storage)[1].Addr, "0000C");
  EXPECT_EQ(AddrText, "0008");
}

TEST_F(CoreViewTest, TheBaseAddressIsAMultipleOfEightWithinStorage) {
  struct Case {
    int32_t Asked, Base;
    const char* Text;
  } Cases[] = {
      {0, 0, "00000"},
      {015, 010, "00010"},
      {077777, 32768 - 40 + 8, "77740"},  // 32768 - 4 x LineCnt + 8
      {32768 - 40, 32768 - 40, "77730"},
  };
  // 015 is 13 and rounds down to 8. 077777 is cut to 32768 - 40 + 8 = 32736, or 077740, so a typed
  // address may go one step of eight past the last full page.
  for (const auto& C : Cases) {
    SetBaseAddr(Views.CoreView, Machine.Storage, C.Asked);
    EXPECT_EQ(BaseAddr, C.Base) << C.Asked;
    EXPECT_EQ(AddrText, C.Text);
  }
  // Lines past the end of storage are blank and never read.
  SetBaseAddr(Views.CoreView, Machine.Storage, 077777);
  const auto Lines = ViewLines(Views.CoreView, Machine.Storage);
  EXPECT_FALSE(Lines[7].Blank);
  EXPECT_EQ(Lines[7].Addr, "77774");
  EXPECT_TRUE(Lines[8].Blank);
  EXPECT_TRUE(Lines[9].Blank);
}

TEST_F(CoreViewTest, ASmallerStorageEndsTheViewEarlier) {
  core::CoreInit(Machine, 4096);
  PBEndClick(Views.CoreView, Machine.Storage);
  EXPECT_EQ(BaseAddr, 4096 - 40);
  // 2000 lines need 8000 words, so 4096 - 8000 is negative and the base must stop at 0.
  LineCnt = 2000;  // taller than all of storage
  PBEndClick(Views.CoreView, Machine.Storage);
  EXPECT_EQ(BaseAddr, 0);
}

TEST_F(CoreViewTest, ButtonsAndPageKeysMoveTheBase) {
  PBEndClick(Views.CoreView, Machine.Storage);
  EXPECT_EQ(BaseAddr, 32768 - 40);
  PBBegClick(Views.CoreView, Machine.Storage);
  EXPECT_EQ(BaseAddr, 0);
  PageDown(Views.CoreView, Machine.Storage);
  EXPECT_EQ(BaseAddr, 40);
  PageDown(Views.CoreView, Machine.Storage);
  EXPECT_EQ(BaseAddr, 80);
  PageUp(Views.CoreView, Machine.Storage);
  EXPECT_EQ(BaseAddr, 40);
  PageUp(Views.CoreView, Machine.Storage);
  PageUp(Views.CoreView, Machine.Storage);  // from the bottom of storage round to its top
  EXPECT_EQ(BaseAddr, 32768 - 40);
}

TEST_F(CoreViewTest, APageDownAndAPageUpComeBackWhateverTheHeight) {
  // Screens of 36, 44, 52 and 50 * 4 words are not multiples of 8.
  for (const int32_t Lines : {9, 10, 11, 13, 50}) {
    LineCnt = Lines;
    // The starts are multiples of eight, which SetBaseAddr leaves alone, and 070000 is far enough
    // from the end that even a page of 200 words is not cut short.
    for (const int32_t From : {0, 0100, 070000}) {
      SetBaseAddr(Views.CoreView, Machine.Storage, From);
      PageDown(Views.CoreView, Machine.Storage);
      EXPECT_GT(BaseAddr, From) << Lines;
      // The new base may not lie beyond the first word after the old page, or some words would
      // never be shown while paging.
      EXPECT_LE(BaseAddr, From + 4 * Lines) << Lines;
      PageUp(Views.CoreView, Machine.Storage);
      EXPECT_EQ(BaseAddr, From) << Lines << " lines from " << From;
    }
  }
}

// The key comes back as the character to enter, or 0 when it is refused. Letters come back in
// upper case, and code 8, the backspace, passes in both modes.
TEST_F(CoreViewTest, TheAddressBoxTakesDigitsAndHexLettersInHexModeOnly) {
  struct Case {
    char Key;
    char Octal, Hex;
  } Cases[] = {
      {'0', '0', '0'}, {'7', '7', '7'}, {'9', '9', '9'}, {8, 8, 8},
      {'a', 0, 'A'},   {'F', 0, 'F'},   {'g', 0, 0},     {'-', 0, 0}, {' ', 0, 0},
  };
  for (const auto& C : Cases) {
    HexMode = false;
    EXPECT_EQ(AddrBoxKey(Views.CoreView, C.Key), C.Octal) << C.Key;
    HexMode = true;
    EXPECT_EQ(AddrBoxKey(Views.CoreView, C.Key), C.Hex) << C.Key;
  }
  // The loop leaves HexMode set, and the click below switches it over, so it has to be cleared
  // first.
  HexMode = false;
  EXPECT_EQ(AddrBoxMaxLength(Views.CoreView), 5);
  BIHexModeClick(Views.CoreView, Machine.Storage);
  EXPECT_EQ(AddrBoxMaxLength(Views.CoreView), 4);
}

TEST_F(CoreViewTest, EnterTakesTheBoxAsOctalOrHexadecimal) {
  // Spaces around the number are ignored. Octal 777 is 511, which rounds down to 504, or 0770.
  AddrBoxEnter(Views.CoreView, Machine.Storage, " 777 ");
  EXPECT_EQ(BaseAddr, 0770);
  BIHexModeClick(Views.CoreView, Machine.Storage);
  AddrBoxEnter(Views.CoreView, Machine.Storage, "777");
  EXPECT_EQ(BaseAddr, 0x777 & 0x7FF8);  // 1911 rounded down: 1904
  EXPECT_EQ(BaseAddr, 1904);
  // This is hexadecimal 770, or 1904, although the box would show the same digits for 504 in octal
  // apart from its fifth place.
  EXPECT_EQ(AddrText, "0770");
  AddrBoxEnter(Views.CoreView, Machine.Storage, "");
  EXPECT_EQ(BaseAddr, 0);
}

TEST_F(CoreViewTest, OnlyStoresIntoTheLinesShownCallForARedraw) {
  SetBaseAddr(Views.CoreView, Machine.Storage, 0100);
  // The page runs from 64 to 64 + 39 = 103, so 0147 is its last word and 0150 the first one
  // outside. MaxCore asks for a redraw although it is not on the page.
  ViewLines(Views.CoreView, Machine.Storage);  // lines 0100 to 0147
  struct Case {
    int32_t Addr;
    bool Flagged;
  } Cases[] = {{077, false}, {0100, true}, {0144, true}, {0147, true},
               {0150, false}, {077777, false}, {MaxCore, true}};
  for (const auto& C : Cases) {
    // Cleared for each case, as a flag left by the one before would hide a store that wrongly set
    // or failed to set it.
    CoreFlag = false;
    CoreUpdate(Views.CoreView, C.Addr);
    EXPECT_EQ(CoreFlag, C.Flagged) << std::oct << C.Addr;
  }
}

// A row holds 128 words, so X is twice the remainder and Y twice the quotient of the address by
// 128. The last word, 32767 = 255 x 128 + 127, lands at 254, 510.
TEST_F(CoreViewTest, PlotBlocksLieTwoPixelsPerWordAcrossAndDown) {
  using namespace orvix::coreplot;
  struct Case {
    int32_t Addr;
    int X, Y;
  } Cases[] = {{0, 0, 0}, {127, 254, 0}, {128, 0, 2}, {32767, 254, 510}};
  PlotClear(Views.CorePlot);
  for (const auto& C : Cases) {
    EXPECT_EQ(BlockX(C.Addr), C.X);
    EXPECT_EQ(BlockY(C.Addr), C.Y);
    PlotWrite(Views.CorePlot, C.Addr);
    for (int DX : {0, 1})
      for (int DY : {0, 1}) EXPECT_EQ(PixelColour(Views.CorePlot, C.X + DX, C.Y + DY), COWRITE) << C.Addr;
  }
  // These pixels belong to words 1 and 256, the neighbours of blocks written above, and show that
  // a block does not spill over its two pixels.
  EXPECT_EQ(PixelColour(Views.CorePlot, 2, 0), COUNUSED);
  EXPECT_EQ(PixelColour(Views.CorePlot, 0, 2 + 2), COUNUSED);
}

TEST_F(CoreViewTest, PlotColoursTellFetchReadAndWriteApart) {
  using namespace orvix::coreplot;
  EXPECT_EQ(PixelColour(Views.CorePlot, 0, 0), PlotBackground) << "before the first clear";
  PlotClear(Views.CorePlot);
  EXPECT_EQ(PixelColour(Views.CorePlot, 100, 300), COUNUSED);
  PlotFetch(Views.CorePlot, 1);
  PlotRead(Views.CorePlot, 2);
  PlotWrite(Views.CorePlot, 3);
  EXPECT_EQ(PixelColour(Views.CorePlot, 2, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelColour(Views.CorePlot, 4, 0), 0x008000u);
  EXPECT_EQ(PixelColour(Views.CorePlot, 6, 0), 0xFF0000u);
  // The plot's colours keep red in the lowest byte, so 0xFF0000 is blue. ToPixel swaps red and
  // blue and adds a full alpha byte on top.
  EXPECT_EQ(ToPixel(COWRITE), 0xFF0000FFu) << "blue on the screen";
  // Word 2 already has the read colour, yet reading it again must still set Dirty.
  Dirty = false;
  PlotRead(Views.CorePlot, 2);
  EXPECT_TRUE(Dirty);
}

}  // namespace
}  // namespace orvix::test
