#include "operator/MachinePower.h"

#include "channels/XChanDevs.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "processor/XInstrDefine.h"

namespace orvix {

void PowerOnMachine() {
  itab::InstTableOnce();
  Machine.Uses = itab::TUseCounts{};
  itab::InstCountLogging = false;
  cpu::CPUSetOptions(Machine);
  cpu::SetSI(0);
  core::CoreInit(Machine, 32768);
  chan::SetupChnDev(2);
  cpu::TrueFact = cpu::DefaultTF;
}

void ReleaseMachine() { chan::DropChannels(); }

}  // namespace orvix
