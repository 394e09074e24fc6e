#include "DeckFuzzBody.h"

#include <string>

#include "FuzzSupport.h"
#include "channels/DevRDR.h"
#include "views/PunchView.h"
#include "views/ReaderDeck.h"
#include "channels/XChanDevs.h"
#include "views/CmpsModel.h"
#include "operator/ConsoleActions.h"
#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "support/TestViews.h"

namespace orvix::fuzz {

namespace {

using chan::TChannel;
using chan::TDevice;

constexpr TAddr Program = 077700;
constexpr TAddr Buffer = 077000;

constexpr TWord Ccw(int Cmd, int32_t Count, TAddr Addr) {
  return (TWord(Cmd) << 33) | (TWord(Count) << 18) | (Addr & 077777);
}

void Mount(TDevice& Unit, const std::string& FN) {
  chan::TIOControl PM;
  PM.DevAddr = static_cast<uint16_t>(Unit.DevAddr);
  PM.IOAction = chan::FCOPEN;
  PM.StrParm = &FN;
  Unit.DeviceControl(PM);
}

// Whatever the loaded program left behind is reset; then the cards go one
// after another into the buffer until the end of the deck.
void ReadRest(TChannel& A, TDevice& Rdr) {
  console::BIResetClick(Machine);
  chan::ChannelStop = false;
  A.SelectDevice(&Rdr, false);
  core::SetCore(Machine, Program, Ccw(chan::CCIOCP, chan::CardWords, Buffer));
  core::SetCore(Machine, Program + 1, Ccw(chan::CCTCH, 0, Program));
  A.LoadChannelCommand(Program);
  const int64_t Words = (int64_t(Rdr.DataSize()) / chan::CardBytes + 2) * chan::CardWords;
  for (int64_t Steps = 0; A.Active && Steps < 2 * Words + 100; ++Steps) A.OperateRD();
}

// The reader window's deck list in its three display modes, and the record
// view over it page by page.
void ShowDeck() {
  for (int Mode : {rdrview::DMOct, rdrview::DMHex, rdrview::DMBCD}) rdrview::SetDispMode(Views.Reader, Machine, Mode);
  cmps::TRecordViewState View;
  View.SetURMode(cmps::URMRDR);
  View.SetCharCell(12, 10, 100);
  const int Count = static_cast<int>(rdrview::CardsList.size());
  for (int First = 1; First <= Count; First += View.LinesPerPage) {
    View.MoveTo(1 + First % 7, First, Count);
    for (const cmps::TShownRecord& R : View.ShownRecords(Count, 100))
      (void)View.ShownText(rdrview::CardsList[static_cast<size_t>(R.Record - 1)]);
  }
}

void LoadAndRead(TFuzzScope& Scope, const std::string& Name, const uint8_t* Data, size_t Size) {
  FreshMachine();
  rdrview::Initialize(Views.Reader, Machine);
  TChannel& A = *chan::Channels[1];
  TDevice& Rdr = *chan::RdrDev;
  try {
    Mount(Rdr, Scope.File(Name, Data, Size));
    ShowDeck();
    Scope.Budget.Refreshes = 0;
    chan::ChannelStop = false;
    console::BILoadClick(Machine, console::LoadCardTag);
    ReadRest(A, Rdr);
  } catch (const EEmulatorError&) {
    // A failure of the machine, reported to the operator as a check.
  }
}

// The same bytes taken into the card punch's stacker (LOAD PUNCH) and listed
// by the punch window.
void LoadPunch(TFuzzScope& Scope, const uint8_t* Data, size_t Size) {
  FreshMachine();
  punview::Initialize(Views.Punch, Machine);
  try {
    Mount(*chan::PunDev, Scope.File("PUNCH.CBN", Data, Size));
  } catch (const EEmulatorError&) {
    // Not a column-binary deck: refused with its name.
  }
}

}  // namespace

int FuzzDeck(const uint8_t* Data, size_t Size) {
  TFuzzScope Scope("deck");
  LoadAndRead(Scope, "DECK.CBN", Data, Size);
  LoadAndRead(Scope, "DECK.CRD", Data, Size);
  LoadPunch(Scope, Data, Size);
  return 0;
}

}  // namespace orvix::fuzz
