// The loader that makes a deck or tape start itself (see
// docs/self-loading-formats.md). The load key reads the first three words
// to locations 0-2, starts the processor at location 1 and lets the channel
// go on with the command in location 0. The first card or record holds:
//
//   word 0  TCH  2       the channel goes on at location 2
//   word 1  TRA  1       the processor waits here for the start
//   word 2  IOCP 3,,2    read words 3-4 to locations 3-4, go on at 3
//   word 3  IORP L,,3    read words 5-7 to L..L+2, skip the rest, go on at 4
//   word 4  TCH  L       go to the loading loop
//   word 5  IOCP L+1,,1  L:   read the first word of the next card or record
//   word 6  0            L+1: here; it is that card's or record's own command
//   word 7  TCH  L       L+2: and again
//
// Every further card or record is a load block: its first word is IORP A,,N
// and its next N words go to A..A+N-1; the IORP skips what is left of the
// card and the loop reads the next one. The last block puts TRA start at
// location 1, where the processor has been waiting. The end of the deck (or
// the file mark after the last record) stops the channel.
#pragma once
#include <optional>
#include <vector>

#include "asm/ProgramImage.h"

namespace orvix::assembler {

constexpr int BootstrapWords = 8;

// Where the three words of the loading loop go: the highest three
// consecutive locations from 5 up that the program neither assembles nor
// reserves (normally 77775-77777); failing that, the highest three it does
// not assemble; nothing when there are none.
std::optional<TAddr> LoopLocation(const TProgramImage& Image);

// The eight words of the first card or record, with the loop at Loop.
std::vector<TWord> Bootstrap(TAddr Loop);

struct TLoadBlock {
  TAddr Address = 0;
  std::vector<TWord> Words;
};

// The program's words as load blocks of at most MaxWords words each, in
// address order, then the block that puts the transfer to the start address
// at location 1.
std::vector<TLoadBlock> LoadBlocks(const TProgramImage& Image, size_t MaxWords);

// A load block as it is punched or written: IORP A,,N and the N words.
std::vector<TWord> BlockRecord(const TLoadBlock& Block);

// A channel command word: code in S,1,2, count in 3-17, address in 21-35.
TWord ChannelWord(uint8_t Code, TAddr Address, TAddr Count);

}  // namespace orvix::assembler
