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

void TraceGen(const std::string& S) {
  if (trace::Recorded(Machine, trace::TIGEN)) trace::Trace(Machine, trace::TIGEN, S);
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
void RunFailed(const std::exception& E) {
  ShowMsg(E.what());
  if (cpu::CPUCheck || chan::ChnCheck) CheckMesg = E.what();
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

chan::TChannel* DisplayedChannel() {
  return DispChan >= 1 && DispChan <= chan::MaxChan ? chan::Channels[DispChan].get() : nullptr;
}

void ShowMsg(const std::string& S) {
  StatusText = S;
  Changed();
}

void SetupSystem() {
  DispChan = 1;
  BIResetClick();
}

void BIResetClick() {
  cpu::CPUReset(Machine);
  chan::ResetChannels();
  CheckMesg.clear();
  for (bool& F : SenseFlags) F = false;
  Hooks().UpdateDisplays();
  ShowMsg("Reset complete");
  LoadKeysShown = true;
  Changed();
}

void BIClearClick() {
  BIResetClick();
  cpu::MTagMode = false;
  core::CoreClear(Machine);
  Hooks().UpdateDisplays();
  ShowMsg("Clear & Reset complete");
}

void BILoadClick(int Tag) { LoadFrom(Tag == LoadCardTag ? LoadCardUnit : LoadTapeUnit); }

namespace {
// The load key's channel program: three words to locations 0-2, then the
// command in location 0, read in the same record.
constexpr TWord LoadCommand = 0400003000000;  // IOCP 0,,3

// The first part of the load sequence: the unit selected and its first three
// words read to locations 0-2; the channel then holds the command read to
// location 0. False when the unit could not be selected.
bool ReadFirstWords(chan::TChannel& Ch, int32_t Unit) {
  Ch.ResetChannel();
  TraceGen("Implicit Read Select of load unit");
  Ch.SelectDevice(chan::GetDeviceRef(Unit, true), false);
  if (chan::CurChanNum != Ch.ChanNum) return false;
  TraceGen("Implicit load of 3 words to location 0");
  core::SetCore(Machine, 0, LoadCommand);
  Ch.LoadChannelCommand(0);
  Ch.LocnReg = 0;  // the next command is the first word read
  TRunScope Scope;
  while (Ch.Active && Ch.PrevLReg == 0 && Ch.LocnReg == 0 && !chan::ChannelStop) Ch.OperateRD();
  // The processor starts when the third word is in: the clock stands at the
  // moment it came (the next word follows at the unit's spacing).
  if (Ch.Active && Ch.CurDevice) cpu::Cycles = std::max(cpu::Cycles, Ch.Due - chan::WordCycles(*Ch.CurDevice, 3));
  return true;
}
}  // namespace

void LoadTapeFrom(int32_t Drive) { LoadFrom(Drive + chan::BinaryAddressOffset); }

void LoadFrom(int32_t Unit) {
  LoadKeysShown = false;
  cpu::SNulMode = false;
  cpu::STrpMode = false;
  cpu::CTrpMode = false;
  cpu::FTrpMode = true;
  TraceGen("Load from device " + codes::IntToOct(Unit, 5));
  RunLamp = true;
  Changed();
  try {
    const int CN = (Unit >> 9) & 15;
    if (CN < 1 || CN > chan::LastChan || !chan::Channels[CN])
      Error(Machine, "Channel " + chan::ChToLetter(CN) + " is not installed");
    if (!ReadFirstWords(*chan::Channels[CN], Unit)) return;
  } catch (...) {
    RunLamp = false;
    Changed();
    throw;
  }
  // The processor starts at location 1 at once; the channel goes on with
  // the command in location 0.
  TraceGen("Load Complete. Starting CPU...");
  cpu::CorTrcAdr = -1;
  cpu::SetIC(1, TCNONE);
  BIStartClick();
}

void PrepareRun() {
  cpu::Halted = false;
  cpu::StopPend = false;
  cpu::StopMesg.clear();
  cpu::DispIPtr = NoAddr;
}

void BIStartClick() {
  if (cpu::CPUCheck || chan::ChnCheck) return;
  if (cpu::CPURunning) {
    cpu::StopPend = true;
    return;
  }
  PrepareRun();
  StartLamp = RunLamp = true;
  RunKeysShown = false;
  ShowMsg("Operating...");
  try {
    TRunScope Scope;
    cpu::Process(Machine);
    ShowMsg(cpu::StopMesg);
  } catch (const std::exception& E) {
    RunFailed(E);
  }
  StartLamp = RunLamp = false;
  RunKeysShown = true;
  Changed();
  Hooks().UpdateDisplays();
  trace::ShowLastTrace();
}

void BIChnStopClick() {
  const chan::TChannel* Ch = DisplayedChannel();
  if (cpu::ChnlActive || (Ch && Ch->Active)) chan::ChannelStop = true;
}

void SetSenseSwitch(int SN, bool ON) {
  if (SN < 1 || SN > 6) return;
  cpu::RegSS[SN] = ON;
  Hooks().UpdateDisplays();
  Changed();  // the switch's lamp
}

void SenseFlash(int SN) {
  if (SN < 1 || SN > 6) return;
  const bool First = !SenseFlags[SN];
  if (First || (cpu::SSAlert && cpu::InstCount - cpu::SWTFCount > 500)) {
    Hooks().SenseSwitchFlash(SN, true);
    Host().ProcessMessages();
    Host().SleepMs(First ? 500 : 25);
    Hooks().SenseSwitchFlash(SN, false);
    Host().ProcessMessages();
    Host().SleepMs(5);
    SenseFlags[SN] = true;
  }
  cpu::SWTFCount = cpu::InstCount;
}

}  // namespace orvix::console
