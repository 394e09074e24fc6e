// The self-loading deck and tape: card columns as the reader turns them into
// words, the bootstrap card and record, the load blocks, the frames of the
// tape and the place of the loading loop.
#include <random>

#include "AsmTestSupport.h"
#include "asm/DeckWriter.h"
#include "asm/LoaderBootstrap.h"
#include "asm/TapeWriter.h"
#include "channels/CharCodes.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

class SelfLoadingFormatTest : public MachineTest {};

// The reader's view of a card: column k is (byte 2k-1 << 6) | byte 2k; word
// w holds row bit w/2 of columns 1-36 (even w) or 37-72 (odd w).
std::vector<TWord> ReadCard(const std::string& Deck, size_t Card) {
  uint16_t Col[80];
  for (int K = 0; K < 80; ++K)
    Col[K] = uint16_t(((uint8_t(Deck[Card * 160 + 2 * K]) & 077) << 6) | (uint8_t(Deck[Card * 160 + 2 * K + 1]) & 077));
  std::vector<TWord> Words;
  for (int W = 0; W < 24; ++W) {
    TWord V = 0;
    for (int I = 1; I <= 36; ++I) V = (V << 1) | ((Col[(W % 2 ? 36 : 0) + I - 1] >> (W / 2)) & 1);
    Words.push_back(V);
  }
  return Words;
}

std::string CardIdent(const std::string& Deck, size_t Card) {
  std::string S;
  for (int K = 72; K < 80; ++K) {
    const int Pattern = ((uint8_t(Deck[Card * 160 + 2 * K]) & 077) << 6) | (uint8_t(Deck[Card * 160 + 2 * K + 1]) & 077);
    S += codes::TabBCDtoASC[codes::TabCrdToBCD[Pattern]];
  }
  return S;
}

// The records of a binary tape image: frames checked for odd parity, words
// rebuilt six frames at a time; stops at the file mark, which must end it.
std::vector<std::vector<TWord>> ReadTape(const std::string& Tape) {
  std::vector<std::vector<TWord>> Records;
  size_t P = 0;
  while (P < Tape.size() && uint8_t(Tape[P]) != codes::FileMark) {
    EXPECT_TRUE(uint8_t(Tape[P]) & 0x80) << "record mark at " << P;
    Records.emplace_back();
    do {
      TWord W = 0;
      for (int F = 0; F < 6; ++F, ++P) {
        const uint8_t B = uint8_t(Tape[P]);
        EXPECT_EQ(B & 0x40, codes::OddParityTab[B & 077]) << "parity at " << P;
        EXPECT_EQ(bool(B & 0x80), F == 0 && Records.back().empty()) << "mark at " << P;
        W = (W << 6) | (B & 077);
      }
      Records.back().push_back(W);
    } while (P < Tape.size() && !(uint8_t(Tape[P]) & 0x80));
  }
  EXPECT_EQ(P + 1, Tape.size()) << "the file mark ends the tape";
  return Records;
}

const TWord TRA = 0002000000000;

TAssembly Sample() {
  std::vector<std::string> L = {Card("", "ORG", "0100"), Card("START", "CLA", "DATA"), Card("", "HTR", "START"),
                                Card("DATA", "DEC", "1,2,3,4,5,6,7,8,9,10,11,12"),
                                Card("", "DEC", "13,14,15,16,17,18,19,20,21,22,23"),
                                Card("", "ORG", "0400"), Card("", "OCT", "777"), Card("", "END", "START")};
  return AssembleLines(L);
}

TEST_F(SelfLoadingFormatTest, CardColumnsFollowTheReadersRowBinaryOrder) {
  // Words 16 and 22 with their top bit: column 1 punched 12-1, as the text "A".
  std::array<TWord, CardWords> W{};
  W[16] = W[22] = 0400000000000;
  const std::string Card1 = CardFromWords(W, "");
  EXPECT_EQ(Card1[0], 0x24);
  EXPECT_EQ(Card1.size(), 160u);
  EXPECT_EQ(Card1.substr(1), std::string(159, '\0'));
  std::mt19937_64 Rng(36);
  for (int T = 0; T < 20; ++T) {
    for (TWord& X : W) X = TWord(Rng()) & WD36Mask;
    const std::string C = CardFromWords(W, "IDNT0042");
    EXPECT_EQ(ReadCard(C, 0), std::vector<TWord>(W.begin(), W.end()));
    EXPECT_EQ(CardIdent(C, 0), "IDNT0042");
    for (char B : C) EXPECT_EQ(B & 0xC0, 0);
  }
}

TEST_F(SelfLoadingFormatTest, DeckIsTheBootstrapCardThenLoadCards) {
  const TAssembly A = Sample();
  ASSERT_TRUE(A.Ok());
  const std::string Deck = DeckBytes(A.Image, "SAMP");
  ASSERT_EQ(Deck.size() % 160, 0u);
  const size_t Cards = Deck.size() / 160;
  // Bootstrap, 25 words at 0100 (two cards: 23 + 2), one at 0400, the start.
  ASSERT_EQ(Cards, 5u);
  const TAddr L = 077775;
  const std::vector<TWord> Boot = ReadCard(Deck, 0);
  EXPECT_EQ(Boot[0], 0100000000002);  // TCH 2
  EXPECT_EQ(Boot[1], TRA | 1);  // the processor waits at 1
  EXPECT_EQ(Boot[2], 0400002000003);  // IOCP 3,,2
  EXPECT_EQ(Boot[3], 0200003000000 | L);  // IORP L,,3
  EXPECT_EQ(Boot[4], 0100000000000 | L);  // TCH L
  EXPECT_EQ(Boot[5], 0400001000000 | (L + 1));  // IOCP L+1,,1
  EXPECT_EQ(Boot[6], 0);
  EXPECT_EQ(Boot[7], 0100000000000 | L);  // TCH L
  for (size_t K = 8; K < 24; ++K) EXPECT_EQ(Boot[K], 0);

  std::map<TAddr, TWord> Loaded;
  for (size_t C = 1; C < Cards; ++C) {
    const auto W = ReadCard(Deck, C);
    ASSERT_EQ(W[0] >> 33, 2) << "IORP on card " << C;
    const TAddr At = TAddr(W[0] & AddrMask), N = TAddr((W[0] >> 18) & 077777);
    ASSERT_LE(N, 23);
    for (TAddr K = 0; K < N; ++K) Loaded[At + K] = W[size_t(1 + K)];
  }
  std::map<TAddr, TWord> Expected = A.Image.All();
  Expected[1] = TRA | 0100;
  EXPECT_EQ(Loaded, Expected);
  EXPECT_EQ(ReadCard(Deck, Cards - 1)[0], 0200001000001);  // the last card: IORP 1,,1
  for (size_t C = 0; C < Cards; ++C) EXPECT_EQ(CardIdent(Deck, C), "SAMP000" + std::to_string(C + 1));
}

TEST_F(SelfLoadingFormatTest, TapeIsTheBootstrapRecordThenLoadRecordsThenAFileMark) {
  const TAssembly A = Sample();
  const auto Records = ReadTape(TapeBytes(A.Image));
  ASSERT_EQ(Records.size(), 4u);
  EXPECT_EQ(Records[0], Bootstrap(077775));
  EXPECT_EQ(Records[0].size(), 8u);
  // Whole runs of words go in one record each.
  EXPECT_EQ(Records[1][0], 0200031000100);  // IORP 0100,,25
  EXPECT_EQ(Records[1].size(), 26u);
  EXPECT_EQ(Records[2], (std::vector<TWord>{0200001000400, 0777}));
  EXPECT_EQ(Records[3], (std::vector<TWord>{0200001000001, TRA | 0100}));
}

TEST_F(SelfLoadingFormatTest, TheLoopAvoidsTheProgramAndItsReservedWords) {
  TProgramImage I;
  I.Place(077777, 1);
  EXPECT_EQ(LoopLocation(I), 077774);
  I.Reserve(077700, 077);
  EXPECT_EQ(LoopLocation(I), 077675);
  // Reserved words are taken when nothing else is free.
  TProgramImage Full;
  for (TAddr A = 2; A < MaxCore; ++A)
    if (A < 0100 || A > 0102) Full.Place(A, 0);
  Full.Reserve(0100, 3);
  EXPECT_EQ(LoopLocation(Full), 0100);
  // Words 0 to 4 are never the loop's: the bootstrap passes through them.
  TProgramImage Holes;
  for (TAddr A = 2; A < MaxCore; A += 2) Holes.Place(A, 0);
  EXPECT_EQ(LoopLocation(Holes), std::nullopt);
  EXPECT_THROW(DeckBytes(Holes, "X"), std::runtime_error);
  EXPECT_THROW(TapeBytes(Holes), std::runtime_error);
}

TEST_F(SelfLoadingFormatTest, LongRunsAreSplitIntoBlocks) {
  TProgramImage I;
  for (TAddr A = 0; A < 50; ++A) I.Place(0200 + A, A);
  I.Start = 0200;
  const auto Blocks = LoadBlocks(I, 23);
  ASSERT_EQ(Blocks.size(), 4u);
  EXPECT_EQ(Blocks[0].Address, 0200);
  EXPECT_EQ(Blocks[1].Address, 0200 + 23);
  EXPECT_EQ(Blocks[2].Address, 0200 + 46);
  EXPECT_EQ(Blocks[2].Words.size(), 4u);
  EXPECT_EQ(Blocks[3].Address, 1);
  EXPECT_EQ(Blocks[3].Words, std::vector<TWord>{TRA | 0200});
}

}  // namespace
}  // namespace orvix::test
