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

void AttachScriptThread(TViews& V, script::TOCLThread& T) {
  V.ScriptDialog.Forms = V.Editor.Forms = &V.Forms;
  V.ScriptDialog.Thread = V.Editor.Thread = &T;
  T.DrivenMachine().Control.StopScript = [&T] { T.TerminateScript(); };
}

void DetachScriptThread(TViews& V) {
  if (V.ScriptDialog.Thread) V.ScriptDialog.Thread->DrivenMachine().Control.StopScript = nullptr;
  V.ScriptDialog.Thread = V.Editor.Thread = nullptr;
}

void BuildMachine(TMachine& M, TViews& V, script::TOCLThread& T) {
  V.Editor.Reset();
  M.Control.Handler = [&M, &V](const msg::TEmcMsg& Msg) { return msg::WMEMCMSG(M, V, Msg); };
  // Fresh views and window registry; the tape drives' panels give their
  // drives back before the drives go.
  tapedrvs::ReleasePanels(V.TapeDrives);
  editor::TEditorView* const EditorWindow = V.Editor.View;
  V = {};
  V.Editor.View = EditorWindow;  // an editor window made before stays the editor's
  V.Forms.Line = &M.Control;
  AttachScriptThread(V, T);
  // A fresh machine: every unit and channel of an earlier one goes first.
  ResetMachine(M);
  chan::SetupCommands();
  PowerOnMachine(M);
  M.Proc.RSITrcFlg = false;  // a fresh machine has nothing to show in the trace
  M.Console = console::TConsoleState{};
}

}  // namespace orvix
