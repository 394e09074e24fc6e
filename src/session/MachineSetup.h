// The one routine that builds a fresh machine: the desktop program, the batch
// runner and every test start from it.
#pragma once

#include "operator/MachinePower.h"

namespace orvix {

struct TMachine;
struct TViews;

namespace script {
class TOCLThread;
}

// Trace log, stops, processor state, instruction table, model options,
// 32768 words of core and two channels with their units; true factor 1000.
// All of it in M, whose control messages (sent down M.Control, by its
// scripts, its batch run and the window registry of V) the session then
// carries out on M and on the window models V, which start afresh; the
// script thread T (made for M and V) runs the scripts of the views' dialog,
// editor and control panel (AttachScriptThread).
void BuildMachine(TMachine& M, TViews& V, script::TOCLThread& T);

// The script dialog and the editor of V act on V's window registry and on
// thread T: the dialog names and ends T's script and its Continue resumes T,
// the editor runs its scripts on T; an error panel raised for T's machine
// ends T's script (its line's StopScript).
void AttachScriptThread(TViews& V, script::TOCLThread& T);
// The views and their machine's error panel let go of their script thread
// (before it ends).
void DetachScriptThread(TViews& V);

}  // namespace orvix
