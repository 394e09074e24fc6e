#include "views/TapeListing.h"

#include <charconv>

#include "channels/CharCodes.h"
#include "channels/Device.h"

namespace orvix::tapeview {

using codes::FileMark;

namespace {

// How a word of the binary listing ended.
enum TRecdType { RTData = 0, RTGap = 1, RTMark = 2 };

constexpr int WordFrames = 6;
constexpr size_t PrintLineMax = 132;  // a line of printer output
constexpr size_t CardLineMax = 80;    // any other BCD record

// Appends V in decimal with at least Width digits (zeros in front), as
// Format's "%8.8d" does.
void AppendDecimal(std::string& S, int32_t V, int Width) {
  char Buf[16];
  const auto R = std::to_chars(Buf, Buf + sizeof Buf, V);
  const int Digits = int(R.ptr - Buf);
  if (Digits < Width) S.append(size_t(Width - Digits), '0');
  S.append(Buf, R.ptr);
}

std::string Decimal(int32_t V, int Width) {
  std::string S;
  AppendDecimal(S, V, Width);
  return S;
}

void AppendHex2(std::string& S, uint8_t B) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  S += Digits[B >> 4];
  S += Digits[B & 15];
}

// S followed by blanks up to Width characters.
void AppendPadded(std::string& S, const std::string& T, size_t Width) {
  S += T;
  if (T.size() < Width) S.append(Width - T.size(), ' ');
}

// A word line: byte offset, word number, hexadecimal, octal and characters.
std::string WordLine(int32_t DP, int32_t WC, const std::string& H, const std::string& O,
                     const std::string& Ch) {
  std::string S;
  S.reserve(64);
  AppendDecimal(S, DP, 8);
  S += ' ';
  AppendDecimal(S, WC, 6);
  S += ' ';
  AppendPadded(S, H, 13);
  AppendPadded(S, O, 13);
  AppendPadded(S, Ch, 7);
  return S;
}

// A printer carriage control character at the start of a SYSOUT line.
bool IsCarriageControl(char C) { return C == ' ' || C == '-' || C == '0' || C == '1'; }

}  // namespace

char BCDToAsc(uint8_t B) { return codes::TabBCDtoASC[B == 10 ? 0 : B & 0x3F]; }

std::string Oct(uint8_t B) {
  const char D[3] = {static_cast<char>('0' + ((B >> 3) & 7)), static_cast<char>('0' + (B & 7)), 0};
  return D;
}

void TTapeListing::Clear() {
  DumpList.clear();
  DumpList.shrink_to_fit();
  LineCtr = 0;
}

void TTapeListing::LogBCDData(const std::string& DS) {
  ++LineCtr;
  Log(LinNums ? Decimal(LineCtr, 6) + " " + DS : DS);
}

// ---------------------------------------------------------------- BCD lines

void TTapeListing::DispBCD(const chan::TDevice& Tape, bool StripCarrCtl, bool Swiz) {
  int32_t DP = 0;
  while (DP < Tape.DataSize()) {
    std::string L;
    const bool Mark = ReadBCDRecord(Tape, DP, L, StripCarrCtl, Swiz);
    LogBCDRecord(std::move(L), StripCarrCtl);
    if (Mark) Log("~");
  }
}

bool TTapeListing::ReadBCDRecord(const chan::TDevice& Tape, int32_t& DP, std::string& L,
                                 bool StripCarrCtl, bool Swiz) {
  bool First = true;
  while (DP < Tape.DataSize()) {
    const uint8_t B = Tape.PeekByte(DP++);
    if (B == 0) return false;  // end of data; the listing goes on after it
    if (B == FileMark) return true;
    if ((B & 0x80) && !First) {  // the next record begins
      --DP;
      return false;
    }
    if (BlockFactor > 0 && L.size() >= static_cast<size_t>(BlockFactor)) {
      --DP;
      return false;
    }
    const uint8_t V = Swiz ? codes::Swizzle(B & 0x3F) : B & 0x3F;
    const char C = BCDToAsc(V);
    if (StripCarrCtl && C == 'r') return false;  // ends the line and is not listed
    if (StripCarrCtl && First && IsCarriageControl(C)) {
      if (C == '0' || C == '1') LogBCDData("");
    } else {
      L += C;
    }
    First = false;
  }
  return false;
}

void TTapeListing::LogBCDRecord(std::string L, bool StripCarrCtl) {
  const size_t LLMax = StripCarrCtl ? PrintLineMax : CardLineMax;
  while (L.size() > LLMax) {
    LogBCDData(L.substr(0, LLMax));
    L.erase(0, LLMax);
  }
  if (L.find_first_not_of(' ') != std::string::npos) LogBCDData(L);  // blank records do not appear
}

// ---------------------------------------------------------------- binary dump

void TTapeListing::DispBin(const chan::TDevice& Tape) {
  int32_t WC = 0;
  int32_t DP = 0;
  int RT = RTData;
  RecdOffs = 0;
  ShortWord = false;
  LastSeen = false;
  LastBI = WordFrames;
  DumpList.reserve(DumpList.size() + size_t(Tape.DataSize()) / WordFrames + 1);
  while (DP < Tape.DataSize()) RT = ReadBinWord(Tape, DP, WC, RT);
}

int TTapeListing::ReadBinWord(const chan::TDevice& Tape, int32_t& DP, int32_t& WC, int RT) {
  std::string H, O, Ch;
  const int32_t WP = DP;
  // A word cut short by a mark or gap counts as a word once its line is out.
  auto EndOfWord = [&](int Type) {
    if (ShortWord) {
      ++WC;
      ShortWord = false;
    }
    return Type;
  };
  for (int BI = 1; BI <= WordFrames && DP < Tape.DataSize(); ++BI) {
    const uint8_t B = Tape.PeekByte(DP++);
    if (B == FileMark) {
      // The frames of a short word before the mark lie between WP and the mark.
      LogBinData(WP, WC, H, O, Ch, RTMark);
      return EndOfWord(RTMark);
    }
    if (!(B & 0x80) || RT == RTGap) {
      AppendHex2(H, B);
      O += Oct(B);
      Ch += BCDToAsc(Tape.FBinMode ? B & 0x3F : codes::Swizzle(B & 0x3F));
      RT = RTData;
      LastBI = BI;
      LastSeen = true;
    } else {  // a new record begins: its gap line, then the frame again
      LogBinData(WP, WC, H, O, Ch, RTGap);
      --DP;
      return EndOfWord(RTGap);
    }
  }
  LogBinData(WP, WC, H, O, Ch, RTData);
  ++WC;
  return RTData;
}

void TTapeListing::LogBinData(int32_t DP, int32_t WC, const std::string& H, const std::string& O,
                              const std::string& Ch, int RT) {
  if (RT == RTData) {
    std::string S = WordLine(DP, WC, H, O, Ch);
    if (LastBI < WordFrames) {
      S += " Short Word";
      ShortWord = true;
    }
    Log(S);
    return;
  }
  // Nothing comes before the first record; a file mark is listed wherever it is.
  if (!LastSeen && RT == RTGap) return;
  if (LastSeen && LastBI < WordFrames) {  // the word cut short, from DP on
    Log(WordLine(DP, WC, H, O, Ch) + " Short Word");
    DP += LastBI;
    ShortWord = true;
  }
  Log(Decimal(DP, 8) + std::string(42, ' ') +
      (RT == RTGap ? "Record Gap (Prev Rec Len=" : "File Mark (Prev Rec Len=") +
      std::to_string(DP - RecdOffs) + ")");
  RecdOffs = DP;
  if (RT == RTMark) {
    RecdOffs = DP + 1;
    LastBI = WordFrames;
  }
}

}  // namespace orvix::tapeview
