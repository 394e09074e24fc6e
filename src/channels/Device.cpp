/*
 * Holds a unit's medium in memory as a byte stream with one position, and gives the channel's
 * devices their common handling of files, selects, single bytes and control requests. AttachFile
 * reads a file, lets the unit decode it and rewinds; SaveFile encodes a tape's medium and writes
 * it back. In read mode GetNextByte stays one byte ahead, so the position is one past CurrByte; in
 * write mode it is where the next byte goes. DeviceSelect converts between the two, and Modified
 * records that the medium differs from its file. Units override the virtual methods, which the
 * shared code here calls in a fixed order.
 */
#include "channels/Device.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "channels/CharCodes.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "tracing/TraceLog.h"

namespace orvix::chan {

using codes::IntToOct;
using trace::Recorded;
using trace::TIDEV;

// ---------------------------------------------------------------- the medium

void TOrvoStream::Seek(int32_t Offset, TSeekOrigin Origin) {
  // The sum is formed in 64 bits so that it cannot overflow. A target before the start becomes 0;
  // one past the end is allowed, and tape reading relies on that.
  int64_t P = Origin == soBeginning ? Offset : static_cast<int64_t>(Pos) + Offset;
  Pos = P < 0 ? 0 : static_cast<size_t>(P);
}

int32_t TOrvoStream::Read(uint8_t* Buf, int32_t Count) {
  int32_t N = 0;
  while (N < Count && ReadByte(Buf[N])) ++N;
  return N;
}

void TOrvoStream::Write(const uint8_t* Buf, int32_t Count) {
  if (Count <= 0) return;
  const size_t End = Pos + static_cast<size_t>(Count);
  // A write beyond the end fills the gap with zeros: at position 10 of a 6-byte medium, six bytes
  // give a size of 16 with bytes 6 to 9 zero.
  if (End > Data.size()) Data.resize(End, '\0');
  std::copy(Buf, Buf + Count, Data.begin() + static_cast<std::ptrdiff_t>(Pos));
  Pos = End;
}

namespace {
// Positions on a medium are 32-bit.
void CheckMediumSize(const std::string& FN, uintmax_t Size) {
  if (Size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max()))
    throw EFileError("File \"" + FN + "\" is too large for a unit (" + std::to_string(Size) + " bytes)");
}
}  // namespace

std::string TOrvoStream::ReadMediumFile(const std::string& FN) {
  std::error_code EC;
  const auto Size = std::filesystem::file_size(FN, EC);
  // An oversized file is refused before it is loaded. If its size cannot be had, the check after
  // the read still applies.
  if (!EC) CheckMediumSize(FN, Size);
  // Room for records written after the end of the data, so that writing
  // on does not move a large image to a new place at once.
  constexpr size_t Spare = 65536;
  std::string Bytes = ReadWholeFile(FN, Spare);
  CheckMediumSize(FN, Bytes.size());  // a file that grew while it was read
  return Bytes;
}

void TOrvoStream::SaveToFile(const std::string& FN) const { WriteFileAtomic(FN, Data); }

void TOrvoStream::LoadFromBuffer(std::string Bytes) {
  Data = std::move(Bytes);
  Pos = 0;
}

void TOrvoStream::Clear() {
  Data.clear();
  Data.shrink_to_fit();
  Pos = 0;
}

// ---------------------------------------------------------------- the unit

std::string DevPrefix(const TDevice& D) { return "Dev   " + D.DevAdrString(); }

// CH must not be null, since M is bound to the machine it points to. The two address texts are
// built once, for the unit's address and for its binary one.
TDevice::TDevice(TDevType DT, TChannel* CH, int32_t DA) : DevType(DT), Channel(CH), M(*CH->Mach), DevAddr(DA) {
  AdrText[0] = IntToOct(DevAddr, 5) + " (" + DevAddrToUnit(this, DevAddr) + ")";
  AdrText[1] = IntToOct(DevAddr + BinaryAddressOffset, 5) + " (" +
               DevAddrToUnit(this, DevAddr + BinaryAddressOffset) + ")";
}

// A unit going away writes nothing: its medium is written back by whoever
// removes it on purpose (Power Off, the end of a batch run, a detach, a
// deletion), where a failure can be reported.
TDevice::~TDevice() = default;

bool TDevice::TraceDev() const { return Recorded(M, TIDEV); }

void TDevice::DevTrace(const std::string& Text) const { trace::Trace(M, TIDEV, DevPrefix(*this) + Text); }

void TDevice::NotifyFileChange() {
  if (FOnFileChange) FOnFileChange(*this);
}

std::string TDevice::UpperExtension(const std::string& FN) {
  const size_t Slash = FN.find_last_of("/\\");
  const size_t Start = Slash == std::string::npos ? 0 : Slash + 1;
  const size_t Dot = FN.rfind('.');
  // A dot in a folder name is no extension: in "decks.old/run1" the dot is at 5 and the name
  // starts at 10, so the result is empty.
  if (Dot == std::string::npos || Dot < Start) return "";
  std::string E = FN.substr(Dot);
  // The cast is needed because toupper is undefined for negative character values.
  for (char& C : E) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return E;
}

void TDevice::AttachFile(std::string FN, bool WM) {
  // Written data is kept before another file takes the medium's place.
  if (Modified && !FFileNam.empty()) SaveFile("");
  if (!FN.empty()) paths::CheckSearchPath(M.Folders, FN);
  FScratch = FN.empty();
  if (FN.empty()) {
    FN = "SCRATCH." + DevAddrToUnit(this, DevAddr) + ".BIN";
    WM = true;
    IOStream.WriteByte(0);
  } else if (!WM) {
    if (!FileExists(FN)) Error(M, "No such input file:-\r" + FN);
    try {
      // Reading and decoding finish before the medium is replaced, so if either fails the old
      // medium and its name stay.
      IOStream.LoadFromBuffer(MediumFromFile(TOrvoStream::ReadMediumFile(FN), FN));
    } catch (const EFileError& E) {
      Error(M, std::string("I/O Error: ") + E.what());
    }
    Modified = false;
  }
  SetFileName(FN);
  LastFile = FN;
  // Both modes must be set before the rewind, which fetches a look-ahead only in read mode and
  // decodes it by the binary mode.
  SetWrMode(WM);
  if (UpperExtension(FN) == ".BIN") SetBinMode(true);
  RewindFile();
  if (TraceDev()) DevTrace(" File \"" + FFileNam + "\" attached");
  NotifyFileChange();
}

void TDevice::RewindFile() {
  if (!FWrMode) {
    IOStream.Seek(0, TOrvoStream::soBeginning);
    GetNextByte();
  }
  UpdateStatus();
  // A card reader counts from 0, which tells it that no card has been read yet. The end flag is
  // cleared after the fetch above because an empty deck sets it.
  if (DevType == DT711) {
    FileNum = RecdNum = WordNum = 0;
    FEndOfFile = false;
  }
}

void TDevice::ReloadFile() {
  // DetachFile leaves LastFile alone, so a detached file can be mounted again.
  if (!LastFile.empty()) AttachFile(LastFile, FWrMode);
}

void TDevice::ResetDevice() { UpdateStatus(); }

bool TDevice::DeviceSelect(bool WR) {
  if (GetFileName().empty())
    Error(M, std::string(WR ? "Write" : "Read") + " Select for device with no file attached: " +
          DevAdrString());
  const bool Result = !(FWrProt && WR);
  if (!Result) Error(M, "Write Select on Write Protected device: " + DevAdrString());
  if (IsTape()) {
    // With the head at 13 and frame 12 as look-ahead, a write must start on frame 12. Going from
    // writing to reading, the frame under the head is fetched instead.
    if (WR && !FWrMode && DataPosn() > 0)
      IOStream.Seek(-1, TOrvoStream::soCurrent);  // writing starts on the look-ahead frame
    else if (!WR && FWrMode && DataPosn() > 0)
      GetNextByte();
    if (FEndOfFile) {
      SetNextWordStartsFile(true);
      // The last read passed a file mark. The flag is clear after a backspace over a mark, and
      // then the file is not counted again.
      if (NextRDSCanIncrementFileNum) {
        ++FileNum;
        // This stores RecdNum of the file just left, so it must come before the reset to 1.
        AddRecdCount();
        RecdNum = 1;
        WordNum = 1;
        NextBSFCanDecrementFileNum = true;
        NextBSRCanDecrementRecdNum = true;
      }
      FEndOfFile = false;
      FEndOfRec = false;
    }
    if (FEndOfRec) {
      FEndOfRec = false;
      WordNum = 1;
    }
    if (WR && DataPosn() > 0 && PeekByte(DataPosn() - 1) == codes::FileMark) {
      RecdNum = 1;
      SetNextWordStartsFile(true);
    }
    // Backspacing uses this mode to decode its look-ahead, whatever the mode has become since.
    BinModeAtLastReadOrWriteSelect = FBinMode;
  }
  if (DevType == DT711) {
    FEndOfFile = false;
    FEndOfRec = false;
  }
  // This is set last because the tests above compare the old mode with the new one.
  FWrMode = WR;
  return Result;
}

void TDevice::DeviceStop() {
  Selected = false;
  if (TraceDev()) {
    int32_t P = DataPosn();
    if (!FWrMode && P > 0) --P;
    DevTrace(" Stopped at " + std::to_string(P));
  }
  UpdateStatus();
}

void TDevice::ProcessEndOfRecord() {
  UpdateStatus();
  if (FOnEndOfRecord) FOnEndOfRecord(*this);
}

void TDevice::UpdateStatus() {
  if (FOnStatusChange) FOnStatusChange(*this);
}

void TDevice::SetDataPosition(int32_t FP) {
  IOStream.Seek(std::max(FP, 0), TOrvoStream::soBeginning);
  // The fetch leaves the position one past the one asked for: seeking 12 gives byte 12 as
  // look-ahead and position 13.
  GetNextByte();
  UpdateStatus();
}

void TDevice::GetNextByte() {
  uint8_t B = 0;
  if (IsTape() && DataPosn() >= DataSize()) {
    // Past the recorded data the tape yields zero frames (end of data); the
    // head moves on, the image is not touched.
    IOStream.Seek(1, TOrvoStream::soCurrent);
  } else if (!IOStream.ReadByte(B)) {
    B = 0;
    SetEndOfFile(true);
  }
  if (IsTape()) {
    // Parity applies to the frame as it lies on the tape, so it is checked before the swizzle;
    // PutBytes works in the opposite order.
    B = codes::ParityR(M, B, FBinMode, DevAdrString(), DataPosn() - 1);
    if (!FBinMode) B = codes::Swizzle(B);
  }
  CurrByte = B;
  // CurrByte keeps the mark bit for the record and file tests, while CurrChar has just the six
  // data bits.
  CurrChar = B & 0x3F;
}

void TDevice::PutBytes(const uint8_t* BF, int32_t BC) {
  if (IsTape()) {
    for (int32_t I = 0; I < BC; ++I) {
      uint8_t B = BF[I];
      if (!FBinMode) B = codes::Swizzle(B);
      IOStream.WriteByte(codes::ParityW(B, FBinMode));
    }
  } else {
    // Units other than tapes store their bytes unchanged.
    IOStream.Write(BF, BC);
  }
  Modified = true;
}

namespace {
// Do the two names lead to the same file (which need not exist yet)?
bool SameFile(const std::string& A, const std::string& B) {
  std::error_code EA, EB;
  const auto PA = std::filesystem::weakly_canonical(A, EA);
  const auto PB = std::filesystem::weakly_canonical(B, EB);
  // Names that differ in spelling can lead to one file, so the resolved paths are compared; if
  // either cannot be resolved, the names must match exactly.
  return EA || EB ? A == B : PA == PB;
}
}  // namespace

void TDevice::SaveFile(std::string FN) {
  if (!FN.empty() && IsTape() && FFileNam.empty())
    Error(M, "Save for device with no file attached: " + DevAdrString() + " (nothing written to " + FN + ")");
  if (FN.empty()) FN = FFileNam;
  if (IsTape() && !FN.empty()) {
    const std::string Path = paths::CheckOutputPath(M.Folders, FN);
    // A save to a file other than the unit's own is a copy asked for by
    // name: it is written whether or not the medium has changed.
    const bool Copy = !SameFile(Path, paths::CheckOutputPath(M.Folders, FFileNam));
    try {
      // The unit's own file is written only when it is not write-protected and has changed data.
      // It passes an empty name and so keeps its form; a copy passes its own name.
      if (Copy || (!FWrProt && Modified && DataSize() > 0))
        WriteFileAtomic(paths::OutputFilePath(M.Folders, FN), MediumForFile(Copy ? FN : std::string()));
    } catch (const EFileError& E) {
      Error(M, std::string("I/O Error: ") + E.what());
    }
  }
  Modified = false;
}

void TDevice::DumpToFile(std::string FN) {
  if (FN.empty()) FN = FFileNam;
  try {
    // The bytes go out as they are in memory, without the conversion to a file form that SaveFile
    // makes through MediumForFile.
    IOStream.SaveToFile(paths::OutputFilePath(M.Folders, FN));
  } catch (const EFileError& E) {
    Error(M, std::string("I/O Error: ") + E.what());
  }
}

void TDevice::DetachFile() {
  if (!FWrProt) {
    // Saving comes first: it needs both the medium and the file name, which are cleared below.
    SaveFile("");
    IOStream.Clear();
  }
  if (TraceDev()) DevTrace(" File \"" + FFileNam + "\" detached");
  SetFileName("");
  NotifyFileChange();
}

std::string TDevice::GetFileName() const {
  const size_t Slash = FFileNam.find_last_of("/\\");
  return Slash == std::string::npos ? FFileNam : FFileNam.substr(Slash + 1);
}

void TDevice::SetFileName(const std::string& NV) {
  FFileNam = NV;
  UpdateStatus();
}

void TDevice::SetWrMode(bool NV) {
  FWrMode = NV;
  UpdateStatus();
}

void TDevice::SetWrProt(bool NV) {
  FWrProt = NV;
  UpdateStatus();
}

void TDevice::SetBinMode(bool NV) {
  FBinMode = NV;
  UpdateStatus();
}

bool TDevice::TestBOR() const {
  const int32_t P = DataPosn();
  if (P <= 7) return true;
  // These are the six frames behind the look-ahead. At position 20 they are 18 down to 13, the
  // word just read, so the result is true when a record mark lies in that word.
  for (int32_t DP = P - 2; DP >= P - 7; --DP)
    if (PeekByte(DP) & 0x80) return true;
  return false;
}

bool TDevice::TestBOF() const {
  const int32_t P = DataPosn();
  if (P <= 7) return true;
  // One frame more than in TestBOR: at position 20 the search reaches 12, where a file mark in
  // front of the word would be.
  for (int32_t DP = P - 2; DP >= P - 8; --DP)
    if (PeekByte(DP) == codes::FileMark) return true;
  return false;
}

void TDevice::DeviceControl(const TIOControl& PM) {
  const std::string S = PM.StrParm ? *PM.StrParm : std::string();
  switch (PM.IOAction) {
    // Units that act on these two requests do so in their own override before passing them on; the
    // cases here keep them from being reported as unknown.
    case FCCLEAR:
    case FCSAVFIL:
      break;
    case FCOPEN:
      AttachFile(S, false);
      break;
    case FCCLOSE:
      DetachFile();
      break;
    case FCSAVE:
      SaveFile(S);
      break;
    case FCSEEK:
      SetDataPosition(PM.IntParm);
      break;
    case FCLODREC:
      AppendRecord(S);
      break;
    case FCLODTSL:
      AppendStringList(M.TextStringList);
      break;
    case FCLODFIL:
      AppendFile(S);
      break;
    case FCWRPROT:
      // Only the low eight bits count: 1 protects the medium, 256 does not.
      SetWrProt((PM.IntParm & 0xFF) != 0);
      break;
    case FCREWIND:
      RewindFile();
      break;
    case FCRELOAD:
      ReloadFile();
      break;
    case FCZAPA:
      ZapPosition(PM.IntParm);
      break;
    case FCZAPV:
      ZapValue(PM.IntParm);
      break;
    default:
      IOCheck(M, "Unknown device control action code: " + std::to_string(PM.IOAction), 0);
  }
  UpdateStatus();
}

namespace {
[[noreturn]] void ZapOutside(const TDevice& D, int32_t DP) {
  Error(D.M, "I/O Check. Zap position " + std::to_string(DP) + " is outside the medium of " +
        D.DevAdrString() + " (" + std::to_string(D.DataSize()) + " bytes)");
}
}  // namespace

void TDevice::ZapPosition(int32_t DP) {
  if (DP < 0 || DP >= DataSize()) ZapOutside(*this, DP);
  ZapAddr = DP;
}

void TDevice::ZapValue(int32_t BV) {
  // The position is tested again because the medium may have been replaced by a shorter one since
  // ZapPosition stored it.
  if (ZapAddr < 0 || ZapAddr >= DataSize()) ZapOutside(*this, ZapAddr);
  IOStream.Poke(static_cast<uint32_t>(ZapAddr), static_cast<uint8_t>(BV & 0xFF));
  Modified = true;
  // A patched look-ahead byte is fetched again.
  if (!FWrMode && ZapAddr == DataPosn() - 1) {
    // With byte 12 patched and the position at 13, the seek to 12 and the fetch end at 13 again,
    // now with the new value in CurrByte.
    IOStream.Seek(ZapAddr, TOrvoStream::soBeginning);
    GetNextByte();
  }
}

}  // namespace orvix::chan
