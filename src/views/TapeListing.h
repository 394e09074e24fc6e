// The tape viewer's listing of a medium: BCD lines (records decoded into
// characters, optionally as printer output with carriage control) or a
// binary dump (one line per word with offsets, hexadecimal, octal and BCD,
// and a line for every record gap and file mark). The listing only peeks at
// the medium: the drive's position and look-ahead stay as they are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvix::chan {
class TDevice;
}

namespace orvix::tapeview {

// The display list stops taking lines here; the listing itself goes on.
constexpr size_t ShownLimit = 211000;

// The display character of a six-bit code (code 10 is shown as 0).
char BCDToAsc(uint8_t B);
// Two octal digits of the low six bits.
std::string Oct(uint8_t B);

class TTapeListing {
 public:
  // Listing options, read by the next listing.
  bool LinNums = false;     // BCD lines carry their line number
  int32_t BlockFactor = 0;  // BCD records are cut into lines of this length (0: not)

  const std::vector<std::string>& Lines() const { return DumpList; }
  // The lines the display list holds: the first ShownLimit of them.
  size_t ShownCount() const { return DumpList.size() < ShownLimit ? DumpList.size() : ShownLimit; }
  void Clear();

  // One line per record, read from the start of the medium. StripCarrCtl
  // takes each line's first character as printer carriage control; Swiz
  // turns tape form into core form.
  void DispBCD(const chan::TDevice& Tape, bool StripCarrCtl, bool Swiz);
  // One line per word, with a line for every record gap and file mark.
  void DispBin(const chan::TDevice& Tape);

 private:
  void Log(const std::string& SS) { DumpList.push_back(SS); }
  void LogBCDData(const std::string& DS);
  // Reads one BCD record from DP on into L; true when it ended at a file mark.
  bool ReadBCDRecord(const chan::TDevice& Tape, int32_t& DP, std::string& L, bool StripCarrCtl,
                     bool Swiz);
  void LogBCDRecord(std::string L, bool StripCarrCtl);
  // Reads one word's frames from DP on; returns the record type it ended with.
  int ReadBinWord(const chan::TDevice& Tape, int32_t& DP, int32_t& WC, int RT);
  void LogBinData(int32_t DP, int32_t WC, const std::string& H, const std::string& O,
                  const std::string& Ch, int RT);

  std::vector<std::string> DumpList;
  int32_t RecdOffs = 0;  // byte offset where the current record began
  int32_t LineCtr = 0;   // lines listed in BCD mode
  // The last partial word line is the line of the word being read, made
  // only when a gap or mark cuts that word short; this tells whether any
  // word has been seen at all.
  bool LastSeen = false;
  int LastBI = 6;        // frames in the last word seen
  bool ShortWord = false;
};

}  // namespace orvix::tapeview
