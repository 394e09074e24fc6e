/*
 * Checks the display models behind the register, button and record controls by their numbers and
 * colours alone, without painting anything. A register is given a legend, laid out by SetupLEDs,
 * then fed values through TakeValue, which reports the lamps to repaint. Positions count from 1 at
 * the right end of the legend, and most expectations follow from that. The record view tests place
 * cards or lines in a window of a given height and convert between records and scroll positions.
 * One last test builds a whole machine to check a start-up default.
 */
#include "views/CmpsModel.h"

#include <gtest/gtest.h>

#include "machine/Machine.h"
#include "session/MachineSetup.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::cmps;

// Forty tokens, so S is position 40, "-" 39, "." 38, Q 37, P 36, and the numbers 1 to 35 run from
// position 35 down to 1.
const char* const ACLegend =
    "S - . Q P 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
    "31 32 33 34 35";
const char* const SRLegend =
    "S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
    "34 35";
const char* const AddrLegend = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";

// Legend font 10 high, value characters 7 by 12.
TDispRegState Reg(const std::string& Legend, bool Hex = false) {
  TDispRegState R;
  R.FLegend = Legend;
  // RADIX is the number of bits in a digit, not the base: 3 for octal, 4 for hexadecimal. Legend
  // and radix must be set before SetupLEDs, which derives the layout from them.
  R.RADIX = Hex ? 4 : 3;
  R.FHexMode = Hex;
  EXPECT_TRUE(R.SetupLEDs(10, 7, 12));
  return R;
}

TPositionSet Positions(std::initializer_list<int> Ps) {
  TPositionSet S = 0;
  // Position P is bit P, so bit 0 stays unused. The cast comes before the shift because positions
  // go up to 40, beyond a 32-bit int.
  for (int P : Ps) S |= TPositionSet(1) << P;
  return S;
}

struct TLegendCase {
  const char* Legend;
  bool Hex;
  int Tokens, Cells, ValueBits, Digits;
};

TEST(DispRegLayout, LegendGivesPositionsCellsBitsAndDigits) {
  // Digits are the tokens divided by the bits per digit, rounded up, with "-" and "." counted: 40
  // tokens give 14 octal digits, though 38 value bits would need only 13. Cells leave out "-",
  // value bits leave out both marks.
  const TLegendCase Cases[] = {
      {ACLegend, false, 40, 39, 38, 14}, {ACLegend, true, 40, 39, 38, 10},
      {SRLegend, false, 36, 36, 36, 12}, {SRLegend, true, 36, 36, 36, 9},
      {AddrLegend, false, 15, 15, 15, 5}, {AddrLegend, true, 15, 15, 15, 4},
      {DefaultLegend, false, 16, 16, 16, 6}, {"A - . B", false, 4, 3, 2, 2},
  };
  for (const TLegendCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Legend) + (C.Hex ? " hex" : " oct"));
    const TDispRegState R = Reg(C.Legend, C.Hex);
    EXPECT_EQ(R.NUMBITS, C.Tokens);
    EXPECT_EQ(R.Cells(), C.Cells);
    EXPECT_EQ(R.ValueBits(), C.ValueBits);
    EXPECT_EQ(R.VALDIGS, C.Digits);
  }
}

TEST(DispRegLayout, PositionsArePlacedRightToLeftAndDashTakesNoRoom) {
  TDispRegState R = Reg("AB - . C");  // positions: 1 C, 2 ".", 3 "-", 4 AB
  // Three cells of 10, as "-" has none of its own, plus 4 pixels of margin at each side: 38. The
  // rightmost cell then starts at 38 - 4 - 10 = 24.
  EXPECT_EQ(R.VALPOSN, 3 * 10 + 8);
  EXPECT_EQ(R.ControlWidth(), R.VALDIGS * 7 + R.VALPOSN + 8);
  EXPECT_EQ(R.BITS[1].XPOS, 24);
  EXPECT_EQ(R.BITS[1].XTXT, 28) << "one character: 4 in";
  EXPECT_EQ(R.BITS[2].XPOS, 14);
  EXPECT_TRUE(R.BITS[2].INVS);
  EXPECT_EQ(R.BITS[3].XPOS, 14) << "\"-\" stays in the cell to its right";
  EXPECT_TRUE(R.BITS[3].INVS);
  EXPECT_EQ(R.BITS[4].XPOS, 4);
  EXPECT_EQ(R.BITS[4].XTXT, 6) << "two characters: 2 in";
  EXPECT_EQ(R.BITS[4].TEXT, "AB");
  for (int P = 1; P <= 4; ++P) EXPECT_EQ(R.BITS[P].COLR, LampOffColor);
}

TEST(DispRegLayout, TheLeftmostCellStartsFourPixelsIn) {
  // With 39 cells, width 10 gives VALPOSN 398 and a first position at 384; 38 cells further left
  // is 4. Width 14 gives 554, 536 and again 4.
  for (int Width : {10, 14}) {
    TDispRegState R;
    R.FLegend = ACLegend;
    ASSERT_TRUE(R.SetBitWidth(Width));
    ASSERT_TRUE(R.SetupLEDs(10, 7, 12));
    EXPECT_EQ(R.BITS[40].XPOS, 4);
    EXPECT_EQ(R.BITS[1].XPOS, R.VALPOSN - 4 - Width);
  }
}

TEST(DispRegLayout, EmptyLegendChangesNothing) {
  TDispRegState R = Reg(AddrLegend);
  // A legend of blanks has no tokens. SetupLEDs then refuses before storing anything, so the
  // earlier 15 positions and the value width 7 remain, not the 9 passed here.
  R.FLegend = "   ";
  EXPECT_FALSE(R.SetupLEDs(20, 9, 20));
  EXPECT_EQ(R.NUMBITS, 15);
  EXPECT_EQ(R.VALWID, 7);
}

TEST(DispRegLayout, TokensKeepTwoCharactersAndLongLegendsTheirRightmostPositions) {
  std::string Long = "XYZ";
  // The 46 tokens are more than fit. Position P holds the number 46 - P, so position 40 shows 6
  // and the tokens at the left are the ones lost.
  for (int I = 1; I <= 45; ++I) Long += " " + std::to_string(I);
  const TDispRegState R = Reg(Long);
  EXPECT_EQ(R.NUMBITS, MaxBits);
  EXPECT_EQ(R.BITS[1].TEXT, "45");
  EXPECT_EQ(R.BITS[40].TEXT, "6");
  EXPECT_EQ(Reg("XYZ 1").BITS[2].TEXT, "XY");
}

TEST(DispRegLayout, RowsFollowTheLegendSwitch) {
  TDispRegState R = Reg(AddrLegend);
  R.FBitHeight = 16;
  R.FLedHeight = 12;
  // Legend 10, gap 4, cell 16, gap 4. The lamp is centred in its cell: 14 + (16 - 12) / 2 = 16.
  // Without the legend everything moves up by 10.
  EXPECT_EQ(R.PlaceRows(), 10 + 4 + 16 + 4);
  EXPECT_EQ(R.BITSTOP, 14);
  EXPECT_EQ(R.LEDSTOP, 16);
  R.FShowLgd = false;
  EXPECT_EQ(R.PlaceRows(), 4 + 16 + 4);
  EXPECT_EQ(R.LEDSTOP, 6);
}

TEST(DispRegLayout, BandsFillEveryOtherDigitGroupFromTheRight) {
  const TDispRegState Oct = Reg(AddrLegend);
  const std::vector<TBand> B = Oct.DigitBands();
  ASSERT_EQ(B.size(), 3u);  // groups 1-3, 7-9, 13-15 of five
  EXPECT_EQ(B[0].Left, Oct.BITS[3].XPOS - 1);
  EXPECT_EQ(B[0].Right, Oct.BITS[1].XPOS + 8 + 1);
  EXPECT_EQ(B[1].Left, Oct.BITS[9].XPOS - 1);
  EXPECT_EQ(B[1].Right, Oct.BITS[7].XPOS + 9);
  EXPECT_EQ(B[2].Left, Oct.BITS[15].XPOS - 1);

  const std::vector<TBand> H = Reg(AddrLegend, true).DigitBands();
  ASSERT_EQ(H.size(), 2u);  // groups 1-4 and 9-12 of four; 13-15 is the fourth
  EXPECT_EQ(H[1].Right - H[1].Left, 4 * 10);
}

TEST(DispRegLayout, TheAccumulatorsTopDigitBandSpansSignToQ) {
  const TDispRegState R = Reg(ACLegend);
  const std::vector<TBand> B = R.DigitBands();
  // Positions 1 to 36 make twelve groups of three, and the odd groups of the thirteen are filled.
  // The last runs from S across the two marks to Q, so it is three cells wide although it holds
  // two bits.
  ASSERT_EQ(B.size(), 7u);  // 13 groups: 12 of three bits, then S and Q
  EXPECT_EQ(B.back().Left, R.BITS[40].XPOS - 1);
  EXPECT_EQ(B.back().Right, R.BITS[37].XPOS + 9);
}

TEST(DispRegValue, LampsTakeTheBitsOfVisiblePositionsOnly) {
  TDispRegState R = Reg(ACLegend);
  // Up to Q a position shows the bit one below its number: P is bit 35 at position 36. The marks
  // at 38 and 39 take no bit, so S at position 40 shows bit 37.
  const TWord S = TWord(1) << 37, Q = TWord(1) << 36, P = TWord(1) << 35;
  TPositionSet Changed;
  ASSERT_TRUE(R.TakeValue(S | Q | 1, Changed));
  EXPECT_EQ(Changed, Positions({1, 37, 40}));
  EXPECT_EQ(R.BITS[40].COLR, LampOnColor);
  EXPECT_EQ(R.BITS[37].COLR, LampOnColor);
  EXPECT_EQ(R.BITS[36].COLR, LampOffColor);
  EXPECT_EQ(R.BITS[1].COLR, LampOnColor);
  EXPECT_FALSE(R.BITS[38].VALU);
  // S and Q together are the octal digit 3 in the thirteenth place; the fourteenth is a leading
  // zero.
  EXPECT_EQ(R.ValueText(), "03000000000001");

  ASSERT_TRUE(R.TakeValue(S | P, Changed));
  // Bit 0 and Q go out and P lights. S stays lit, so position 40 isn't reported.
  EXPECT_EQ(Changed, Positions({1, 36, 37})) << "only the lamps whose bit changed";
  EXPECT_EQ(R.BITS[36].COLR, LampOnColor);
  EXPECT_EQ(R.BITS[37].COLR, LampOffColor);
}

TEST(DispRegValue, AnUnchangedValueCostsNothingUnlessForced) {
  TDispRegState R = Reg(AddrLegend);
  TPositionSet Changed;
  ASSERT_TRUE(R.TakeValue(5, Changed));
  EXPECT_FALSE(R.TakeValue(5, Changed));
  EXPECT_EQ(Changed, 0u);
  // FORCE works once: the next TakeValue reports all positions even for an equal value, then
  // clears it.
  R.FORCE = true;
  ASSERT_TRUE(R.TakeValue(5, Changed));
  EXPECT_EQ(Changed, Positions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_FALSE(R.FORCE);
  EXPECT_FALSE(R.TakeValue(5, Changed));
}

TEST(DispRegValue, TheFirstValueIsShownEvenWhenItEqualsTheDefault) {
  TDispRegState R = Reg(AddrLegend);
  R.FORCE = true;  // set by every whole paint
  TPositionSet Changed;
  EXPECT_TRUE(R.TakeValue(R.FValue, Changed));
  EXPECT_EQ(R.BITS[1].COLR, LampOnColor);  // 21845 = 0b101010101010101
  EXPECT_EQ(R.BITS[2].COLR, LampOffColor);
}

struct TTextCase {
  const char* Legend;
  bool Hex;
  TWord Value;
  const char* Text;
};

TEST(DispRegValue, ValueTextHasTheDigitsOfTheRadix) {
  // The text is cut to whole digits, not to the legend's bits: -1 on 15 positions gives FFFF in
  // hexadecimal, 16 bits, while five octal digits are exactly 15 bits.
  const TTextCase Cases[] = {
      {AddrLegend, false, 077777, "77777"},
      {AddrLegend, true, 077777, "7FFF"},
      {AddrLegend, true, 0xABC, "0ABC"},
      {AddrLegend, false, 8, "00010"},
      {AddrLegend, false, -1, "77777"},
      {AddrLegend, true, -1, "FFFF"},
      {SRLegend, false, 0400000000001, "400000000001"},
      {SRLegend, true, 0400000000001, "800000001"},
      {ACLegend, true, TWord(1) << 37, "2000000000"},
  };
  for (const TTextCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    TDispRegState R = Reg(C.Legend, C.Hex);
    TPositionSet Changed;
    R.TakeValue(C.Value, Changed);
    EXPECT_EQ(R.ValueText(), C.Text);
  }
}

struct TSizeCase {
  int Cell, Lamp;  // starting sizes
  bool SetLamp;    // which setter
  int NewValue;
  bool Accepted;
  int CellAfter, LampAfter;
};

// Widths and heights follow the same rules.
struct TDimension {
  const char* Name;
  int TDispRegState::*Cell;
  int TDispRegState::*Lamp;
  bool (TDispRegState::*SetCell)(int);
  bool (TDispRegState::*SetLamp)(int);
};

TEST(DispRegSizes, CellNeverSmallerThanLampAndOutOfRangeIgnored) {
  // An accepted size isn't always the one stored: a lamp of 12 in a cell of 10 becomes 10, and a
  // cell of 6 around a lamp of 8 becomes 8. Cells of 4 and 200 are still accepted, 2 and 201 are
  // refused and change nothing.
  const TSizeCase Cases[] = {
      {10, 8, true, 12, true, 10, 10},   {10, 8, true, 6, true, 10, 6},
      {10, 8, false, 2, false, 10, 8},   {10, 8, false, 6, true, 8, 8},
      {10, 8, false, 201, false, 10, 8}, {10, 8, false, 200, true, 200, 8},
      {10, 8, true, 3, false, 10, 8},    {10, 8, false, 4, true, 8, 8},
  };
  const TDimension Dimensions[] = {
      {"width", &TDispRegState::FBitWidth, &TDispRegState::FLedWidth, &TDispRegState::SetBitWidth,
       &TDispRegState::SetLedWidth},
      {"height", &TDispRegState::FBitHeight, &TDispRegState::FLedHeight,
       &TDispRegState::SetBitHeight, &TDispRegState::SetLedHeight},
  };
  for (const TDimension& D : Dimensions) {
    for (const TSizeCase& C : Cases) {
      SCOPED_TRACE(testing::Message() << (C.SetLamp ? "lamp " : "cell ") << D.Name << " "
                                      << C.NewValue);
      TDispRegState R;
      R.*D.Cell = C.Cell;
      R.*D.Lamp = C.Lamp;
      // The outer parentheses are needed because a call binds tighter than the .* operator.
      EXPECT_EQ((R.*(C.SetLamp ? D.SetLamp : D.SetCell))(C.NewValue), C.Accepted);
      EXPECT_EQ(R.*D.Cell, C.CellAfter);
      EXPECT_EQ(R.*D.Lamp, C.LampAfter);
    }
  }
}

TEST(ButnIndLook, StateChoosesCaptionAndFillAndRadiiTheOutline) {
  TButnIndState B;
  EXPECT_EQ(B.Caption(), "off");
  EXPECT_EQ(B.FillColor(), 0xFF0000u);
  EXPECT_EQ(B.Outline(), OutlineColor) << "a rectangle has a blue outline";
  B.FState = true;
  EXPECT_EQ(B.Caption(), "on");
  EXPECT_EQ(B.FillColor(), 0x00FFFFu);
  EXPECT_EQ(B.Outline(), OutlineColor);
  B.FRoundY = 6;
  EXPECT_TRUE(B.Rounded());
  EXPECT_EQ(B.Outline(), B.FillColor()) << "a rounded shape is outlined in its fill";
}

TRecordViewState View(TURMode M, int CharHgt = 10) {
  TRecordViewState V;
  V.SetURMode(M);
  // A window 95 high holds nine and a half lines of 10, which LinesPerPage rounds up to 10.
  V.SetCharCell(16, CharHgt, 95);
  return V;
}

TEST(RecordView, ModeSetsTheRecordSize) {
  EXPECT_EQ(View(URMRDR).RecSize, 80);
  EXPECT_EQ(View(URMPUN).RecSize, 80);
  EXPECT_EQ(View(URMPRN).RecSize, 100);
}

TEST(RecordView, CellAndLinesPerPage) {
  const TRecordViewState V = View(URMPRN);
  EXPECT_EQ(V.CharWid, 8);
  EXPECT_EQ(V.CharHgt, 10);
  EXPECT_EQ(V.LinesPerPage, 10);
}

TEST(RecordView, ReaderStacksCardsUpwardFromTheBottom) {
  TRecordViewState V = View(URMRDR);
  V.MoveTo(1, 1, 3);
  const std::vector<TShownRecord> S = V.ShownRecords(3, 100);
  ASSERT_EQ(S.size(), 3u);
  EXPECT_EQ(S[0].Record, 1);
  // The first card's top is one line above the bottom edge, 100 - 10 = 90, and each later card is
  // 10 higher.
  EXPECT_EQ(S[0].Y, 90);
  EXPECT_EQ(S[2].Record, 3);
  EXPECT_EQ(S[2].Y, 70);
}

TEST(RecordView, ReaderStopsAtTheTopAndPrinterAtTheBottom) {
  TRecordViewState R = View(URMRDR);
  R.MoveTo(1, 2, 50);
  const std::vector<TShownRecord> S = R.ShownRecords(50, 95);
  ASSERT_EQ(S.size(), 10u);  // the top line is partly shown
  EXPECT_EQ(S.front().Record, 2);
  EXPECT_EQ(S.front().Y, 85);
  EXPECT_EQ(S.back().Record, 11);
  // Ten cards up from 95 end at 95 - 100 = -5, so the last one is half cut off but still listed.
  EXPECT_EQ(S.back().Y, -5);

  TRecordViewState P = View(URMPRN);
  P.MoveTo(1, 48, 50);
  const std::vector<TShownRecord> T = P.ShownRecords(50, 95);
  ASSERT_EQ(T.size(), 3u) << "the list ends first";
  EXPECT_EQ(T.front().Y, 0);
  EXPECT_EQ(T.back().Record, 50);
  EXPECT_EQ(T.back().Y, 20);
  P.MoveTo(1, 1, 50);
  EXPECT_EQ(P.ShownRecords(50, 95).size(), 10u);
}

TEST(RecordView, PositionIsLimitedToTheRecords) {
  TRecordViewState V = View(URMRDR);
  // MoveTo takes the first character, the first record and the record count, and limits the record
  // to 1 up to the count. With no records BegRec is still 1, so an empty list shows up in
  // ShownRecords, not in the position.
  V.MoveTo(1, 10, 3);
  EXPECT_EQ(V.BegRec, 3);
  EXPECT_EQ(V.ShownRecords(3, 100).front().Record, 3);
  V.MoveTo(5, -4, 3);
  EXPECT_EQ(V.BegRec, 1);
  EXPECT_EQ(V.LftChar, 5);
  V.MoveTo(1, 7, 0);
  EXPECT_EQ(V.BegRec, 1);
  EXPECT_TRUE(V.ShownRecords(0, 100).empty());
}

TEST(RecordView, ScrollRangeRunsBackwardsInTheReader) {
  TRecordViewState R = View(URMRDR);
  // Later cards lie higher in the reader, so its scroll position is the negated record number:
  // scrolling up, towards smaller values, reaches later cards. Record 4 is at -4, and RecordAt
  // turns -7 back into 7.
  EXPECT_EQ(R.ScrollMin(12), -12);
  EXPECT_EQ(R.ScrollMax(12), 1);
  EXPECT_EQ(R.ScrollMin(0), -1);
  R.MoveTo(1, 4, 12);
  EXPECT_EQ(R.ScrollPos(), -4);
  EXPECT_EQ(R.RecordAt(-7), 7);

  TRecordViewState P = View(URMPUN);
  EXPECT_EQ(P.ScrollMin(12), 1);
  EXPECT_EQ(P.ScrollMax(12), 12);
  EXPECT_EQ(P.ScrollMax(0), 1);
  P.MoveTo(1, 4, 12);
  EXPECT_EQ(P.ScrollPos(), 4);
  EXPECT_EQ(P.RecordAt(7), 7);
}

TEST(RecordView, RecordsAreCutTo132CharactersThenShownFromTheFirstColumn) {
  std::string Line;
  for (int I = 0; I < 150; ++I) Line += char('A' + I % 26);
  TRecordViewState P = View(URMPRN);
  EXPECT_EQ(P.ShownText(Line), Line.substr(0, 100));
  P.MoveTo(41, 1, 1);
  // The cut at 132 comes before the shift: from column 41 only 132 - 40 = 92 characters are left,
  // fewer than the printer's 100.
  EXPECT_EQ(P.ShownText(Line), Line.substr(40, 92)) << "nothing beyond column 132";
  P.MoveTo(133, 1, 1);
  EXPECT_EQ(P.ShownText(Line), "");
  TRecordViewState R = View(URMRDR);
  R.MoveTo(3, 1, 1);
  EXPECT_EQ(R.ShownText("0123456789"), "23456789");
}

class CmpsMachineTest : public MachineTest {};

TEST_F(CmpsMachineTest, AFreshMachineShowsValueTexts) {
  // Set to false first, so that the true seen afterwards can only come from BuildMachine.
  ShowTextValues = false;
  BuildMachine(Machine, Views);
  EXPECT_TRUE(ShowTextValues);
}

}  // namespace
}  // namespace orvix::test
