// The machine's start-up, the same for the desktop program and the batch
// runner: read the settings file, power the machine on with the units the
// settings name, reset it as the console's system set-up does, and run the
// start-up script the settings name. A program adds its own steps between
// them (the desktop its splash and windows, the batch runner its folders).
#pragma once
#include <exception>
#include <functional>
#include <string>

namespace orvix {

struct TMachine;

namespace config {
struct TSettings;
}

namespace control {
struct TControlPanel;
}

namespace forms {
struct TFormRegistry;
}

namespace script {
class TOCLThread;
}

struct TStartUp {
  std::string SettingsFile;   // empty: the program's own settings file
  bool SettingsReadOnly = false;
  // Whether to run the start-up script the settings name (asked at the end;
  // none: run it).
  std::function<bool()> StartScriptWanted;
  // After the settings are read, before the machine is powered on.
  std::function<void()> SettingsRead;
  // After the machine is powered on, before the system is set up.
  std::function<void()> PoweredOn;
  // After the system is set up, before the start-up script.
  std::function<void()> Ready;
  // A step that failed; the start-up goes on with the next one.
  std::function<void(const std::exception&)> StepFailed;
};

// Starts machine M, which BuildMachine made, reading the settings into
// Settings and M; the control panel Control shows the true factor it is
// given and, at the end, that the start-up has run; the settings place the
// windows of registry F; the start-up script runs on thread T.
void StartUp(config::TSettings& Settings, TMachine& M, control::TControlPanel& Control, forms::TFormRegistry& F,
             script::TOCLThread& T, const TStartUp& S);

}  // namespace orvix
