// The card reader: card images, text and column-binary decks, the end of the
// deck, appending cards, and loading programs through Load Card.
#include "ChannelTestSupport.h"
#include "operator/ConsoleActions.h"
#include "base/FileIO.h"
#include "processor/XCPU.h"
#include "support/OpCodes.h"

namespace orvix::test {
namespace {

using namespace chan;

constexpr uint16_t RDR = 01321;

// Puts a deck in a temporary file, mounts it through Control and reads it card by card through
// channel 1. The reader keeps its place between calls of ReadCard, so successive calls take
// successive cards, while mounting a deck starts again at its first card.
class ReaderTest : public MachineTest {
 protected:
  TDevRDR& Reader() { return dynamic_cast<TDevRDR&>(Unit(RDR)); }
  void MountText(const std::string& Text, const std::string& Name = "DECK.CRD") {
    WriteText(Temp.File(Name), Text);
    Control(RDR, FCOPEN, 0, Temp.File(Name));
  }
  void MountCbn(const Bytes& B) {
    WriteBytes(Temp.File("DECK.CBN"), B);
    Control(RDR, FCOPEN, 0, Temp.File("DECK.CBN"));
  }
  // A read select and one card read into At by IOCD 24.
  void ReadCard(TAddr At) {
    // Each card gets its own select. The 24 words from At must keep clear of the command word at
    // 0100.
    Chan(1).SelectDevice(&Reader(), false);
    StartProgram(1, 0100, {Ccw(CCIOCD, 24, At)});
    RunChannel(1);
  }
  std::vector<TWord> CoreWords(TAddr At, int N) {
    return std::vector<TWord>(core::Core + At, core::Core + At + N);
  }
};

TEST_F(ReaderTest, TextLineAsACard) {
  const TCBNRec Card = AscStrToCBNRec("A");
  Bytes Expected(160, 0);
  // A column takes two bytes of six rows each, so 80 columns make 160 bytes. A is punched in rows
  // 12 and 1: 0x20 + 0x04 = 0x24 in the first byte, while the blank columns stay 0.
  Expected[0] = 0x24;
  EXPECT_EQ(Bytes(Card.begin(), Card.end()), Expected);
  EXPECT_EQ(Bytes(Card.begin(), Card.end()), CbnCard("A"));
  const TCBNRec Lower = AscStrToCBNRec("hello, world 0123456789");
  const TCBNRec Upper = AscStrToCBNRec("HELLO, WORLD 0123456789");
  EXPECT_EQ(Lower, Upper);
}

TEST_F(ReaderTest, CardReadAsRowBinaryWords) {
  MountText("A\n");
  ReadCard(0200);
  std::vector<TWord> Expected(24, 0);
  Expected[16] = 0400000000000;  // row 1, columns 1-36
  Expected[22] = 0400000000000;  // row 12
  EXPECT_EQ(CoreWords(0200, 24), Expected);
  EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage("A"));
  const std::string Text = "THE QUICK BROWN FOX 0123456789 JUMPS OVER THE LAZY DOG +-";
  MountText(Text + "\n");
  ReadCard(0200);
  EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage(Text));
}

TEST_F(ReaderTest, ThreeCardsThenTheEndOfTheDeck) {
  MountText("ONE\nTWO\nTHREE\n");
  int Notified = 0;
  // Also called for the read that finds no card, which makes 3 + 1 = 4 calls.
  Reader().FOnEndOfRecord = [&](TDevice&) { ++Notified; };
  for (const char* T : {"ONE", "TWO", "THREE"}) {
    ReadCard(0200);
    EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage(T));
    EXPECT_FALSE(Chan(1).FEOFInd);
  }
  // A marker: if the fourth read stored a word here, the 7 would be gone.
  core::Core[0200] = 7;
  ReadCard(0200);
  EXPECT_TRUE(Chan(1).FEOFInd);
  EXPECT_FALSE(Chan(1).Active);
  EXPECT_EQ(core::Core[0200], 7);  // nothing stored
  EXPECT_EQ(Notified, 4);
}

TEST_F(ReaderTest, BlankCardEndsTheReadingAndANewSelectGoesOn) {
  MountText("FIRST\n\nAFTER\n");
  ReadCard(0200);
  ReadCard(0300);
  EXPECT_TRUE(Chan(1).FEOFInd);
  EXPECT_EQ(CoreWords(0300, 24), std::vector<TWord>(24, 0));
  // Turned off by hand, so that the check after the next read shows what that card did and not
  // what the blank one left.
  Chan(1).SetEOFInd(false);
  ReadCard(0300);
  EXPECT_FALSE(Chan(1).FEOFInd);
  EXPECT_EQ(CoreWords(0300, 24), RowBinaryImage("AFTER"));
}

TEST_F(ReaderTest, LongLinesAndLastLinesOfATextDeck) {
  const std::string Long = std::string(80, 'X') + "YWXYZ";  // 85 characters
  MountText(Long + "\r\nLAST");  // the last line has no line feed
  // Two cards of 160 bytes, both from the 85-character line: characters 1 to 80, then 82 to 85.
  // LAST, without a line feed, gives no card.
  EXPECT_EQ(Reader().DataSize(), 320);
  EXPECT_EQ(Bytes(Reader().IOStream.Bytes().begin(), Reader().IOStream.Bytes().begin() + 160),
            CbnCard(std::string(80, 'X')));
  EXPECT_EQ(Bytes(Reader().IOStream.Bytes().begin() + 160, Reader().IOStream.Bytes().end()),
            CbnCard("WXYZ"));  // the 81st character is dropped
}

TEST_F(ReaderTest, ColumnBinaryFileWithAPartialCard) {
  Bytes B = CbnCard("WHOLE");
  // 170 bytes are one whole card and ten bytes over; the limit becomes 1, and the second read
  // meets the end of the deck.
  B.resize(170, 077);
  MountCbn(B);
  ReadCard(0200);
  EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage("WHOLE"));
  EXPECT_EQ(Reader().RecdLimit, 1);
  ReadCard(0200);
  EXPECT_TRUE(Chan(1).FEOFInd);
}

TEST_F(ReaderTest, ColumnBinaryFileShorterThanACard) {
  MountCbn(Bytes(100, 077));
  ReadCard(0200);
  EXPECT_TRUE(Chan(1).FEOFInd);
}

TEST_F(ReaderTest, ColumnBinaryHighBitsAreIgnored) {
  Bytes B = CbnCard("Q");
  // A blank column's 0 becomes 0xC0, yet must still read as blank.
  for (auto& Byte : B) Byte |= 0xC0;  // bits 6 and 7 carry nothing
  B.resize(160);
  Bytes Clean = CbnCard("Q");
  for (size_t I = 2; I < 160; ++I) B[I] = Clean[I] | 0xC0;
  MountCbn(B);
  ReadCard(0200);
  EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage("Q"));
}

TEST_F(ReaderTest, AppendingCards) {
  // With no deck mounted, the first appended card starts one under a name made from the device
  // address.
  Control(RDR, FCLODREC, 0, "CARD ONE");
  EXPECT_EQ(Reader().GetFileName(), "SCRATCH01321 (RDA).CBN");
  Control(RDR, FCLODREC, 0, "~");  // an end-of-deck card
  // FCLODTSL takes its cards from this shared list, so the list is filled first, one card to an
  // entry.
  TextStringList = {"LIST", "CARDS"};
  Control(RDR, FCLODTSL);
  WriteText(Temp.File("MORE.TXT"), "FILE\n");
  Control(RDR, FCLODFIL, 0, Temp.File("MORE.TXT"));
  // 1 + 1 + 2 + 1 cards; appending leaves the reader at the first one.
  EXPECT_EQ(Reader().DataSize(), 5 * 160);
  ReadCard(0200);
  EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage("CARD ONE"));
  ReadCard(0200);
  EXPECT_TRUE(Chan(1).FEOFInd);
  Chan(1).SetEOFInd(false);
  for (const char* T : {"LIST", "CARDS", "FILE"}) {
    ReadCard(0200);
    EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage(T));
  }
  EXPECT_FALSE(Chan(1).FEOFInd);
}

TEST_F(ReaderTest, AppendingAMissingFileFailsAndLeavesTheDeck) {
  Control(RDR, FCLODREC, 0, "KEEP");
  EXPECT_THROW(Control(RDR, FCLODFIL, 0, Temp.File("NONE.TXT")), EFileError);
  EXPECT_FALSE(Reader().Loading);
  EXPECT_EQ(Reader().DataSize(), 160);
}

// Other tools name column-binary decks .dck, .crd or .cbn: the content says
// what a deck is, whatever its name.
TEST_F(ReaderTest, ColumnBinaryDeckRecognisedWhateverItsName) {
  const std::vector<TWord> Words = {0, 0761000000000, 0123456701234, 0777777777777};
  std::vector<TWord> Card(24, 0);
  std::copy(Words.begin(), Words.end(), Card.begin());
  for (const char* Name : {"PROG.dck", "PROG.crd", "PROG.cbn", "PROG"}) {
    SCOPED_TRACE(Name);
    // CbnFromWords turns the row words into column bytes and the reader turns them back, so the
    // same 24 words must arrive under each name.
    WriteBytes(Temp.File(Name), CbnFromWords(Card));
    Control(RDR, FCOPEN, 0, Temp.File(Name));
    ReadCard(0200);
    EXPECT_EQ(CoreWords(0200, 24), Card);
  }
}

TEST_F(ReaderTest, TextDeckRecognisedWhateverItsName) {
  for (const char* Name : {"DECK.dck", "DECK.TXT", "DECK"}) {
    SCOPED_TRACE(Name);
    MountText("A\tB\r\nC\n", Name);
    EXPECT_EQ(Reader().DataSize(), 2 * 160) << "a tab and CR LF line ends are text";
    // Both cards go to 0200, so what is compared is the second one, C.
    ReadCard(0200);
    ReadCard(0200);
    EXPECT_EQ(CoreWords(0200, 24), RowBinaryImage("C"));
  }
}

TEST_F(ReaderTest, FileThatIsNeitherDeckIsRefusedByName) {
  Bytes NotADeck(170, 0);  // binary, but not whole cards
  // 0x81 is no printable character and 170 is not a multiple of 160, so the file passes neither as
  // text nor as whole cards.
  NotADeck[3] = 0x81;
  WriteBytes(Temp.File("JUNK.dck"), NotADeck);
  ExpectError([this] { Control(RDR, FCOPEN, 0, Temp.File("JUNK.dck")); },
              "Not a card deck: " + Temp.File("JUNK.dck") +
                  " (neither column binary, 160 bytes a card, nor text of printable characters and line ends)");
  EXPECT_EQ(Reader().GetFileName(), "");
  EXPECT_EQ(Reader().DataSize(), 0);
}

TEST_F(ReaderTest, WriteSelectIsRefused) {
  MountText("X\n");
  ExpectError([this] { Chan(1).SelectDevice(&Reader(), true); }, "Write to Card Reader!?");
}

TEST_F(ReaderTest, LoadCardFromATextDeck) {
  // Word 0 (row 9, columns 1-36) is 0: IOCD 0,,0 ends the load after three
  // words. Word 1 (row 9, columns 37-72) is HPR, from 9 punches in columns 40
  // and 44. Word 2 is row 8 of columns 1-36: an 8 in column 1.
  std::string Card(80, ' ');
  Card[0] = '8';
  // Columns 40 and 44 are bits 3 and 7 of the right word, counting the sign as 0: 040000000000 +
  // 02000000000 = 042000000000, operation 0420.
  Card[39] = '9';
  Card[43] = '9';
  MountText(Card + "\nNEXT\n");
  Record({trace::TIGEN});
  console::BILoadClick(Machine, console::LoadCardTag);
  EXPECT_EQ(core::Core[1], Inst(0420));
  EXPECT_EQ(core::Core[2], 0400000000000);
  // The processor starts at 1 and halts there, so the counter has moved on to 2.
  EXPECT_EQ(cpu::InstCtr, 2);
  EXPECT_EQ(console::StatusText, "Stopped - Press Start");
  EXPECT_TRUE(HasLine(trace::TIGEN, "Load from device 01321"));
  EXPECT_TRUE(HasLine(trace::TIGEN, "Implicit load of 3 words to location 0"));
  EXPECT_EQ(Reader().RecdNum, 1);  // the rest of the first card was skipped
}

TEST_F(ReaderTest, LoadCardFromAColumnBinaryDeckThatReadsOn) {
  using namespace op;
  std::vector<TWord> Loader(24, 0);
  // 3 + 21 = 24: with words 0 to 2 already in place the whole card ends up in core, and a word's
  // index in Loader is its core address.
  Loader[0] = Ccw(CCIOCD, 21, 3);  // the rest of the card into 3..23
  Loader[1] = Inst(TCOA, 1);  // the processor starts here at once: it waits
  Loader[2] = Inst(TRA, 3);   // for the rest of the card, as IBM's loaders do
  const TWord Program[] = {
      Inst(RDS, RDR),   // 03
      Inst(RCHA, 020),  // 04 the second card into 0100
      Inst(TCOA, 05),   // 05
      Inst(RDS, RDR),   // 06
      Inst(RCHA, 021),  // 07 the blank card: end of file
      Inst(TCOA, 010),  // 10
      Inst(TEFA, 013),  // 11
      Inst(HPR),        // 12 (not reached)
      Inst(HPR),        // 13
  };
  std::copy(std::begin(Program), std::end(Program), Loader.begin() + 3);
  // RCHA 020 points the channel here. Octal 020 is 16, beyond the program, which ends at 013.
  Loader[020] = Ccw(CCIOCD, 24, 0100);
  Loader[021] = Ccw(CCIOCD, 24, 0200);
  Bytes Deck = CbnFromWords(Loader);
  Append(Deck, CbnCard("DATA CARD"));
  Append(Deck, Bytes(160, 0));
  MountCbn(Deck);
  console::BILoadClick(Machine, console::LoadCardTag);
  // The halt at 013 leaves 014; a 013 here would mean that TEFA did not jump and the halt at 012
  // was reached.
  EXPECT_EQ(cpu::InstCtr, 014);
  EXPECT_EQ(CoreWords(0100, 24), RowBinaryImage("DATA CARD"));
  EXPECT_FALSE(Chan(1).FEOFInd);  // TEFA turned it off
  EXPECT_EQ(core::Core[023], Loader[023]);
  EXPECT_EQ(Reader().RecdNum, 3);
}

TEST_F(ReaderTest, LoadCardWithoutAReaderFails) {
  DeleteDevice(RDR);
  ExpectError([] { console::BILoadClick(Machine, console::LoadCardTag); },
              "No device at defined Address=01321");
  // The error comes before the processor has run a single instruction.
  EXPECT_EQ(cpu::InstCount, 0);
}

}  // namespace
}  // namespace orvix::test
