#include "TapeFuzzBody.h"

#include <string>

#include "FuzzSupport.h"
#include "channels/DevTAP.h"
#include "views/TapeListing.h"
#include "views/TapeViewState.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "processor/FCoreView.h"
#include "support/TestViews.h"

namespace orvix::fuzz {

namespace {

using chan::TChannel;
using chan::TDevice;

constexpr int32_t TapeA1 = 01201;  // BCD address; binary is 16 more
constexpr TAddr Program = 077700;
constexpr TAddr Buffer = 070000;
constexpr int MaxBackspaces = 8;

// How the image is mounted and read, from the control byte.
struct TPlan {
  const char* Extension;
  bool Binary;
  int32_t Count;    // words per record read
  int Backspace;    // 0 none, 1 BSR, 2 BSF, 3 both, after every file
};

TPlan PlanOf(uint8_t C) {
  static const char* const Ext[] = {".BIN", ".BCD", ".TXT", ""};
  static const int32_t Counts[] = {1, 2, 5, 12, 24, 40, 100, 500};
  return {Ext[C & 3], (C & 4) != 0, Counts[(C >> 3) & 7], C >> 6};
}

constexpr TWord Ccw(int Cmd, int32_t Count, TAddr Addr) {
  return (TWord(Cmd) << 33) | (TWord(Count) << 18) | (Addr & 077777);
}

// Reads records until the channel stops at a file mark, or the head is well
// past the recorded data (where a tape yields zero frames for ever), or the
// steps are used up.
void ReadFile(TChannel& A, TDevice& T, const TPlan& P, int32_t End, int64_t& Steps) {
  A.ResetChannel();
  A.SetEOFInd(false);
  A.SelectDevice(chan::GetDeviceRef(TapeA1 + (P.Binary ? 16 : 0), true), false);
  core::SetCore(Machine, Program, Ccw(chan::CCIORP, P.Count, Buffer));
  core::SetCore(Machine, Program + 1, Ccw(chan::CCTCH, 0, Program));
  A.LoadChannelCommand(Program);
  for (; A.Active && T.DataPosn() <= End && Steps > 0; --Steps) A.OperateRD();
  if (A.Active) A.StopChannel();
}

void ReadToEnd(TChannel& A, TDevice& T, const TPlan& P) {
  const int32_t End = T.DataSize() + 12;
  int Backspaces = 0;
  int64_t Steps = 8 * int64_t(End) + 10000;
  while (T.DataPosn() <= End && Steps > 0) {
    ReadFile(A, T, P, End, Steps);
    --Steps;
    if (Backspaces >= MaxBackspaces) continue;
    if (P.Backspace & 1) {
      T.Operate(chan::FCBSR);
      ++Backspaces;
    }
    if (P.Backspace & 2) {
      T.Operate(chan::FCBSF);
      ++Backspaces;
    }
  }
}

// The tape viewer's listings of the image, in both modes and with its options.
void ListTape(TDevice& T) {
  tapeview::SelectDriveByRef(Views.TapeView, Machine, Views.Forms, &T);
  tapeview::SetDispMode(Views.TapeView, Machine, true);
  tapeview::SetLineNums(Views.TapeView, Machine, true);
  tapeview::SetDeblock(Views.TapeView, Machine, 7);
  tapeview::FindText(Views.TapeView, "A");
  tapeview::SetDispMode(Views.TapeView, Machine, false);
  for (int I = 0; I < 4; ++I) tapeview::NextMark(Views.TapeView);
  tapeview::TTapeListing L;
  L.DispBCD(T, true, true);
  L.DispBCD(T, false, false);
  Views.TapeView = {};
}

}  // namespace

int FuzzTape(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TFuzzScope Scope("tape");
  const TPlan P = PlanOf(Data[0]);
  const std::string FN = Scope.File(std::string("TAPE") + P.Extension, Data + 1, Size - 1);
  FreshMachine();
  TChannel& A = *chan::Channels[1];
  TDevice* T = chan::Registry.AddUnit(A, chan::DT729, 1);
  try {
    T->AttachFile(FN, false);
    ReadToEnd(A, *T, P);
  } catch (const EEmulatorError&) {
    // A failure of the machine, reported to the operator as a check.
  }
  ListTape(*T);
  return 0;
}

}  // namespace orvix::fuzz
