// The fields a saved machine state holds, named once for both directions: a
// visitor V is called as V(Name, Field) for each, and either writes the field
// into a section (TFieldWriter) or reads it back (TFieldReader).
#pragma once
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "channels/DevLST.h"
#include "channels/DevPUN.h"
#include "channels/DevRDR.h"
#include "channels/DevTAP.h"
#include "channels/XChanDevs.h"
#include "processor/XCPU.h"
#include "state/StateDocument.h"

namespace orvix::state {

// Registers, indicators, modes and counts. Not here: the table entry being
// executed (found again from the operation register), whether the processor
// is running (a state is saved while it is not) and a run's instruction limit.
template <class V>
void VisitProcessor(cpu::TProcessorState& P, V&& F) {
  F("RegAC", P.RegAC), F("SgnAC", P.SgnAC), F("RegMQ", P.RegMQ), F("XegXR", P.XegXR);
  F("RegSI", P.RegSI), F("RegSL", P.RegSL), F("RegSS", P.RegSS);
  F("OvfInd", P.OvfInd), F("MQOInd", P.MQOInd), F("DvcInd", P.DvcInd), F("IOCInd", P.IOCInd);
  F("KeysReg", P.KeysReg), F("InstCtr", P.InstCtr), F("PrevICtr", P.PrevICtr);
  F("StorReg", P.StorReg), F("OrigStorReg", P.OrigStorReg), F("InstReg", P.InstReg);
  F("FlagReg", P.FlagReg), F("TagsFld", P.TagsFld), F("DecrFld", P.DecrFld), F("OAdrReg", P.OAdrReg);
  F("AddrFld", P.AddrFld), F("TranCode", P.TranCode), F("XECAddr", P.XECAddr);
  F("TrapInhib", P.TrapInhib), F("TrapMode", P.TrapMode), F("MTagMode", P.MTagMode);
  F("FTrpMode", P.FTrpMode), F("STrpMode", P.STrpMode), F("CTrpMode", P.CTrpMode);
  F("SNulMode", P.SNulMode), F("CPUType", P.CPUType), F("StopPend", P.StopPend), F("StopMesg", P.StopMesg);
  F("Halted", P.Halted);
  F("CPUCheck", P.CPUCheck), F("ChnlActive", P.ChnlActive), F("ChanWait", P.ChanWait);
  F("ChWCAddr", P.ChWCAddr), F("ChWCChan", P.ChWCChan), F("AutoMode", P.AutoMode), F("SlowMode", P.SlowMode);
  F("TrueFact", P.TrueFact), F("CPULoopCtr", P.CPULoopCtr), F("ChnLoopCtr", P.ChnLoopCtr);
  F("InstCount", P.InstCount), F("Cycles", P.Cycles), F("SWTFCount", P.SWTFCount), F("SSAlert", P.SSAlert);
  F("RACTrcFlg", P.RACTrcFlg), F("RMQTrcFlg", P.RMQTrcFlg), F("RXRTrcFlg", P.RXRTrcFlg);
  F("RSITrcFlg", P.RSITrcFlg), F("IndTrcFlg", P.IndTrcFlg), F("CorTrcAdr", P.CorTrcAdr);
}

// A channel's registers and indicators (its unit is saved by address apart).
template <class V>
void VisitChannel(chan::TChannel& C, V&& F) {
  F("NonXmit", C.NonXmit), F("PrevLReg", C.PrevLReg), F("FEOFInd", C.FEOFInd), F("ComdReg", C.ComdReg);
  F("WordReg", C.WordReg), F("AddrReg", C.AddrReg), F("LocnReg", C.LocnReg), F("DataReg", C.DataReg);
  F("WordCnt", C.WordCnt), F("Active", C.Active), F("LchTrapEnab", C.LchTrapEnab);
  F("TckTrapEnab", C.TckTrapEnab), F("EofTrapEnab", C.EofTrapEnab), F("TrapCtrlInd", C.TrapCtrlInd);
  F("LchInd", C.LchInd), F("TckInd", C.TckInd), F("BotInd", C.BotInd), F("EotInd", C.EotInd);
  F("BIChnAct_Ctr", C.BIChnAct_Ctr), F("BIChnTrp_Ctr", C.BIChnTrp_Ctr), F("BIChnLch_Ctr", C.BIChnLch_Ctr);
  F("BIChnTck_Ctr", C.BIChnTck_Ctr), F("BIChnEOF_Ctr", C.BIChnEOF_Ctr);
  F("FinalChannelDelay", C.FinalChannelDelay), F("Due", C.Due), F("RchBy", C.RchBy);
  F("SelectEnds", C.SelectEnds), F("SelectWaiting", C.SelectWaiting), F("RecWord", C.RecWord);
  F("GapPending", C.GapPending);
}

// A unit's conditions, modes and counters, and those of its kind (the medium
// is saved apart).
template <class V>
void VisitDevice(chan::TDevice& D, V&& F) {
  F("Modified", D.Modified), F("FEndOfRec", D.FEndOfRec), F("FEndOfFile", D.FEndOfFile);
  F("FNextWordStartsFile", D.FNextWordStartsFile), F("FBinMode", D.FBinMode), F("FWrProt", D.FWrProt);
  F("FWrMode", D.FWrMode), F("FFileNam", D.FFileNam), F("FScratch", D.FScratch), F("LastFile", D.LastFile);
  F("Selected", D.Selected), F("CurrByte", D.CurrByte), F("CurrChar", D.CurrChar), F("WordNum", D.WordNum);
  F("RecdNum", D.RecdNum), F("FileNum", D.FileNum);
  F("BinModeAtLastReadOrWriteSelect", D.BinModeAtLastReadOrWriteSelect);
  F("NextBSFCanDecrementFileNum", D.NextBSFCanDecrementFileNum);
  F("NextBSRCanDecrementRecdNum", D.NextBSRCanDecrementRecdNum);
  F("NextRDSCanIncrementFileNum", D.NextRDSCanIncrementFileNum);
  F("NextReadRecdCanIncrementRecdNum", D.NextReadRecdCanIncrementRecdNum);
  F("NextWriteRecdCanIncrementRecdNum", D.NextWriteRecdCanIncrementRecdNum);
  if (auto* T = dynamic_cast<chan::TDevTAP*>(&D)) {
    F("RecdCountOfFile", T->RecdCountOfFile), F("BegOfRec", T->BegOfRec), F("FIsUsed", T->FIsUsed);
    F("BIWP_Ctr", T->BIWP_Ctr), F("BIBin_Ctr", T->BIBin_Ctr), F("BIRD_Ctr", T->BIRD_Ctr);
    F("BIWR_Ctr", T->BIWR_Ctr), F("ImageFormat", T->ImageFormat);
  } else if (auto* R = dynamic_cast<chan::TDevRDR*>(&D)) {
    F("RecdLimit", R->RecdLimit), F("CardImage", R->CardImage), F("Loading", R->Loading);
  } else if (auto* L = dynamic_cast<chan::TDevLST*>(&D)) {
    F("CardImage", L->CardImage), F("LineString", L->LineString);
    F("ExtraSpace", L->ExtraSpace), F("RightSide", L->RightSide), F("Echoing", L->Echoing);
  } else if (auto* U = dynamic_cast<chan::TDevPUN*>(&D)) {
    F("CardImage", U->CardImage), F("CardMoved", U->CardMoved);
  }
}

// The medium a file's bytes hold for a unit of kind Type, as the unit
// mounts it (a framed tape image becomes the drive's frames).
inline std::string MountedMedium(int64_t Type, const std::string& FileBytes, const std::string& FN) {
  if (Type != chan::DT729) return FileBytes;
  chan::TTapeImage Format = chan::TTapeImage::P7B;
  return chan::DecodeTapeImage(FileBytes, FN, Format);
}

// Writes each field visited into a section: numbers in decimal, a list of
// numbers separated by blanks, text as it is.
struct TFieldWriter {
  TStateSection& S;

  template <class T>
  void operator()(const std::string& Name, const T& Field) const {
    if constexpr (std::is_same_v<T, std::string>) {
      S.Put(Name, Field);
    } else if constexpr (std::is_array_v<T> || std::is_same_v<T, std::vector<int32_t>>) {
      std::string V;
      for (const auto& E : Field) V += (V.empty() ? "" : " ") + std::to_string(static_cast<int64_t>(E));
      S.Put(Name, V);
    } else {
      S.PutInt(Name, static_cast<int64_t>(Field));
    }
  }
};

// Reads each field visited back from a section; a missing or malformed item
// is an EStateError.
struct TFieldReader {
  const TStateSection& S;

  template <class T>
  void operator()(const std::string& Name, T& Field) const {
    if constexpr (std::is_same_v<T, std::string>) {
      Field = S.Get(Name);
    } else if constexpr (std::is_array_v<T>) {
      const std::vector<int64_t> L = List(Name);
      if (L.size() != std::extent_v<T>) throw EStateError(Name + " in [" + S.Name + "] has the wrong length");
      for (size_t I = 0; I < L.size(); ++I) Field[I] = static_cast<std::remove_extent_t<T>>(L[I]);
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
      Field.clear();
      for (const int64_t E : List(Name)) Field.push_back(static_cast<int32_t>(E));
    } else {
      Field = static_cast<T>(S.GetInt(Name));
    }
  }

 private:
  std::vector<int64_t> List(const std::string& Name) const {
    std::istringstream In(S.Get(Name));
    std::vector<int64_t> L;
    int64_t E = 0;
    while (In >> E) L.push_back(E);
    if (!In.eof()) throw EStateError(Name + " in [" + S.Name + "] is not a list of numbers");
    return L;
  }
};

}  // namespace orvix::state
