// The column ruler of the printer and the tape viewer: two lines of text
// numbering the columns of a page, tens over units, to the hundredth ("H").
#pragma once
#include <string>

namespace orvix::ruler {

inline std::string RulerTens() {
  std::string S;
  for (int T = 1; T <= 10; ++T) S += std::string(9, ' ') + (T < 10 ? char('0' + T) : 'H');
  return S;
}

inline std::string RulerUnits() {
  std::string S;
  for (int T = 1; T <= 10; ++T) S += "1234567890";
  return S;
}

// The pen of the column marker drawn on the page (0x00BBGGRR): navy.
constexpr unsigned RulerPenColor = 0x800000;

}  // namespace orvix::ruler
