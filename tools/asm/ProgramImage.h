// What an assembly puts into core: the assembled words by address, the
// blocks reserved by BSS and BES, and the start address.
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "processor/UCPUDefs.h"

namespace orvix::assembler {

// A run of consecutive assembled words.
struct TWordRun {
  TAddr Address = 0;
  std::vector<TWord> Words;
};

class TProgramImage {
 public:
  // Places a word; false (and nothing changed) when the address already holds one.
  bool Place(TAddr Address, TWord Word);
  void Reserve(TAddr From, TAddr Count);
  bool Assembled(TAddr Address) const { return Words.count(Address) != 0; }
  bool Reserved(TAddr Address) const;
  const std::map<TAddr, TWord>& All() const { return Words; }
  // The assembled words as runs of consecutive addresses, in address order.
  std::vector<TWordRun> Runs() const;

  TAddr Start = 0;

 private:
  std::map<TAddr, TWord> Words;
  std::vector<std::pair<TAddr, TAddr>> Blocks;  // first address, count
};

}  // namespace orvix::assembler
