/*
 * Keeps a tape as a string of frames and moves a head over it for reading, writing, backspacing
 * and rewinding. Bit 0x80 marks the first frame of a record, FileMark stands between files, and a
 * zero frame ends the data. While reading, the head is one past the look-ahead frame in CurrByte;
 * while writing, it is on the next frame to fill, and much of the position arithmetic depends on
 * that difference. FileNum, RecdNum and WordNum follow the motion, and the Next...Can... flags,
 * shared with the base class's DeviceSelect, keep a record or mark from being counted twice after
 * a backspace.
 */
#include "channels/DevTAP.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "channels/MediaForms.h"
#include "machine/Machine.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "base/Hooks.h"
#include "tracing/TraceLog.h"

namespace orvix::chan {

using codes::FileMark;
using std::to_string;

namespace {
// 84 frames make 14 words of six frames.
constexpr int RecordFrames = 84;   // a text line mounted on a tape
constexpr uint8_t TextPad = 0x50;  // the padding frame of a text record: a blank, even parity

}  // namespace

TDevTAP::TDevTAP(TChannel* CH, int32_t DA) : TDevice(DT729, CH, DA) {
  BinAddr = DA + BinaryAddressOffset;
  if (TraceDev()) DevTrace(" 729 Tape Drive defined");
}

void TDevTAP::AttachFile(std::string FN, bool WM) {
  const TTapeImage Before = ImageFormat;
  ImageFormat = TapeImageForName(FN, TTapeImage::P7B);  // a new file; a read one says by its bytes
  try {
    TDevice::AttachFile(std::move(FN), WM);
  } catch (...) {
    ImageFormat = Before;
    throw;
  }
  // A scratch tape gets its .BIN name from the base class; for the framed form both the name and
  // LastFile change, so that a reload asks for the same name.
  if (FScratch && M.MediaForms.ScratchTapes == TTapeImage::Framed) {
    ImageFormat = TTapeImage::Framed;
    SetFileName(paths::ChangeFileExt(FFileNam, ".TAP"));
    LastFile = FFileNam;
  }
  const std::string Ext = UpperExtension(FFileNam);
  const bool Image = Ext == ".BIN" || Ext == ".BCD" || Ext == ".TAP" || Ext == ".TP";
  // A name without an extension counts as a tape image; only some other extension, such as .TXT,
  // makes the content text to convert.
  if (ImageFormat == TTapeImage::P7B && !Ext.empty() && !Image) ConvertAscToBCD();
}

std::string TDevTAP::MediumFromFile(std::string Bytes, const std::string& FN) {
  // Decoding works on a local value, so ImageFormat changes only once the decoding has succeeded.
  TTapeImage Format = TTapeImage::P7B;
  std::string Medium = DecodeTapeImage(std::move(Bytes), FN, Format);
  ImageFormat = Format;
  return Medium;
}

std::string TDevTAP::MediumForFile(const std::string& FN) const {
  // SaveFile passes an empty name for the unit's own file, which keeps its present form; a copy
  // takes the form its name calls for.
  const TTapeImage F = FN.empty() ? ImageFormat : TapeImageForName(FN, ImageFormat);
  return EncodeTapeImage(IOStream.Bytes(), F);
}

void TDevTAP::RewindFile() {
  TDevice::RewindFile();
  Channel->BotInd = true;
  Channel->EotInd = false;
  SetNextWordStartsFile(true);
  DropAllRecdCounts();
  BegOfRec = true;
  FileNum = RecdNum = WordNum = 1;
  FEndOfFile = FEndOfRec = false;
  NextBSFCanDecrementFileNum = NextBSRCanDecrementRecdNum = false;
  NextRDSCanIncrementFileNum = NextReadRecdCanIncrementRecdNum = true;
  NextWriteRecdCanIncrementRecdNum = true;
  // The base rewind may have fetched a frame and left the head at 1. Position 0 means no
  // look-ahead is held, and ReadWord then fetches the first frame itself.
  IOStream.Seek(0, TOrvoStream::soBeginning);
}

void TDevTAP::ResetDevice() {
  // The base reset reports the status, so it must run before the callbacks are removed.
  TDevice::ResetDevice();
  FOnFileChange = nullptr;
  FOnStatusChange = nullptr;
  if (DisplayForm) DisplayForm->DeviceReset(*this);
}

bool TDevTAP::TestEOF() { return DataPosn() != 0 && PeekByte(DataPosn() - 1) == FileMark; }

int32_t TDevTAP::HeadPosn() const {
  const int32_t P = DataPosn();
  return !FWrMode && P > 0 ? P - 1 : P;
}

void TDevTAP::RefreshDisplayForm() {
  if (DisplayForm) DisplayForm->RefreshDisplay(*this);
}

void TDevTAP::SetIsUsed(bool NV) {
  // Reading and writing call this for each word; the early return keeps the drives from being
  // redrawn every time.
  if (FIsUsed == NV) return;
  FIsUsed = NV;
  Hooks().DisplayDrives();
}

TWord TDevTAP::ReadWord() {
  TWord W = 0;
  int32_t P0;
  if (DataPosn() == 0) {
    GetNextByte();
    P0 = 0;
  } else {
    P0 = DataPosn() - 1;
  }
  if (CurrByte == FileMark) {
    SetNextWordStartsFile(true);
    FEndOfRec = false;
    FEndOfFile = true;
    GetNextByte();  // the mark is passed
    return 0;
  }
  FEndOfRec = FEndOfFile = false;
  NextBSFCanDecrementFileNum = NextBSRCanDecrementRecdNum = false;
  NextRDSCanIncrementFileNum = true;
  // The loop overwrites CurrByte, so the first frame is kept to tell afterwards whether this word
  // began a record.
  const uint8_t First = CurrByte;
  for (int C = 1; C <= 6; ++C) {
    // A frame with the other mode's parity is a redundancy check.
    if (!codes::ParityFits(PeekByte(DataPosn() - 1), FBinMode)) Channel->TckInd = true;
    // The parity test above looks at the frame on the medium, because CurrByte has already been
    // through the parity and swizzle steps of GetNextByte.
    W = (W << 6) | CurrChar;
    GetNextByte();
    if (TestEndOfData()) {
      FEndOfRec = true;
      FEndOfFile = false;
      break;
    }
    if (CurrByte & 0x80) {
      // The short last word of a record is left-justified.
      FEndOfRec = true;
      FEndOfFile = false;
      // Three frames 01, 02, 03 give octal 010203; shifted by 6 * (6 - 3) = 18 bits they become
      // 010203000000. After six frames the shift is zero.
      W <<= 6 * (6 - C);
      break;
    }
  }
  if (First & 0x80) {
    // The first record of a file is already number 1, and a record read again after a backspace
    // keeps its number.
    if (NextReadRecdCanIncrementRecdNum && !FNextWordStartsFile) ++RecdNum;
    WordNum = 1;
    if (TraceDev())
      DevTrace(" First Word of File " + to_string(FileNum) + " Record " + to_string(RecdNum) +
                          " at " + to_string(P0));
  } else {
    ++WordNum;
  }
  SetNextWordStartsFile(false);
  NextReadRecdCanIncrementRecdNum = true;
  if (WordNum % 20 == 0) {
    UpdateStatus();
    RefreshDisplayForm();
  }
  SetIsUsed(true);
  return W;
}

void TDevTAP::WriteWord(TWord WW) {
  uint8_t F[6];
  // The word's top six bits go into the first frame: the shifts run 30, 24, 18, 12, 6, 0.
  for (int I = 0; I < 6; ++I) F[I] = static_cast<uint8_t>((WW >> (30 - 6 * I)) & 077);
  if (BegOfRec) {
    if (FNextWordStartsFile) {
      RecdNum = 1;
      WordNum = 1;
    } else if (NextWriteRecdCanIncrementRecdNum) {
      // After a backspace the flag is clear, so the record written over the old one keeps its
      // number.
      ++RecdNum;
      WordNum = 1;
    }
    if (TraceDev())
      DevTrace(" Write Beg Of Record (File " + to_string(FileNum) + "  Rec " +
                          to_string(RecdNum) + ") at " + to_string(DataPosn()));
    F[0] |= 0x80;
    BegOfRec = false;
    SetNextWordStartsFile(false);
    NextBSFCanDecrementFileNum = NextBSRCanDecrementRecdNum = false;
    NextRDSCanIncrementFileNum = NextWriteRecdCanIncrementRecdNum = true;
  } else {
    ++WordNum;
  }
  PutBytes(F, 6);
  // The end-of-data mark follows the last word written.
  IOStream.WriteByte(0);
  // Stepping back lets the next word overwrite the zero frame, so that only the last one stays on
  // the tape.
  IOStream.Seek(-1, TOrvoStream::soCurrent);
  SetIsUsed(true);
  RefreshDisplayForm();
}

void TDevTAP::WriteEndOfFile() {
  if (TraceDev())
    DevTrace(" Write End Of File " + to_string(FileNum) + " (Rec " + to_string(RecdNum) +
                        ") at " + to_string(HeadPosn()));
  // In read mode the head is one past the look-ahead frame, and the mark belongs on that frame.
  if (!FWrMode && DataPosn() > 0) IOStream.Seek(-1, TOrvoStream::soCurrent);
  const uint8_t Mark = FileMark;
  PutBytes(&Mark, 1);
  ++FileNum;
  // The count must be stored before RecdNum returns to 1, because DropRecdCount restores it when
  // the tape backs into this file.
  AddRecdCount();
  RecdNum = WordNum = 1;
  SetNextWordStartsFile(true);
  NextBSFCanDecrementFileNum = NextBSRCanDecrementRecdNum = true;
  NextRDSCanIncrementFileNum = false;
}

void TDevTAP::MoveToEndOfRecord() {
  const int32_t P0 = std::max(DataPosn() - 1, 0);
  // A tape mark or the end of the data ends the skip too.
  while (!FEndOfRec) {
    ReadWord();
    if (FEndOfFile) break;
  }
  if (TraceDev())
    DevTrace(" Skipped to EOR from  " + to_string(P0) + " to " + to_string(DataPosn() - 1));
  SetIsUsed(true);
}

void TDevTAP::DropRecdCount() {
  if (RecdCountOfFile.empty()) {
    RecdNum = 1;
  } else {
    RecdNum = RecdCountOfFile.back();
    RecdCountOfFile.pop_back();
  }
}

bool TDevTAP::TestTapeBeg() {
  // A true result means the tape has moved: the head is at 0 and the counters are at 1, so a
  // caller must not go on with its old position.
  if (DataPosn() >= 6) return false;
  RewindFile();
  return true;
}

void TDevTAP::EndBackspace(bool SavedBinMode) {
  SetBinMode(SavedBinMode);
  WordNum = 1;
  FEndOfRec = FEndOfFile = false;
  // The record in front of the head already has its number, so the next read or write must not
  // count it again.
  NextReadRecdCanIncrementRecdNum = NextWriteRecdCanIncrementRecdNum = false;
}

void TDevTAP::BackspaceTape(char BT) {
  if (DataPosn() == 0) {
    RewindFile();
    return;
  }
  const bool Reading = !FWrMode;
  const bool SavedBinMode = FBinMode;
  SetBinMode(BinModeAtLastReadOrWriteSelect);  // frames as the last select saw them
  auto Step = [this](int32_t N) { IOStream.Seek(-N, TOrvoStream::soCurrent); };
  if (TestTapeBeg()) {
    if (Reading) GetNextByte();
    return EndBackspace(SavedBinMode);
  }
  if (PeekByte(DataPosn() - (Reading ? 2 : 1)) == FileMark) {
    // Directly behind a file mark a record and a file backspace alike step
    // back over that mark only: the mark is a record of its own on the tape.
    if (Reading) {
      // With the mark at frame 90 the head is at 92. Two steps back and one fetch leave it at 91,
      // with the mark as look-ahead.
      Step(2);
      GetNextByte();
    } else {
      Step(1);
    }
    NextBSRCanDecrementRecdNum = true;
    // With this flag clear, a select after the mark has been read again leaves FileNum as it is.
    NextRDSCanIncrementFileNum = false;
    return EndBackspace(SavedBinMode);
  }
  // The look-ahead may carry the next record's mark and would stop the search at once. With a
  // six-frame record at 6 to 11 just read, the head is at 13; it goes to 10, then 9, 8, 7 and
  // stops on 6, where the record starts.
  Step(3);
  bool FileMarkSeen = false;
  bool RecdMarkSeen = false;
  for (;;) {
    Step(1);
    // The first record of the tape is recognised by position, not by its mark.
    if (TestTapeBeg()) {
      if (Reading) GetNextByte();
      return EndBackspace(SavedBinMode);
    }
    const uint8_t B = PeekByte(DataPosn());
    FileMarkSeen = FileMarkSeen || B == FileMark;
    RecdMarkSeen = RecdMarkSeen || (B & 0x80);
    if ((BT == 'R' && (FileMarkSeen || RecdMarkSeen)) || (BT == 'F' && FileMarkSeen)) break;
  }
  if (DataPosn() == 0) {
    RewindFile();
    return EndBackspace(SavedBinMode);
  }
  if (BT == 'R') {
    // The first backspace after reading record 3 returns to the start of record 3, so the number
    // stays. That sets the flag, and a second backspace gives 2.
    if (NextBSRCanDecrementRecdNum) {
      if (RecdNum > 1) {
        --RecdNum;
      } else if (FileNum > 1) {
        --FileNum;
        DropRecdCount();
      }
    }
    NextBSFCanDecrementFileNum = false;
    NextBSRCanDecrementRecdNum = true;
    NextRDSCanIncrementFileNum = !FileMarkSeen;
  } else {
    if (NextBSFCanDecrementFileNum && FileNum > 1) {
      --FileNum;
      DropRecdCount();
    }
    RecdNum = 1;
    NextBSFCanDecrementFileNum = NextBSRCanDecrementRecdNum = true;
    NextRDSCanIncrementFileNum = false;
  }
  if (Reading) GetNextByte();  // the mark found becomes the look-ahead
  EndBackspace(SavedBinMode);
}

void TDevTAP::Operate(TOprFunc FC) {
  std::string T = DevPrefix(*this) + " ";
  const int32_t P1 = HeadPosn();
  switch (FC) {
    case FCBSR:
      if (!TestTapeBeg()) BackspaceTape('R');
      T += "Backspace Record from " + to_string(P1) + " to " + to_string(HeadPosn());
      break;
    case FCBSF:
      if (!TestTapeBeg()) BackspaceTape('F');
      T += "Backspace File from " + to_string(P1) + " to " + to_string(HeadPosn());
      break;
    case FCWEF:
      // The text is built before the mark is written, since writing moves the head.
      T += "Write EOF at " + to_string(HeadPosn());
      WriteEndOfFile();
      break;
    case FCREW:
      RewindFile();
      T += "Rewinding at " + to_string(P1);
      break;
    case FCSDN:
      T += "Set Density at " + to_string(P1);
      break;
    default:
      Error(M, "Invalid function for tape device");
  }
  if (TraceDev()) trace::Trace(M, trace::TIDEV, T);
}

void TDevTAP::ConvertAscToBCD() {
  const std::vector<std::string> Lines = SplitLines(IOStream.Bytes());
  std::string B;
  for (const std::string& Line : Lines) {
    // Both an empty line and one starting with '~' become a file mark here.
    if (Line.empty() || Line[0] == '~') {
      B += static_cast<char>(FileMark);
      continue;
    }
    std::string Rec(RecordFrames, static_cast<char>(TextPad));
    const size_t N = std::min<size_t>(Line.size(), RecordFrames);
    for (size_t K = 0; K < N; ++K) {
      uint8_t V = codes::ParityW(codes::Swizzle(codes::TextToBCD(static_cast<uint8_t>(Line[K]))),
                                 FBinMode);
      // The bit separates a record from what precedes it; at the start of the tape nothing does.
      if (K == 0 && !B.empty()) V |= 0x80;
      Rec[K] = static_cast<char>(V);
    }
    B += Rec;
  }
  B += static_cast<char>(FileMark);
  // The closing mark and 83 padding frames fill a block of 84.
  B.append(RecordFrames - 1, static_cast<char>(TextPad));
  // Modified is not set, so mounting a text file for reading does not by itself cause the image to
  // be written over it.
  IOStream.LoadFromBuffer(std::move(B));
  RewindFile();
}

void SaveTextListToBCD(const std::vector<std::string>& Lines, const std::string& FN) {
  std::string B;
  for (const std::string& Line : Lines) {
    // Unlike ConvertAscToBCD, an empty line gives a blank record, and a line over 84 characters is
    // kept whole: 100 characters make a 100-frame record.
    if (!Line.empty() && Line[0] == '~') {
      B += static_cast<char>(FileMark);
      continue;
    }
    std::string L = Line;
    if (L.size() < RecordFrames) L.resize(RecordFrames, ' ');
    for (size_t K = 0; K < L.size(); ++K) {
      uint8_t V = codes::TextToBCD(static_cast<uint8_t>(L[K])) & 0x3F;
      if (K == 0) V |= 0x80;
      B += static_cast<char>(codes::ParityW(codes::Swizzle(V), false));
    }
  }
  B += static_cast<char>(FileMark);
  WriteFileAtomic(FN, B);
}

}  // namespace orvix::chan
