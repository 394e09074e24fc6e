/*
 * Turns each record of a P7B medium into one line of text, choosing characters or octal by the
 * parity of its frames. Records and tape marks are appended to the same list as they are met,
 * which keeps tape order.
 */
#include "tape/TapeListing.h"

#include <cstdint>

#include "channels/CharCodes.h"
#include "channels/TapeImage.h"

namespace orvix::tape {

namespace {

bool IsBcd(const std::string& Frames) {
  for (const char C : Frames)
    if (!codes::ParityFits(static_cast<uint8_t>(C), false)) return false;
  return true;
}

std::string BcdText(const std::string& Frames) {
  std::string S;
  for (const char C : Frames) {
    // The first mask drops bit 7, the record mark, and the second leaves a six-bit index into the
    // table.
    uint8_t V = codes::Swizzle(static_cast<uint8_t>(C) & 0x7F) & 077;
    if (V == 012) V = 0;  // the tape's zero
    S += codes::TabBCDtoASC[V];
  }
  return S;
}

// Octal words of six frames each; a short last word is left-justified.
std::string OctalWords(const std::string& Frames) {
  std::string S;
  for (size_t W = 0; W < Frames.size(); W += 6) {
    int64_t Word = 0;
    // Eight frames make two words; the second holds two frames, four octal digits, followed by
    // eight zeros.
    for (size_t K = W; K < W + 6; ++K)
      Word = (Word << 6) | (K < Frames.size() ? static_cast<uint8_t>(Frames[K]) & 077 : 0);
    S += (S.empty() ? "" : " ") + codes::IntToOct(Word, 12);
  }
  return S;
}

// A single frame of odd parity sends the whole record to octal.
std::string RecordLine(const std::string& Frames) { return IsBcd(Frames) ? BcdText(Frames) : OctalWords(Frames); }

}  // namespace

std::vector<std::string> TapeListing(const std::string& M) {
  std::vector<std::string> Lines;
  chan::ForEachP7BRecord(M, [&Lines](const std::string& R) { Lines.push_back(RecordLine(R)); },
                         [&Lines] { Lines.push_back("*EOF*"); });
  return Lines;
}

}  // namespace orvix::tape
