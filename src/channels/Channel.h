// A data channel, its commands, and the registry of channels and units.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "channels/Device.h"
#include "processor/UCPUDefs.h"

namespace orvix {
struct TMachine;
}

namespace orvix::chan {

// Channel command codes.
enum : TComd { CCIOCD, CCTCH, CCIORP, CCIORT, CCIOCP, CCIOCT, CCIOSP, CCIOST };

struct TCommand {
  uint8_t Opcode = 0;
  std::string Mnemonic;  // up to 4 characters
  std::string Desc;      // up to 40 characters
};

constexpr int MaxComd = 8;

constexpr int32_t FinalChannelDelayReInit = 0;
constexpr int32_t LampHoldCount = 50;

class TChannel {
 public:
  // Create: channel CN of machine M with every register and indicator zero
  // or off.
  TChannel(TMachine& M, uint8_t CN) : Mach(&M), ChanNum(CN) {}

  // The machine whose core, clock and trace the channel uses (a pointer: the
  // layout stays standard, see the run loop's idle scan).
  TMachine* Mach;

  bool NonXmit = false;
  int32_t PrevLReg = 0;
  bool FEOFInd = false;
  uint8_t ChanNum = 0;
  uint8_t ComdReg = 0;
  int32_t WordReg = 0;
  int32_t AddrReg = 0;
  int32_t LocnReg = 0;
  int64_t DataReg = 0;
  int32_t WordCnt = 0;
  TDevice* CurDevice = nullptr;
  // Active and the three trap enables stand together: the run loop's idle
  // scan reads them as one word.
  bool Active = false;
  bool LchTrapEnab = false;
  bool TckTrapEnab = false;
  bool EofTrapEnab = false;
  bool TrapCtrlInd = false;
  bool LchInd = false;
  bool TckInd = false;
  bool BotInd = false;
  bool EotInd = false;
  int32_t BIChnAct_Ctr = 0;
  int32_t BIChnTrp_Ctr = 0;
  int32_t BIChnLch_Ctr = 0;
  int32_t BIChnTck_Ctr = 0;
  int32_t BIChnEOF_Ctr = 0;
  int32_t FinalChannelDelay = 0;
  // On the machine clock: when the channel's next step is due (its unit
  // delivers or takes the next word), and after a select that no RCH has yet
  // followed, the last cycle at which an RCH is in time and when the unit,
  // finding none, disconnects.
  int64_t Due = 0;
  int64_t RchBy = 0;
  int64_t SelectEnds = 0;
  bool SelectWaiting = false;
  int32_t RecWord = 0;  // words moved of the current record
  bool GapPending = false;  // a record ended: the next word comes after the gap

  // In operation (TCO): from the select, through the commands, until it
  // disconnects; a select that no RCH followed until its unit gives up.
  bool InOperation(int64_t Now) const { return Active || (SelectWaiting && Now < SelectEnds); }
  // An LCH waits for this channel's command to end.
  bool LchWaits() const;
  // The channel letter, "A" to "H".
  char Letter() const { return static_cast<char>('A' + ChanNum - 1); }
  // Does the selected unit's next word go out of core (the step writes)?
  bool Writing() const { return CurDevice && CurDevice->NextWordOut(); }
  // A trap condition is pending: the run loop's scan takes the trap unless
  // traps are inhibited. A trap taken on any channel turns the trap control
  // off on all of them until an ENB or RCT. (Evaluated without short cuts:
  // the scan runs after every instruction.)
  bool TrapPending() const {
    return TrapCtrlInd & ((LchTrapEnab & LchInd) | (TckTrapEnab & TckInd) | (EofTrapEnab & FEOFInd));
  }

  // A new unit of kind DT, number UN, on this channel.
  std::unique_ptr<TDevice> MakeDevice(TDevType DT, uint8_t UN);
  // Reset: the registers, the indicators and traps, and any select waiting.
  void ResetChannel();
  // RCH: the registers, the indicators and traps; a select keeps its timing.
  void ResetRegisters();
  void SelectDevice(TDevice* DV, bool WR);
  void LoadChannelCommand(int32_t CA);
  void OperateRD();
  void OperateWR();
  void ReadTransfer();
  void WriteTransfer();
  void StopChannel();
  void ComdTransfer();
  bool TestEndOfFile();
  void SetEOFInd(bool Value);

 private:
  // The unit a channel step works on; fails when the step cannot run.
  TDevice& StepDevice();
  // The count reached zero or the record ended: disconnect, go on with the
  // next command, or take the command an LCH supplied.
  void CommandEnded();
  // A read command ends before its record does: the unit moves to the next.
  void SkipRestOfRecord(TDevice& D);
  // TCH, reading or writing: a unit at end of file stops the channel.
  void TransferInChannel(const TDevice& D);
  // A word moved: the next step is due after the unit's spacing (after the
  // last word of a record, when the record ends).
  void WordMoved(const TDevice& D, bool RecordEnded);
  // A record ended: a word of the next one waits for the gap.
  void RecordEnded();
  // Before a word of a new record: true when the gap is still to pass (the
  // step is then due at its end).
  bool WaitForGap(const TDevice& D);
  [[noreturn]] void UnhandledCommand() const;
};

constexpr int MaxChan = 8;
// The channels and the registry of units.
struct TChannelRegistry {
  explicit TChannelRegistry(TMachine& Owner) : M(&Owner) {}

  TMachine* M;  // the machine the channels and units belong to
  std::unique_ptr<TChannel> Channels[MaxChan + 1];  // 1..8
  uint8_t LastChan = 0;
  std::vector<std::unique_ptr<TDevice>> DevicesList;
  uint8_t CurChanNum = 0;
  bool ChannelStop = false;
  bool ChnCheck = false;
  TDevice* RdrDev = nullptr;
  TDevice* LstDev = nullptr;
  TDevice* PunDev = nullptr;

  // Destroys every channel and every unit; writes nothing.
  void Clear();
  // CC channels: those beyond go with their units, new ones come empty
  // (SetupChnDev in XChanDevs.h: this, the trace line and the card units).
  void SetChannelCount(uint8_t CC);
  // Channel A gets a reader, a printer and a punch when it has none.
  void AddCardUnits();
  void ResetChannels();
  // The next step an active channel has due (none: INT64_MAX).
  int64_t NextChannelStep() const;
  // The next cycle after Now at which any channel's state can change on its
  // own: the next step an active channel has due, or the end of a select
  // that no RCH followed (none: INT64_MAX).
  int64_t NextChannelEvent(int64_t Now) const;
  // Some channel has a trap condition pending.
  bool AnyTrapPending() const;
  TDevice* DefineDevice(uint16_t DA, TDevType DT);
  // Adds a unit of kind DT, number UN, to channel Ch.
  TDevice* AddUnit(TChannel& Ch, TDevType DT, uint8_t UN);
  void DeleteDevice(uint16_t DA);
  void DeleteTypeDevices(TDevType DT);
  bool DeviceExists(uint16_t DA) const;
  bool DeviceExists(const TDevice* DV) const;
  TDevice* GetDeviceRef(int32_t DA, bool SE);
  uint16_t GetDeviceAdr(const TDevice* DV, bool SE) const;
  TDevice* GetNextDevice(int32_t& DI, TDevType DT);
  // The first unit of kind DT on channel CN, or none.
  TDevice* ChannelUnit(int CN, TDevType DT);

 private:
  // Removes one unit, its written medium saved first (a failure to save
  // leaves the unit in place); no channel keeps a reference to it.
  void RemoveDevice(TDevice* DV);
  // Removes every unit attached to channel Ch.
  void RemoveChannelDevices(const TChannel* Ch);
};

}  // namespace orvix::chan
