#include "asm/TapeWriter.h"

#include <stdexcept>

#include "asm/LoaderBootstrap.h"
#include "channels/CharCodes.h"

namespace orvix::assembler {

namespace {
constexpr uint8_t RecordMark = 0x80;
}

std::string RecordFrames(const std::vector<TWord>& Words) {
  std::string Frames;
  for (TWord W : Words)
    for (int Shift = 30; Shift >= 0; Shift -= 6) {
      // A record here never starts with the character 17, whose marked frame
      // would be the file mark: its first word is a channel command (IORP).
      const uint8_t V = uint8_t((W >> Shift) & 077);
      Frames += char(codes::ParityW(uint8_t(Frames.empty() ? V | RecordMark : V), true));
    }
  return Frames;
}

std::string TapeBytes(const TProgramImage& Image) {
  const auto Loop = LoopLocation(Image);
  if (!Loop) throw std::runtime_error("No room for the loader: three consecutive free locations are needed");
  std::string Tape = RecordFrames(Bootstrap(*Loop));
  for (const TLoadBlock& Block : LoadBlocks(Image, MaxBlockWords)) Tape += RecordFrames(BlockRecord(Block));
  Tape += char(codes::FileMark);
  return Tape;
}

}  // namespace orvix::assembler
