/*
 * Decides when the console panel refreshes and what its texts and lamps show. NextTick and
 * PanelDrawDue hold back updates while the processor runs, using state kept between calls: the
 * tick counter in M.Console and LastDrawn in the panel. The text functions only format the values
 * they are given.
 */
#include "views/ConsolePanel.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "channels/XChanDevs.h"
#include "operator/ConsoleActions.h"
#include "operator/FormRegistry.h"
#include "base/Hooks.h"
#include "processor/InstrTiming.h"
#include "processor/XCPU.h"

namespace orvix::console {

TTickDue NextTick(TMachine& M) {
  // Only eight bits are kept, so after 240 the next multiple of 20 is 0, 16 ticks later.
  const uint8_t Tick = ++M.Console.TickCtr;
  TTickDue Due;
  Due.InstCount = Tick % 20 == 0 || !M.Proc.CPURunning;
  Due.CoreView = Due.InstCount && Tick % 40 == 0;
  return Due;
}

TWord ACDisplayValue(const TMachine& M) {
  const cpu::TProcessorState& P = M.Proc;
  return P.SgnAC ? P.RegAC | (TWord(1) << 37) : P.RegAC;
}

std::string InstCountText(int64_t N) {
  std::string Digits = std::to_string(N < 0 ? -N : N);
  std::string S;
  for (size_t I = 0; I < Digits.size(); ++I) {
    // A comma goes where a multiple of three digits is left: 1234567 becomes 1,234,567, later
    // padded to 18 characters.
    if (I > 0 && (Digits.size() - I) % 3 == 0) S += ',';
    S += Digits[I];
  }
  if (N < 0) S.insert(S.begin(), '-');
  if (S.size() < 18) S.insert(0, 18 - S.size(), ' ');
  return S;
}

std::string MachineTimeText(int64_t Cycles, int32_t Model) {
  // Rounding to whole milliseconds comes before the split, so a carry reaches the seconds and
  // minutes; 3723004 ms prints as 1:02:03.004.
  const int64_t Ms = std::llround(double(Cycles) * cpu::CycleMicroseconds(Model) / 1000.0);
  char Buf[48];
  std::snprintf(Buf, sizeof Buf, "%lld:%02lld:%02lld.%03lld", static_cast<long long>(Ms / 3600000),
                static_cast<long long>(Ms / 60000 % 60), static_cast<long long>(Ms / 1000 % 60),
                static_cast<long long>(Ms % 1000));
  return Buf;
}

bool PanelDrawDue(TConsolePanel& V, const TMachine& M) {
  const auto Now = std::chrono::steady_clock::now();
  if (M.Proc.CPURunning && Now - V.LastDrawn < std::chrono::milliseconds(FrameMs)) return false;
  // Set only when a draw is granted, so refused calls do not put off the next frame.
  V.LastDrawn = Now;
  return true;
}

void FollowChannelLamps(TConsolePanel& V, TMachine& M) {
  const chan::TChannel* Ch = DisplayedChannel(M);
  if (!Ch) return;
  const bool Running = M.Proc.CPURunning;
  const auto Lamp = [Running](THeldLamp& L, bool Flag) { Running ? L.Follow(Flag) : L.Show(Flag); };
  Lamp(V.BIChnAct_Ctr, Ch->Active);
  Lamp(V.BIChnLch_Ctr, Ch->LchInd);
  Lamp(V.BIChnTck_Ctr, Ch->TckInd);
  Lamp(V.BIChnEOF_Ctr, Ch->FEOFInd);
}

bool BIHexModeClick(TConsolePanel& V) {
  V.HexMode = !V.HexMode;
  return V.HexMode;
}

void PBShowControlClick(TConsolePanel& V, forms::TFormRegistry& F) {
  forms::ShowForm(F, forms::FICONTROL);
  // Cleared before the hook runs, so whatever ConsoleChanged refreshes finds the new value.
  V.ShowControlShown = false;
  Hooks().ConsoleChanged();
}

void ShowControlPanel(forms::TFormRegistry& F) { forms::ShowForm(F, forms::FICONTROL); }

}  // namespace orvix::console
