// The two tape-image files a 729 drive mounts. The drive holds its medium as
// a P7B image: one byte a frame (six data bits, the parity bit 0x40), the
// first frame of each record marked with 0x80, a file mark the single byte
// 0x8F. The framed image, as other tools keep period tapes, puts each
// record between two 32-bit little-endian lengths (padded to an even
// length), writes a file mark as a length of 0 and may end the medium with
// FFFFFFFF; its frames carry their parity bits as P7B frames do.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvix::chan {

enum class TTapeImage : uint8_t { P7B, Framed };

// The name a tape image is given in texts: "P7B" or "framed".
const char* TapeImageName(TTapeImage F);
// Does Bytes begin as a framed image (its first record's two lengths agree,
// or it begins with a file mark or the end-of-medium mark)?
bool LooksFramed(const std::string& Bytes);
// The frames of a framed image as the drive holds them. A damaged image is
// refused with EFileError naming FN and the byte offset of the fault; bytes
// after the end-of-medium mark are ignored.
std::string FramedToP7B(const std::string& Bytes, const std::string& FN);
// Walks the records and file marks of a P7B medium in their order: Record
// gets each record's frames (record mark taken off), Mark each file mark.
// The data ends at the first zero byte, which no frame can be.
void ForEachP7BRecord(const std::string& Medium, const std::function<void(const std::string&)>& Record,
                      const std::function<void()>& Mark);
// The records and file marks of a P7B medium as a framed image.
std::string P7BToFramed(const std::string& Bytes);
// The bytes of a file's image as the drive holds them: framed images are
// recognised by their content, whatever the file's name.
std::string DecodeTapeImage(std::string FileBytes, const std::string& FN, TTapeImage& Format);
// A medium in the format F, for writing to a file.
std::string EncodeTapeImage(const std::string& Medium, TTapeImage F);
// The format a save to FN writes: .TAP and .TP are framed, .BIN and .BCD
// P7B; any other name keeps Current.
TTapeImage TapeImageForName(const std::string& FN, TTapeImage Current);

}  // namespace orvix::chan
