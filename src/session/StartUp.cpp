/*
 * Runs the start-up in a fixed order, passing the built-in steps and the program's hooks through
 * Step, which skips empty hooks.
 */
#include "session/StartUp.h"

#include "machine/Machine.h"
#include "operator/ConsoleActions.h"
#include "operator/Settings.h"
#include "views/ControlPanel.h"

namespace orvix {

namespace {
void Step(const TStartUp& S, const std::function<void()>& Do) {
  if (!Do) return;
  try {
    Do();
  } catch (const std::exception& E) {
    // Without a StepFailed handler the first failure ends the start-up, before Initialized is set.
    if (!S.StepFailed) throw;
    S.StepFailed(E);
  }
}
}  // namespace

void StartUp(config::TSettings& Settings, TMachine& M, control::TControlPanel& Control, forms::TFormRegistry& F,
             script::TOCLThread& T, const TStartUp& S) {
  Step(S, [&Settings, &M, &F, &S] { config::Initialize(Settings, M, F, S.SettingsFile, S.SettingsReadOnly); });
  Step(S, S.SettingsRead);
  Step(S, [&M, &Control] { control::StartUpMachine(Control, M); });
  Step(S, S.PoweredOn);
  Step(S, [&M] { console::SetupSystem(M); });
  Step(S, S.Ready);
  Control.Initialized = true;
  // This runs outside Step, so an exception here goes to the caller.
  if (!S.StartScriptWanted || S.StartScriptWanted()) control::RunStartUpScript(Settings, T);
}

}  // namespace orvix
