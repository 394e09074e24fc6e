/*
 * Prepares the words of a self-loading deck or tape. LoopLocation finds room for the loading loop,
 * Bootstrap builds the first record around that address, LoadBlocks cuts the program into pieces
 * and BlockRecord puts a read command in front of each. The block for LoaderEntry has to come
 * last, because it replaces the transfer on which the processor waits.
 */
#include "asm/LoaderBootstrap.h"

#include <algorithm>

#include "asm/Assembler.h"
#include "asm/OpcodeTable.h"
#include "channels/XChanDevs.h"

namespace orvix::assembler {

using chan::CCIOCP, chan::CCIORP, chan::CCTCH;

namespace {

constexpr TAddr LoopWords = 3;
constexpr TAddr LowestLoop = 5;  // locations 0-4 hold the first commands

std::optional<TAddr> HighestFree(const TProgramImage& Image, bool AvoidReserved) {
  const auto Free = [&](TAddr A) { return !Image.Assembled(A) && !(AvoidReserved && Image.Reserved(A)); };
  TAddr Run = 0;
  // The scan goes downwards, so A is the lowest of the three locations when the count is reached;
  // with all of core free the result is MaxCore - 3.
  for (TAddr A = MaxCore - 1; A >= LowestLoop; --A) {
    Run = Free(A) ? Run + 1 : 0;
    if (Run == LoopWords) return A;
  }
  return std::nullopt;
}

// TRA Y, with the operation code of the instruction table.
TWord TransferTo(TAddr Y) {
  const TOpcodeTable Ops;
  return (TWord(Ops.Find("TRA")->Entries[0]->OpCode) << IOpCShft) | (Y & AddrMask);
}

constexpr TAddr Spin = LoaderEntry;  // the processor waits here for the start

}  // namespace

std::optional<TAddr> LoopLocation(const TProgramImage& Image) {
  if (auto L = HighestFree(Image, true)) return L;
  return HighestFree(Image, false);
}

TWord ChannelWord(uint8_t Code, TAddr Address, TAddr Count) {
  // The mask keeps an oversized count from running into the command code.
  return (TWord(Code) << COpCShft) | ((TWord(Count) << COpWShft) & COpWMask) | (Address & AddrMask);
}


std::vector<TWord> Bootstrap(TAddr Loop) {
  // The last three words are the loop itself; their number has to agree with LoopWords, the count
  // of the IORP that reads them.
  return {ChannelWord(CCTCH, 2, 0),
          TransferTo(Spin),
          ChannelWord(CCIOCP, 3, 2),
          ChannelWord(CCIORP, Loop, LoopWords),
          ChannelWord(CCTCH, Loop, 0),
          ChannelWord(CCIOCP, Loop + 1, 1),
          0,
          ChannelWord(CCTCH, Loop, 0)};
}

std::vector<TLoadBlock> LoadBlocks(const TProgramImage& Image, size_t MaxWords) {
  std::vector<TLoadBlock> Blocks;
  for (const TWordRun& Run : Image.Runs())
    for (size_t From = 0; From < Run.Words.size(); From += MaxWords) {
      // With MaxWords 22 a run of 50 words gives blocks of 22, 22 and 6.
      const size_t To = std::min(Run.Words.size(), From + MaxWords);
      Blocks.push_back({Run.Address + TAddr(From), {Run.Words.begin() + long(From), Run.Words.begin() + long(To)}});
    }
  Blocks.push_back({LoaderEntry, {TransferTo(Image.Start)}});
  return Blocks;
}

std::vector<TWord> BlockRecord(const TLoadBlock& Block) {
  std::vector<TWord> R{ChannelWord(CCIORP, Block.Address, TAddr(Block.Words.size()))};
  R.insert(R.end(), Block.Words.begin(), Block.Words.end());
  return R;
}

}  // namespace orvix::assembler
