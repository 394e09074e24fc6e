// The batch runner's one-line runs and the machine set-up of its command
// line: the model, the channels and the sense switches set before the run, a
// deck or tape mounted and loaded instead of a script, and the punched deck
// written at the end.
#pragma once
#include <string>
#include <vector>

namespace orvix {
class TBatchHost;
struct TMachine;
}

namespace orvix::batch {

struct TRunOptions;

// The options of this part of the command line, each with a value.
bool MachineOptionTakesValue(const std::string& Name);
// Takes one of them; false for a bad value.
bool ParseMachineOption(TRunOptions& O, const std::string& Name, const std::string& V);
// What the run is: a script, or a deck or tape to load; false with a message
// in Error when the command line names none or more than one.
bool CheckRunChoice(const TRunOptions& O, std::string& Error);

// Sets machine M up as the options say, as a script's SET CPU, CONFIG SET
// CHANNELS, SET SENSW, CONFIG ADD TAPE and MOUNT TAPE would (a tape named
// read-only is write-protected).
void SetUpMachine(TMachine& M, const TRunOptions& O, const TBatchHost& Host);
// Mounts the deck on the reader (or the tape on its drive, A1 unless named)
// and presses Load Card (Load Tape, from that drive); the machine runs until
// it stops. A mount that fails is reported on the error panel and nothing is
// loaded.
void LoadAndRun(TMachine& M, const TRunOptions& O, TBatchHost& Host);
// Starts the machine as --restore-state alone asks: Start pressed, the machine
// runs until it stops.
void StartRestored(TMachine& M);
// The punched deck at the end: to the --punch file, or else as at Power Off.
void SavePunchedCards(TMachine& M, const TRunOptions& O);

}  // namespace orvix::batch
