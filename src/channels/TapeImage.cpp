/*
 * Converts tape media between the framed file form and the P7B form. DecodeTapeImage picks the
 * form by content and unpacks framed bytes with FramedToP7B; EncodeTapeImage goes the other way,
 * with ForEachP7BRecord splitting the medium and PutRecord writing the lengths. Record boundaries
 * sit in the 0x80 bit in one form and in paired lengths in the other.
 */
#include "channels/TapeImage.h"

#include "base/FileIO.h"
#include "channels/CharCodes.h"
#include "channels/Device.h"

namespace orvix::chan {

namespace {

constexpr uint32_t EndOfMedium = 0xFFFFFFFF;
constexpr uint8_t RecordMark = 0x80;
// Room for records written after the end of the data (as a P7B image has).
constexpr size_t SpareFrames = 65536;

uint32_t LengthAt(const std::string& B, size_t O) {
  uint32_t L = 0;
  for (int I = 3; I >= 0; --I) L = (L << 8) | static_cast<uint8_t>(B[O + static_cast<size_t>(I)]);
  return L;
}

void PutLength(std::string& B, uint32_t L) {
  for (int I = 0; I < 4; ++I) B += static_cast<char>((L >> (8 * I)) & 0xFF);
}

// An odd record takes one filler byte that its length does not count: 5 frames occupy 6 bytes.
size_t Padded(uint32_t L) { return L + (L & 1); }

[[noreturn]] void Damaged(const std::string& FN, size_t Offset, const std::string& What) {
  throw EFileError("Tape image \"" + FN + "\" is damaged at byte " + std::to_string(Offset) + ": " + What);
}

void PutRecord(std::string& Out, const std::string& Frames) {
  const auto L = static_cast<uint32_t>(Frames.size());
  PutLength(Out, L);
  Out += Frames;
  if (L & 1) Out += '\0';
  PutLength(Out, L);
}

}  // namespace

const char* TapeImageName(TTapeImage F) { return F == TTapeImage::Framed ? "framed" : "P7B"; }

bool LooksFramed(const std::string& B) {
  if (B.size() < 4) return false;
  const uint32_t L = LengthAt(B, 0);
  if (L == 0 || L == EndOfMedium) return true;
  const size_t Tail = 4 + Padded(L);
  // The size tests come first because LengthAt does not check its offset. A 3-frame record has its
  // tail at byte 8, so at least 12 bytes are needed.
  return L < B.size() && Tail + 4 <= B.size() && LengthAt(B, Tail) == L;
}

std::string FramedToP7B(const std::string& B, const std::string& FN) {
  std::string Out;
  Out.reserve(B.size() + SpareFrames);
  size_t O = 0;
  while (O < B.size()) {
    if (O + 4 > B.size()) Damaged(FN, O, "a record length is cut short by the end of the file");
    const uint32_t L = LengthAt(B, O);
    if (L == EndOfMedium) break;
    if (L == 0) {
      Out += static_cast<char>(codes::FileMark);
      O += 4;
      continue;
    }
    const size_t Tail = O + 4 + Padded(L);
    if (L > B.size() || Tail + 4 > B.size())
      Damaged(FN, O, "the record length " + std::to_string(L) + " runs past the end of the file");
    if (LengthAt(B, Tail) != L)
      Damaged(FN, Tail, "the trailing length " + std::to_string(LengthAt(B, Tail)) +
                            " does not match the leading length " + std::to_string(L));
    // Bit 0x80 is cleared everywhere and set on the first frame alone, so 0x01 0x02 becomes 0x81
    // 0x02.
    for (size_t I = 0; I < L; ++I) {
      const auto F = static_cast<uint8_t>(B[O + 4 + I] & 0x7F);
      Out += static_cast<char>(I == 0 ? F | RecordMark : F);
    }
    O = Tail + 4;
  }
  return Out;
}

void ForEachP7BRecord(const std::string& Medium, const std::function<void(const std::string&)>& Record,
                      const std::function<void()>& Mark) {
  std::string Frames;
  bool InRecord = false;
  // Runs at each marked frame and once after the loop, since nothing follows the last record to
  // close it. InRecord prevents an empty record being reported after a file mark.
  auto EndRecord = [&] {
    if (InRecord) Record(Frames);
    Frames.clear();
    InRecord = false;
  };
  for (const char C : Medium) {
    const auto F = static_cast<uint8_t>(C);
    if (F == 0) break;
    if (F & RecordMark) {
      EndRecord();
      if (F == codes::FileMark) {
        Mark();
        continue;
      }
    }
    Frames += static_cast<char>(F & 0x7F);
    InRecord = true;
  }
  EndRecord();
}

// Frames 0x81 0x02 0x8F become length 2, bytes 0x01 0x02, length 2 again, then length 0; no
// end-of-medium mark is added.
std::string P7BToFramed(const std::string& B) {
  std::string Out;
  ForEachP7BRecord(B, [&Out](const std::string& R) { PutRecord(Out, R); }, [&Out] { PutLength(Out, 0); });
  return Out;
}

std::string DecodeTapeImage(std::string FileBytes, const std::string& FN, TTapeImage& Format) {
  // Set before unpacking, so Format reads Framed even when FramedToP7B throws.
  Format = LooksFramed(FileBytes) ? TTapeImage::Framed : TTapeImage::P7B;
  if (Format == TTapeImage::Framed) return FramedToP7B(FileBytes, FN);
  return FileBytes;
}

std::string EncodeTapeImage(const std::string& Medium, TTapeImage F) {
  return F == TTapeImage::Framed ? P7BToFramed(Medium) : Medium;
}

TTapeImage TapeImageForName(const std::string& FN, TTapeImage Current) {
  const std::string E = TDevice::UpperExtension(FN);
  if (E == ".TAP" || E == ".TP") return TTapeImage::Framed;
  if (E == ".BIN" || E == ".BCD") return TTapeImage::P7B;
  return Current;
}

}  // namespace orvix::chan
