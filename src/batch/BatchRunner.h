// The batch runner: builds a machine as the desktop program's start-up does,
// runs one script to its end on the script thread with no windows, reports
// what was asked for, and says how the run went in its exit status.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace orvix {
struct TMachine;
}

namespace orvix::batch {

// Exit statuses.
constexpr int ExitOK = 0;
constexpr int ExitError = 1;     // a script error or an error panel
constexpr int ExitMismatch = 2;  // a CHKICTR found the machine stopped elsewhere
constexpr int ExitTimeout = 3;
constexpr int ExitCheck = 4;     // the machine ended in a processor or channel check
constexpr int ExitUsage = 64;

struct TRunOptions {
  std::string Script;
  std::string IniFile;     // empty: the desktop program's settings file
  std::string Record;      // trace categories by their file letters
  std::string TraceFile;   // save the trace log here at the end
  bool State = false;
  bool CoreDump = false;
  int32_t CoreFrom = 0;
  int32_t CoreTo = 0;
  std::string PrintFile;   // the printer's page; empty: as at the desktop's shutdown
  bool Mips = false;
  double Timeout = 0;      // seconds; 0 for none
  int Option = 1;          // the option script dialogs choose
  bool Help = false;
  // One-line runs and the machine set-up (BatchMachine.h).
  std::string LoadCard;    // a deck to mount on the reader and load, instead of a script
  std::string LoadTape;    // a tape to mount and load, instead of a script
  int32_t LoadTapeUnit = 0;  // the drive it goes on (0: A1)
  struct TTapeMount {
    int32_t Unit = 0;
    std::string File;
    bool ReadOnly = false;
  };
  std::vector<TTapeMount> Tapes;  // other tapes mounted before the run
  int Cpu = 0;             // 704, 709, 7090 or 7094; 0: as the start-up leaves it
  int ChannelCount = 0;    // 1 to 8; 0: as the start-up leaves it (two)
  std::vector<int> Switches;  // sense switches to turn on
  std::string PunchFile;   // the punched deck; empty: as at Power Off
  std::string RestoreState;  // a saved machine to start from
  std::string SaveState;     // where to save the machine at the end
  int64_t Instructions = 0;  // stop when the instruction count reaches it; 0: no limit
};

// A name given on the command line, relative to the working folder.
std::string CommandLineFile(const std::string& FN);
// A file to read named on the command line: found from the working folder,
// or else left as given for the search along the search folders.
std::string CommandLineInput(const std::string& FN);

// Reads the command line; false with a message in Error for bad arguments.
bool ParseOptions(const std::vector<std::string>& Args, TRunOptions& O, std::string& Error);
std::string Usage();

// The trace-category bits of file letters ("GIRMD"); false for a letter
// that names no category.
bool RecordFlags(const std::string& Letters, uint16_t& Flags);
// One NAME=VALUE line per register, indicator, the stop message and the count.
std::vector<std::string> StateLines(const TMachine& M);
// One ADDR=WORD line per core word from FROM to TO, in octal.
std::vector<std::string> CoreLines(const TMachine& M, int32_t From, int32_t To);

// Runs the batch: ExeFile locates the program's folder. Returns the exit status.
int Run(const TRunOptions& O, const std::string& ExeFile, std::ostream& Out, std::ostream& Err);

}  // namespace orvix::batch
