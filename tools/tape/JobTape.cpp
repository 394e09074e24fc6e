#include "tape/JobTape.h"

#include "channels/CharCodes.h"

namespace orvix::tape {

namespace {

constexpr size_t CardColumns = 80;
constexpr size_t RecordFrames = 84;  // the 80 columns and 4 blanks: 14 words
constexpr uint8_t RecordMark = 0x80;

// The BCD code of a text character; throws for one outside the set.
uint8_t BcdCode(char C, size_t Line, size_t Column) {
  const char* Codes = codes::TabBCDtoASC;
  for (uint8_t V = 0; V < 64; ++V) {
    // The lower-case letters of the table only stand for codes with no character.
    if (Codes[V] == C && !(C >= 'a' && C <= 'z')) return V;
  }
  throw EJobError("line " + std::to_string(Line) + ", column " + std::to_string(Column) +
                  ": the character '" + std::string(1, C) + "' is not in the BCD set");
}

// A card's record: the frames of its columns on tape (even parity), blanks
// to 84 characters, the first frame marked.
std::string CardRecord(std::string Text, size_t Line) {
  if (!Text.empty() && Text.back() == '\r') Text.pop_back();
  const size_t Last = Text.find_last_not_of(' ');
  if (Last != std::string::npos && Last >= CardColumns)
    throw EJobError("line " + std::to_string(Line) + " has " + std::to_string(Last + 1) +
                    " columns; a card has " + std::to_string(CardColumns));
  Text.resize(RecordFrames, ' ');
  std::string R;
  for (size_t K = 0; K < RecordFrames; ++K) {
    uint8_t F = codes::ParityW(codes::Swizzle(BcdCode(Text[K], Line, K + 1)), false);
    if (K == 0) F |= RecordMark;
    R += static_cast<char>(F);
  }
  return R;
}

bool IsTapeMark(const std::string& Line) { return Line == "~" || Line == "~\r"; }

}  // namespace

std::string JobTapeMedium(const std::vector<std::string>& Lines) {
  std::string M;
  for (size_t I = 0; I < Lines.size(); ++I)
    M += IsTapeMark(Lines[I]) ? std::string(1, static_cast<char>(codes::FileMark)) : CardRecord(Lines[I], I + 1);
  M.append(2, static_cast<char>(codes::FileMark));
  return M;
}

}  // namespace orvix::tape
