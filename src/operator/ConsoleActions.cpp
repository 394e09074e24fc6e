#include "operator/ConsoleActions.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "channels/UnitTiming.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "base/Hooks.h"
#include "base/Host.h"
#include "processor/FCoreView.h"
#include "processor/InstrTrace.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::console {

namespace {
void Changed() { Hooks().ConsoleChanged(); }

void TraceGen(TMachine& M, const std::string& S) {
  if (trace::Recorded(M, trace::TIGEN)) trace::Trace(M, trace::TIGEN, S);
}

// Counts a load or run in RunDepth while it lasts.
struct TRunScope {
  TRunScope() { ++RunDepth; }
  ~TRunScope() { --RunDepth; }
  TRunScope(const TRunScope&) = delete;
  TRunScope& operator=(const TRunScope&) = delete;
};

// A load or run that failed: the status bar shows why, and a check the
// machine stopped with keeps that message.
void RunFailed(const TMachine& M, const std::exception& E) {
  ShowMsg(E.what());
  if (M.Proc.CPUCheck || M.Registry.ChnCheck) CheckMesg = E.what();
}
}  // namespace

void ResetConsoleState() {
  DispChan = 0;
  for (bool& F : SenseFlags) F = false;
  TickCtr = 0;
  RunDepth = 0;
  StatusText.clear();
  CheckMesg.clear();
  LoadKeysShown = RunKeysShown = true;
  StartLamp = RunLamp = false;
}

chan::TChannel* DisplayedChannel(TMachine& M) {
  return DispChan >= 1 && DispChan <= chan::MaxChan ? M.Registry.Channels[DispChan].get() : nullptr;
}

void ShowMsg(const std::string& S) {
  StatusText = S;
  Changed();
}

void SetupSystem(TMachine& M) {
  DispChan = 1;
  BIResetClick(M);
}

void BIResetClick(TMachine& M) {
  cpu::CPUReset(M);
  M.Registry.ResetChannels();
  CheckMesg.clear();
  for (bool& F : SenseFlags) F = false;
  Hooks().UpdateDisplays();
  ShowMsg("Reset complete");
  LoadKeysShown = true;
  Changed();
}

void BIClearClick(TMachine& M) {
  BIResetClick(M);
  M.Proc.MTagMode = false;
  core::CoreClear(M);
  Hooks().UpdateDisplays();
  ShowMsg("Clear & Reset complete");
}

void BILoadClick(TMachine& M, int Tag) { LoadFrom(M, Tag == LoadCardTag ? LoadCardUnit : LoadTapeUnit); }

namespace {
// The load key's channel program: three words to locations 0-2, then the
// command in location 0, read in the same record.
constexpr TWord LoadCommand = 0400003000000;  // IOCP 0,,3

// The first part of the load sequence: the unit selected and its first three
// words read to locations 0-2; the channel then holds the command read to
// location 0. False when the unit could not be selected.
bool ReadFirstWords(TMachine& M, chan::TChannel& Ch, int32_t Unit) {
  Ch.ResetChannel();
  TraceGen(M, "Implicit Read Select of load unit");
  Ch.SelectDevice(M.Registry.GetDeviceRef(Unit, true), false);
  if (M.Registry.CurChanNum != Ch.ChanNum) return false;
  TraceGen(M, "Implicit load of 3 words to location 0");
  core::SetCore(M, 0, LoadCommand);
  Ch.LoadChannelCommand(0);
  Ch.LocnReg = 0;  // the next command is the first word read
  TRunScope Scope;
  while (Ch.Active && Ch.PrevLReg == 0 && Ch.LocnReg == 0 && !M.Registry.ChannelStop) Ch.OperateRD();
  // The processor starts when the third word is in: the clock stands at the
  // moment it came (the next word follows at the unit's spacing).
  if (Ch.Active && Ch.CurDevice) M.Proc.Cycles = std::max(M.Proc.Cycles, Ch.Due - chan::WordCycles(*Ch.CurDevice, 3));
  return true;
}
}  // namespace

void LoadTapeFrom(TMachine& M, int32_t Drive) { LoadFrom(M, Drive + chan::BinaryAddressOffset); }

void LoadFrom(TMachine& M, int32_t Unit) {
  LoadKeysShown = false;
  M.Proc.SNulMode = false;
  M.Proc.STrpMode = false;
  M.Proc.CTrpMode = false;
  M.Proc.FTrpMode = true;
  TraceGen(M, "Load from device " + codes::IntToOct(Unit, 5));
  RunLamp = true;
  Changed();
  try {
    const int CN = (Unit >> 9) & 15;
    if (CN < 1 || CN > M.Registry.LastChan || !M.Registry.Channels[CN])
      Error(M, "Channel " + chan::ChToLetter(CN) + " is not installed");
    if (!ReadFirstWords(M, *M.Registry.Channels[CN], Unit)) return;
  } catch (...) {
    RunLamp = false;
    Changed();
    throw;
  }
  // The processor starts at location 1 at once; the channel goes on with
  // the command in location 0.
  TraceGen(M, "Load Complete. Starting CPU...");
  M.Proc.CorTrcAdr = -1;
  M.Proc.SetIC(1, TCNONE);
  BIStartClick(M);
}

void PrepareRun(TMachine& M) {
  M.Proc.Halted = false;
  M.Proc.StopPend = false;
  M.Proc.StopMesg.clear();
  M.TraceText.DispIPtr = NoAddr;
}

void BIStartClick(TMachine& M) {
  if (M.Proc.CPUCheck || M.Registry.ChnCheck) return;
  if (M.Proc.CPURunning) {
    M.Proc.StopPend = true;
    return;
  }
  PrepareRun(M);
  StartLamp = RunLamp = true;
  RunKeysShown = false;
  ShowMsg("Operating...");
  try {
    TRunScope Scope;
    cpu::Process(M);
    ShowMsg(M.Proc.StopMesg);
  } catch (const std::exception& E) {
    RunFailed(M, E);
  }
  StartLamp = RunLamp = false;
  RunKeysShown = true;
  Changed();
  Hooks().UpdateDisplays();
  trace::ShowLastTrace();
}

void BIChnStopClick(TMachine& M) {
  const chan::TChannel* Ch = DisplayedChannel(M);
  if (M.Proc.ChnlActive || (Ch && Ch->Active)) M.Registry.ChannelStop = true;
}

void SetSenseSwitch(TMachine& M, int SN, bool ON) {
  if (SN < 1 || SN > 6) return;
  M.Proc.RegSS[SN] = ON;
  Hooks().UpdateDisplays();
  Changed();  // the switch's lamp
}

void SenseFlash(TMachine& M, int SN) {
  if (SN < 1 || SN > 6) return;
  const bool First = !SenseFlags[SN];
  if (First || (M.Proc.SSAlert && M.Proc.InstCount - M.Proc.SWTFCount > 500)) {
    Hooks().SenseSwitchFlash(SN, true);
    Host().ProcessMessages();
    Host().SleepMs(First ? 500 : 25);
    Hooks().SenseSwitchFlash(SN, false);
    Host().ProcessMessages();
    Host().SleepMs(5);
    SenseFlags[SN] = true;
  }
  M.Proc.SWTFCount = M.Proc.InstCount;
}

}  // namespace orvix::console
