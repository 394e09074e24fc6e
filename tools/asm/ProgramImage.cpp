/*
 * Stores assembled words in a map sorted by address and reserved blocks in a separate list.
 * Neither checks the other, so an address can be in both.
 */
#include "asm/ProgramImage.h"

namespace orvix::assembler {

bool TProgramImage::Place(TAddr Address, TWord Word) { return Words.emplace(Address, Word & WD36Mask).second; }

void TProgramImage::Reserve(TAddr From, TAddr Count) {
  if (Count > 0) Blocks.emplace_back(From, Count);
}

bool TProgramImage::Reserved(TAddr Address) const {
  for (const auto& [From, Count] : Blocks)
    if (Address >= From && Address < From + Count) return true;
  return false;
}

std::vector<TWordRun> TProgramImage::Runs() const {
  std::vector<TWordRun> R;
  for (const auto& [Address, Word] : Words) {
    // Needs the map's ascending order: addresses 100, 101 and 103 give a run of two words and a
    // run of one.
    if (R.empty() || R.back().Address + TAddr(R.back().Words.size()) != Address) R.push_back({Address, {}});
    R.back().Words.push_back(Word);
  }
  return R;
}

}  // namespace orvix::assembler
