// Data channels and the registry of channels and units.
#pragma once
#include <cstdint>
#include <memory>

#include "processor/UCPUDefs.h"

namespace orvix::chan {

class TDevice;

class TChannel {
 public:
  explicit TChannel(uint8_t CN) : ChanNum(CN) {}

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
  bool Active = false;
  TDevice* CurDevice = nullptr;
  bool TrapCtrlInd = false;
  bool LchTrapEnab = false;
  bool TckTrapEnab = false;
  bool EofTrapEnab = false;
  bool LchInd = false;
  bool TckInd = false;
  bool BotInd = false;
  bool EotInd = false;
  int32_t BIChnAct_Ctr = 0;
  int32_t BIChnTrp_Ctr = 0;
  int32_t BIChnLch_Ctr = 0;
  int32_t BIChnTck_Ctr = 0;
  int32_t BIChnEOF_Ctr = 0;
  int32_t InitialChannelDelay = 0;
  int32_t FinalChannelDelay = 0;

  // Is the selected unit writing?
  bool Writing() const;
  void OperateRD();
  void OperateWR();
  void SetEOFInd(bool Value);
};

constexpr int MaxChan = 8;
inline std::unique_ptr<TChannel> Channels[MaxChan + 1];  // 1..8
inline uint8_t LastChan = 0;
inline bool ChnCheck = false;

void SetupChnDev(uint8_t CC);
void DropChannels();

}  // namespace orvix::chan
