// The peripheral unit base class: the medium (the attached file held whole in
// memory) with its one-byte look-ahead, the unit's conditions, modes and
// counters, its notifications to its window, and the device control requests
// sent by the operator interface and by scripts.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "processor/UCPUDefs.h"

namespace orvix {
struct TMachine;
}

namespace orvix::chan {

class TChannel;

// The unit kind.
enum TDevType : uint8_t { DTXXX, DT711, DT721, DT716, DT729, DT1301 };

// Device control function codes.
constexpr uint16_t FCRESET = 1;
constexpr uint16_t FCCLEAR = 2;
constexpr uint16_t FCOPEN = 3;
constexpr uint16_t FCCLOSE = 4;
constexpr uint16_t FCSAVE = 6;
constexpr uint16_t FCSEEK = 12;
constexpr uint16_t FCLODREC = 13;
constexpr uint16_t FCLODTSL = 15;
constexpr uint16_t FCCARD = 20;
constexpr uint16_t FCLODFIL = 21;
constexpr uint16_t FCSAVFIL = 25;
constexpr uint16_t FCWRPROT = 31;
constexpr uint16_t FCREWIND = 33;
constexpr uint16_t FCREWUNL = 34;
constexpr uint16_t FCWFMARK = 35;
constexpr uint16_t FCRELOAD = 36;
constexpr uint16_t FCZAPA = 40;
constexpr uint16_t FCZAPV = 41;

// A tape drive answers at its own address in BCD mode and at this much above
// it in binary mode.
constexpr int32_t BinaryAddressOffset = 16;

// Tape motion functions.
enum TOprFunc : uint8_t { FCXXX, FCBSR, FCBSF, FCWEF, FCREW, FCRUN, FCSDN };

// A device control request. StrParm may be absent (null), which counts as empty.
struct TIOControl {
  uint16_t DevAddr = 0;
  uint16_t IOAction = 0;
  int32_t IntParm = 0;
  const std::string* StrParm = nullptr;
};
using PIOControl = const TIOControl*;

// The medium: a growable byte buffer with a current position.
class TOrvoStream {
 public:
  enum TSeekOrigin { soBeginning, soCurrent };

  int32_t Size() const { return static_cast<int32_t>(Data.size()); }
  int32_t Position() const { return static_cast<int32_t>(Pos); }
  // Moves the position; a position before the start counts as 0.
  void Seek(int32_t Offset, TSeekOrigin Origin);
  // Reads up to Count bytes; returns how many were read.
  int32_t Read(uint8_t* Buf, int32_t Count);
  // Reads one byte when the position is inside the data.
  bool ReadByte(uint8_t& B) {
    if (Pos >= Data.size()) return false;
    B = static_cast<uint8_t>(Data[Pos++]);
    return true;
  }
  // Writes Count bytes at the position, overwriting and extending the data.
  void Write(const uint8_t* Buf, int32_t Count);
  void WriteByte(uint8_t B) { Write(&B, 1); }
  // The byte at DP without moving; 0 at or beyond the end of the data.
  uint8_t Peek(uint32_t DP) const { return DP < Data.size() ? static_cast<uint8_t>(Data[DP]) : 0; }
  // Replaces one byte inside the data.
  void Poke(uint32_t DP, uint8_t B) { Data[DP] = static_cast<char>(B); }
  // The bytes of the file FN, with room to grow (EFileError when it cannot be
  // read or is too large for a medium).
  static std::string ReadMediumFile(const std::string& FN);
  void SaveToFile(const std::string& FN) const;
  void LoadFromBuffer(std::string Bytes);
  void Clear();
  const std::string& Bytes() const { return Data; }

 private:
  std::string Data;
  size_t Pos = 0;
};

// The window of a tape drive, asked to refresh while the drive reads and writes.
class TTapeDisplay {
 public:
  virtual ~TTapeDisplay() = default;
  virtual void RefreshDisplay(class TDevice& Device) = 0;
  // The drive was reset, which took its window notifications away: a window
  // that still shows the drive takes them again.
  virtual void DeviceReset(class TDevice& /*Device*/) {}
};

class TDevice {
 public:
  using TNotify = std::function<void(TDevice&)>;

  // Create: the unit of kind DT at address DA on channel CH.
  TDevice(TDevType DT, TChannel* CH, int32_t DA);
  // Writes nothing (see SaveFile and DetachFile).
  virtual ~TDevice();
  TDevice(const TDevice&) = delete;
  TDevice& operator=(const TDevice&) = delete;

  TOrvoStream IOStream;
  bool Modified = false;
  bool FEndOfRec = false;
  bool FEndOfFile = false;
  bool FNextWordStartsFile = false;
  bool FBinMode = false;
  bool FWrProt = false;
  bool FWrMode = false;
  std::string FFileNam;
  bool FScratch = false;  // attached with no file named (SCRATCH.xx.BIN)
  TNotify FOnFileChange;
  TNotify FOnStatusChange;
  TNotify FOnEndOfRecord;
  TDevType DevType = DTXXX;
  TChannel* Channel = nullptr;
  TMachine& M;  // the channel's machine
  int32_t DevAddr = 0;
  int32_t BinAddr = 0;
  std::string LastFile;
  bool Selected = false;
  uint8_t CurrByte = 0;
  uint8_t CurrChar = 0;
  int32_t WordNum = 0;
  int32_t RecdNum = 0;
  int32_t FileNum = 0;
  bool BinModeAtLastReadOrWriteSelect = false;
  bool NextBSFCanDecrementFileNum = false;
  bool NextBSRCanDecrementRecdNum = false;
  bool NextRDSCanIncrementFileNum = false;
  bool NextReadRecdCanIncrementRecdNum = false;
  bool NextWriteRecdCanIncrementRecdNum = false;

  // The virtual operations, in slot order.
  virtual void AttachFile(std::string FN, bool WM);
  virtual void RewindFile();
  virtual void ReloadFile();
  virtual void ResetDevice();
  virtual bool DeviceSelect(bool WR);
  virtual void DeviceStop();
  virtual void ProcessEndOfRecord();
  virtual void WriteEndOfRecord() {}
  virtual void WriteEndOfFile() {}
  virtual void MoveToEndOfRecord() {}
  virtual void UpdateStatus();
  virtual TWord ReadWord() { return 0; }
  virtual bool TestEOR() { return false; }
  virtual bool TestEOF() { return false; }
  virtual bool TestEndOfData() { return false; }
  virtual void WriteWord(TWord) {}
  virtual void AppendRecord(const std::string&) {}
  virtual void AppendFile(std::string) {}
  virtual void AppendStringList(const std::vector<std::string>&) {}
  virtual void AddRecdCount() {}
  virtual void DropRecdCount() {}
  virtual void DropAllRecdCounts() {}
  virtual void DeviceControl(const TIOControl& PM);
  virtual void Operate(TOprFunc) {}
  // The medium the bytes of the file FN hold (EFileError when they are not
  // one this unit can mount); the unit's own form is taken as it is.
  virtual std::string MediumFromFile(std::string Bytes, const std::string& /*FN*/) { return Bytes; }
  // The bytes to write to a file: to the unit's own file when FN is empty,
  // else to FN.
  virtual std::string MediumForFile(const std::string& /*FN*/) const { return IOStream.Bytes(); }
  // Does the unit's next word go out of core (the channel writes it) or
  // come into core (the channel reads it)? A unit moves its words one way,
  // the way it was selected; the printer under a read select both takes its
  // line's rows and gives back their echo.
  virtual bool NextWordOut() const { return FWrMode; }

  bool IsTape() const { return DevType == DT729; }
  int32_t DataSize() const { return IOStream.Size(); }
  int32_t DataPosn() const { return IOStream.Position(); }
  uint8_t PeekByte(int32_t DP) const { return IOStream.Peek(static_cast<uint32_t>(DP)); }
  void SetDataPosition(int32_t FP);
  // Fetches the next byte of the medium into CurrByte/CurrChar (tape frames
  // have their parity checked and, in BCD mode, are turned into core form).
  void GetNextByte();
  void PutBytes(const uint8_t* BF, int32_t BC);
  void SaveFile(std::string FN);
  void DumpToFile(std::string FN);
  void DetachFile();
  // Address and unit name, e.g. "01201 (A1)"; the binary address in binary mode.
  const std::string& DevAdrString() const { return AdrText[FBinMode ? 1 : 0]; }
  std::string GetFileName() const;
  void SetFileName(const std::string& NV);
  void SetWrMode(bool NV);
  void SetWrProt(bool NV);
  void SetBinMode(bool NV);
  void SetEndOfRec(bool NV) { FEndOfRec = NV; }
  void SetEndOfFile(bool NV) { FEndOfFile = NV; }
  void SetNextWordStartsFile(bool NV) { FNextWordStartsFile = NV; }
  bool TestBOR() const;
  bool TestBOF() const;
  // The extension of FN in upper case, with its dot (empty when none).
  static std::string UpperExtension(const std::string& FN);

 // Tells the unit's window that its file or medium changed.
  void NotifyFileChange();

 protected:
  // Is the device category recorded? Callers test it before they build a text.
  bool TraceDev() const;
  // Traces a device line under the device category: "Dev   " + address + Text.
  void DevTrace(const std::string& Text) const;

 private:
  // Byte patching (FCZAPA selects the position, FCZAPV stores the value).
  void ZapPosition(int32_t DP);
  void ZapValue(int32_t BV);
  int32_t ZapAddr = -1;
  std::string AdrText[2];  // DevAdrString in BCD and in binary mode
};

// The "Dev   " prefix of a device trace line with its address text.
std::string DevPrefix(const TDevice& D);

}  // namespace orvix::chan
