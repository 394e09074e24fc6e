#include "session/MachineSetup.h"

#include "machine/Machine.h"
#include "views/Views.h"
#include "channels/XChanDevs.h"
#include "operator/ConsoleActions.h"
#include "operator/ControlMessages.h"
#include "operator/FormRegistry.h"
#include "operator/Settings.h"
#include "processor/XCPU.h"
#include "scripting/OCLThread.h"
#include "scripting/TextEditor.h"
#include "session/ControlActions.h"

namespace orvix {

void BuildMachine(TMachine& M, TViews& V) {
  script::ResetScripting(M, V.Forms);
  editor::TextEditor.Reset();
  editor::TextEditor.Forms = &V.Forms;
  msg::SetControlHandler([&M, &V](const msg::TEmcMsg& Msg) { return msg::WMEMCMSG(M, V, Msg); });
  config::ResetSettings();
  // Fresh views and window registry; the tape drives' panels give their
  // drives back before the drives go.
  tapedrvs::ReleasePanels(V.TapeDrives);
  V = {};
  // A fresh machine: every unit and channel of an earlier one goes first.
  ResetMachine(M);
  chan::SetupCommands();
  PowerOnMachine(M);
  M.Proc.RSITrcFlg = false;  // a fresh machine has nothing to show in the trace
  M.Console = console::TConsoleState{};
}

}  // namespace orvix
