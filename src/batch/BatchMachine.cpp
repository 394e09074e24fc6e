// One-line batch runs: the machine set up from the command line, a deck or
// tape mounted and loaded as the console's keys would, the punched deck at
// the end. Everything goes through the control and device messages a script
// sends, so a failure is reported as it would be for a script.
#include "batch/BatchMachine.h"

#include "batch/BatchHost.h"
#include "batch/BatchRunner.h"
#include "channels/DevPUN.h"
#include "channels/XChanDevs.h"
#include "operator/ControlMessages.h"
#include "operator/DeviceMessages.h"

namespace orvix::batch {

namespace {

// Tape drive A1, where a tape to load is mounted.
constexpr uint16_t TapeA1 = 01201;
// --tape UNIT=SCRATCH mounts a scratch tape, as MOUNT TAPE UNIT SCRATCH does.
constexpr const char* ScratchTape = "SCRATCH";

// Mounts FN on the unit at DA; false when that failed (and was reported).
bool Mount(TMachine& M, uint16_t DA, const std::string& FN, const TBatchHost& Host) {
  const size_t Before = Host.ErrorPanels.size();
  msg::IOCMSG(M, DA, chan::FCOPEN, 0, CommandLineInput(FN));
  return Host.ErrorPanels.size() == Before;
}

}  // namespace

void SetUpMachine(TMachine& M, const TRunOptions& O, const TBatchHost& Host) {
  if (O.ChannelCount > 0) msg::EMCMSG(M.Control, msg::CCGENCHNS, O.ChannelCount);
  if (O.Cpu > 0) msg::EMCMSG(M.Control, msg::CCSETCPUTYPE, O.Cpu);
  for (int SW : O.Switches) msg::EMCMSG(M.Control, msg::CCSETSENSW, SW, 1);
  for (const TRunOptions::TTapeMount& T : O.Tapes) {
    const auto DA = static_cast<uint16_t>(T.Unit);
    msg::EMCMSG(M.Control, msg::CCTAPEDEF, DA);
    if (T.File == ScratchTape)
      msg::IOCMSG(M, DA, chan::FCOPEN, 0, "");
    else if (Mount(M, DA, T.File, Host) && T.ReadOnly)
      msg::IOCMSG(M, DA, chan::FCWRPROT, 1, "");
  }
}

void LoadAndRun(TMachine& M, const TRunOptions& O, TBatchHost& Host) {
  if (!O.LoadCard.empty()) {
    const chan::TDevice* Rdr = M.Registry.RdrDev;
    const uint16_t Reader = Rdr ? static_cast<uint16_t>(Rdr->DevAddr) : 0;
    if (Mount(M, Reader, O.LoadCard, Host)) msg::EMCMSG(M.Control, msg::CCPRESS, msg::CTLODCRD);
  } else if (!O.LoadTape.empty()) {
    const auto Unit = static_cast<uint16_t>(O.LoadTapeUnit ? O.LoadTapeUnit : TapeA1);
    msg::EMCMSG(M.Control, msg::CCTAPEDEF, Unit);
    if (Mount(M, Unit, O.LoadTape, Host)) msg::EMCMSG(M.Control, msg::CCPRESS, msg::CTLODTAP, Unit);
  }
}

void StartRestored(TMachine& M) { msg::EMCMSG(M.Control, msg::CCPRESS, msg::CTSTART); }

void SavePunchedCards(TMachine& M, const TRunOptions& O) {
  if (O.PunchFile.empty())
    chan::SavePunchedDeck(M);
  else if (M.Registry.PunDev)
    static_cast<chan::TDevPUN*>(M.Registry.PunDev)->SaveDeck(CommandLineFile(O.PunchFile));
}

}  // namespace orvix::batch
