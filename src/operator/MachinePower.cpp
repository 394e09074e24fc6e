/*
 * Sets a machine up for power-on and, at its end, empties its device registry.
 */
#include "operator/MachinePower.h"

#include "channels/XChanDevs.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"

namespace orvix {

void PowerOnMachine(TMachine& M) {
  itab::InstTableOnce();
  // Counts from an earlier power-on are dropped, as this may run again on the same machine.
  M.Uses = itab::TUseCounts{};
  M.InstCountLogging = false;
  cpu::CPUSetOptions(M);
  M.Proc.SetSI(0);
  core::CoreInit(M, 32768);
  chan::SetupChnDev(M, 2);
  M.Proc.TrueFact = cpu::DefaultTF;
}

void ReleaseMachine(TMachine& M) { M.Registry.Clear(); }

}  // namespace orvix
