// IBM's absolute binary deck: the loader words and checksum of each card,
// blocks cut at 22 words, transfer cards, full cards with FUL.
#include <gtest/gtest.h>

#include "PeriodTestSupport.h"
#include "asm/IbmDeck.h"
#include "channels/CardImage.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

// The 24 words of each card of a deck, as the reader hands them over.
std::vector<std::vector<TWord>> Cards(const std::string& Deck) {
  std::vector<std::vector<TWord>> Out;
  // Steps by whole cards; a tail shorter than CardBytes would not be read.
  for (size_t At = 0; At + chan::CardBytes <= Deck.size(); At += chan::CardBytes) {
    chan::TCardColumns Columns = {};
    chan::CBNRecToCard(reinterpret_cast<const uint8_t*>(Deck.data() + At), Columns);
    std::vector<TWord> Words;
    for (int K = 0; K < chan::CardWords; ++K) Words.push_back(chan::RowBinaryWord(Columns, K));
    Out.push_back(Words);
  }
  return Out;
}

// Fills a card's words up to CardWords with zeros, which stand for unpunched rows, so that short
// blocks compare equal to a full card read back.
std::vector<TWord> Padded(std::vector<TWord> W) {
  W.resize(chan::CardWords);
  return W;
}

TEST(IbmChecksumTest, AddsAsAclWithTheCarryBackIntoBit35) {
  EXPECT_EQ(IbmChecksum({1, 2, 3}), 6);
  // The sum runs over 36 bits to zero, and the carry comes back in as 1.
  EXPECT_EQ(IbmChecksum({0777777777777, 1}), 1);
  EXPECT_EQ(IbmChecksum({0400000000000, 0400000000000, 5}), 6);
  // The control word holds the count 2 in its decrement and 076030 in its address. The checksum
  // covers it as well as the data: 076030 + 7 + 8 = 076047.
  EXPECT_EQ(IbmLoadCard(076030, {7, 8}), (std::vector<TWord>{0000002076030, 0000002076047, 7, 8}));
}

class IbmDeckTest : public MachineTest {};

TEST_F(IbmDeckTest, BlocksOfTwentyTwoWordsThenTheTransferAndTwoBlankCards) {
  // These sources write the origin in decimal: 100 is 0144.
  std::vector<std::string> Lines = {PCard("", "ORG", "100")};
  // One word more than a card holds, so the last one, 22, needs a card of its own at 0144 + 22.
  for (int I = 0; I < 23; ++I) Lines.push_back(PCard("", "PZE", std::to_string(I)));
  Lines.push_back(PCard("", "BSS", "1"));
  Lines.push_back(PCard("", "MZE", "1"));
  Lines.push_back(PCard("", "END", "100"));
  const auto A = PeriodLines(Lines);
  ASSERT_TRUE(A.Ok()) << Messages(A);
  const auto C = Cards(IbmDeckBytes(A));
  // Three load cards, the transfer card and two blank ones.
  ASSERT_EQ(C.size(), 6u);
  std::vector<TWord> First = {0000026000144};
  for (TWord W = 0; W < 22; ++W) First.push_back(W);
  // IbmLoadCard makes the control word and checksum itself, so it gets the data without the first
  // element.
  EXPECT_EQ(C[0], Padded(IbmLoadCard(0144, {First.begin() + 1, First.end()})));
  EXPECT_EQ(C[1], Padded(IbmLoadCard(0144 + 22, {22})));
  EXPECT_EQ(C[2], Padded(IbmLoadCard(0144 + 24, {0400000000001})));  // after the BSS word
  EXPECT_EQ(C[3], Padded({0144}));                                   // the transfer card
  EXPECT_EQ(C[4], Padded({}));
  EXPECT_EQ(C[5], Padded({}));
}

TEST_F(IbmDeckTest, TransferCardsAndFullCards) {
  const auto A = PeriodLines({PCard("", "FUL"), PCard("", "ORG", "0"), PCard("", "IOCD", "3,0,21"),
                              PCard("", "TCOA", "*"), PCard("", "TCD", "1"), PCard("", "PZE", "9"),
                              PCard("", "END")});
  ASSERT_TRUE(A.Ok()) << Messages(A);
  const auto C = Cards(IbmDeckBytes(A));
  ASSERT_EQ(C.size(), 6u);
  // With FUL the words start at the top of the card, with no control word or checksum: 21 is 025
  // in the decrement, and the star at location 1 gives address 1.
  EXPECT_EQ(C[0], Padded({0000025000003, 0006000000001}));
  // TCD ends the card being filled and punches its own transfer card, so the PZE after it starts a
  // new one.
  EXPECT_EQ(C[1], Padded({1}));
  EXPECT_EQ(C[2], Padded({9}));
  EXPECT_EQ(C[3], Padded({0}));
}

TEST_F(IbmDeckTest, ColumnsSeventyThreeToEightyStayBlank) {
  const std::string Deck = IbmDeckBytes(PeriodLines({PCard("", "OCT", "777777777777"), PCard("", "END")}));
  // At two bytes a column, offset 144 is column 73 and 16 bytes are the last eight columns.
  for (size_t At = 0; At < Deck.size(); At += chan::CardBytes)
    EXPECT_EQ(Deck.substr(At + 144, 16), std::string(16, '\0'));
}

}  // namespace
}  // namespace orvix::test
