// SAVE STATE and RESTORE STATE: the whole machine to a file and back.
#include <exception>
#include <functional>

#include "base/FilePaths.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OScripter.h"
#include "state/MachineState.h"

namespace orvix::script {

namespace {
// Runs Act on the interface thread; the text of its failure, or empty.
std::string Failure(const std::function<void()>& Act) {
  return OnInterface([&Act] {
    try {
      Act();
      return std::string();
    } catch (const std::exception& E) {
      return std::string(E.what());
    }
  });
}
}  // namespace

void TScripter::ExSaveState() {
  NextToken();  // STATE
  const std::string FN = GetFileSpec();
  if (!EXECOK) return;
  if (FN.empty()) ScriptError("A machine state needs a file name");
  ScrTrace("  Save State");
  const std::string F = Failure([this, &FN] { state::SaveMachineState(Mach, paths::OutputFilePath(Mach.Folders, FN)); });
  if (!F.empty()) ScriptError(F);
}

void TScripter::ExRestore() {
  if (TOKTYP != TKSTATE) SyntaxErrorEF("STATE");
  NextToken();
  std::string FN = GetFileSpec();
  if (!EXECOK) return;
  if (FN.empty()) ScriptError("A machine state needs a file name");
  ScrTrace("  Restore State");
  const std::string F = Failure([this, &FN] {
    paths::CheckSearchPath(Mach.Folders, FN);
    state::RestoreMachineState(Mach, FN);
  });
  if (!F.empty()) ScriptError(F);
}

}  // namespace orvix::script
