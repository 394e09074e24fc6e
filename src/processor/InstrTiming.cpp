#include "processor/InstrTiming.h"

#include <string_view>

namespace orvix::itab {

namespace {

// Instructions that refer to storage but whose time is one cycle: the
// transfers, which only set the instruction counter (their E cycle is the
// next instruction's I cycle).
constexpr std::string_view OneCycle[] = {
    "HTR ", "TRA ", "TTR ", "TZE ", "TNZ ", "TPL ", "TMI ", "TOV ", "TNO ", "TQP ", "TQO ",
    "TLQ ", "TSX ", "ESNT", "IOT ", "TCO", "TCN", "TRC", "TEF", "XEC ",
};

// Instructions with no storage operand that take two cycles: the index
// transfers (IBM's 9T01A calibrates AXT 1666 / TIX *,1,1 as 40 ms on the
// 709, two 12-microsecond cycles a turn) and the unit selects (taken as two:
// an approximation).
constexpr std::string_view TwoCycles[] = {
    "TIX ", "TNX ", "TXI ", "TXH ", "TXL ", "RDS ", "WRS ", "BSR ", "BSF ", "WEF ", "REW ",
    "RUN ", "SDN ",
};

bool Listed(std::string_view MN, const std::string_view* Begin, const std::string_view* End) {
  for (auto* P = Begin; P != End; ++P)
    if (MN.substr(0, P->size()) == *P) return true;
  return false;
}

}  // namespace

uint8_t BaseCycles(const std::string& MN, bool Storage) {
  if (Listed(MN, std::begin(OneCycle), std::end(OneCycle))) return 1;
  if (Listed(MN, std::begin(TwoCycles), std::end(TwoCycles))) return 2;
  return Storage ? 2 : 1;
}

}  // namespace orvix::itab

namespace orvix::cpu {

double CycleMicroseconds(int32_t Model) {
  switch (Model) {
    case 704:
    case 709:
      return 12.0;
    case 7090:
      return 2.18;
    default:
      return 2.0;
  }
}

}  // namespace orvix::cpu
