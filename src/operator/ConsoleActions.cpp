#include "operator/ConsoleActions.h"

#include <algorithm>

#include "channels/CharCodes.h"
#include "channels/UnitTiming.h"
#include "channels/XChanDevs.h"
#include "machine/Machine.h"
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

// Counts a load or run in the console's RunDepth while it lasts.
struct TRunScope {
  explicit TRunScope(TConsoleState& C) : Depth(C.RunDepth) { ++Depth; }
  ~TRunScope() { --Depth; }
  TRunScope(const TRunScope&) = delete;
  TRunScope& operator=(const TRunScope&) = delete;

 private:
  int& Depth;
};

// A load or run that failed: the status bar shows why, and a check the
// machine stopped with keeps that message.
void RunFailed(TMachine& M, const std::exception& E) {
  ShowMsg(M, E.what());
  if (M.Proc.CPUCheck || M.Registry.ChnCheck) M.Console.CheckMesg = E.what();
}
}  // namespace

chan::TChannel* DisplayedChannel(TMachine& M) {
  const uint8_t DC = M.Console.DispChan;
  return DC >= 1 && DC <= chan::MaxChan ? M.Registry.Channels[DC].get() : nullptr;
}

void ShowMsg(TMachine& M, const std::string& S) {
  M.Console.StatusText = S;
  Changed();
}

void SetupSystem(TMachine& M) {
  M.Console.DispChan = 1;
  BIResetClick(M);
}

void BIResetClick(TMachine& M) {
  cpu::CPUReset(M);
  M.Registry.ResetChannels();
  M.Console.CheckMesg.clear();
  for (bool& F : M.Console.SenseFlags) F = false;
  Hooks().UpdateDisplays();
  ShowMsg(M, "Reset complete");
  M.Console.LoadKeysShown = true;
  Changed();
}

void BIClearClick(TMachine& M) {
  BIResetClick(M);
  M.Proc.MTagMode = false;
  core::CoreClear(M);
  Hooks().UpdateDisplays();
  ShowMsg(M, "Clear & Reset complete");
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
  TRunScope Scope(M.Console);
  while (Ch.Active && Ch.PrevLReg == 0 && Ch.LocnReg == 0 && !M.Registry.ChannelStop) Ch.OperateRD();
  // The processor starts when the third word is in: the clock stands at the
  // moment it came (the next word follows at the unit's spacing).
  if (Ch.Active && Ch.CurDevice) M.Proc.Cycles = std::max(M.Proc.Cycles, Ch.Due - chan::WordCycles(*Ch.CurDevice, 3));
  return true;
}
}  // namespace

void LoadTapeFrom(TMachine& M, int32_t Drive) { LoadFrom(M, Drive + chan::BinaryAddressOffset); }

void LoadFrom(TMachine& M, int32_t Unit) {
  M.Console.LoadKeysShown = false;
  M.Proc.SNulMode = false;
  M.Proc.STrpMode = false;
  M.Proc.CTrpMode = false;
  M.Proc.FTrpMode = true;
  TraceGen(M, "Load from device " + codes::IntToOct(Unit, 5));
  M.Console.RunLamp = true;
  Changed();
  try {
    const int CN = (Unit >> 9) & 15;
    if (CN < 1 || CN > M.Registry.LastChan || !M.Registry.Channels[CN])
      Error(M, "Channel " + chan::ChToLetter(CN) + " is not installed");
    if (!ReadFirstWords(M, *M.Registry.Channels[CN], Unit)) return;
  } catch (...) {
    M.Console.RunLamp = false;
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
  M.Console.StartLamp = M.Console.RunLamp = true;
  M.Console.RunKeysShown = false;
  ShowMsg(M, "Operating...");
  try {
    TRunScope Scope(M.Console);
    cpu::Process(M);
    ShowMsg(M, M.Proc.StopMesg);
  } catch (const std::exception& E) {
    RunFailed(M, E);
  }
  M.Console.StartLamp = M.Console.RunLamp = false;
  M.Console.RunKeysShown = true;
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
  const bool First = !M.Console.SenseFlags[SN];
  if (First || (M.Proc.SSAlert && M.Proc.InstCount - M.Proc.SWTFCount > 500)) {
    Hooks().SenseSwitchFlash(SN, true);
    Host().ProcessMessages();
    Host().SleepMs(First ? 500 : 25);
    Hooks().SenseSwitchFlash(SN, false);
    Host().ProcessMessages();
    Host().SleepMs(5);
    M.Console.SenseFlags[SN] = true;
  }
  M.Proc.SWTFCount = M.Proc.InstCount;
}

}  // namespace orvix::console
