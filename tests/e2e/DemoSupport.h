// Shared by the demonstration tests: where the sources and their expected
// pages are, pages compared line by line without the blanks at the line
// ends, and the tape that TAPES writes, worked out independently.
#pragma once
#include <string>
#include <vector>

#include "channels/ChannelTestSupport.h"
#include "base/FileIO.h"

namespace orvix::test {

inline const std::string DemoSourceDir = std::string(ORVIX_SOURCE_DIR) + "/Files/Source/";

// Every demonstration ends at the HPR at 00101, so the instruction counter
// shows 00102 (66, the address the scripts' CHKICTR checks).
constexpr TAddr DemoStop = 0102;

inline std::string RightTrimmed(std::string S) {
  S.erase(S.find_last_not_of(' ') + 1);
  return S;
}

inline std::vector<std::string> RightTrimmed(const std::vector<std::string>& Lines) {
  std::vector<std::string> L;
  for (const std::string& S : Lines) L.push_back(RightTrimmed(S));
  return L;
}

// The page kept beside the source NAME.ASM as NAME.expected.
inline std::vector<std::string> ExpectedLines(const std::string& Name) {
  return RightTrimmed(ReadLines(DemoSourceDir + Name + ".expected"));
}

// What TAPES writes: five binary records of 10 k words, a header word
// k,,10k and then the sequence x := 3125 x + 1 (mod 2**35) from x = k;
// then a file mark (reading on past it writes nothing into the image).
inline Bytes TapesTape() {
  Bytes T;
  for (TWord K = 1; K <= 5; ++K) {
    std::vector<TWord> Words = {(K << 18) | (10 * K)};
    for (TWord X = K; TWord(Words.size()) < 10 * K;) Words.push_back(X = (X * 3125 + 1) & 0377777777777);
    Append(T, BinRecord(Words));
  }
  T.push_back(143);
  return T;
}

}  // namespace orvix::test
