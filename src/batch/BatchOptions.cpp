// The batch runner's command line.
#include <cstdlib>

#include "batch/BatchMachine.h"
#include "batch/BatchRunner.h"
#include "tracing/TraceLog.h"

namespace orvix::batch {

namespace {

bool ParseOctalAddress(const std::string& S, int32_t& V) {
  // Five octal digits reach at most 77777, which is 32767.
  if (S.empty() || S.size() > 5 || S.find_first_not_of("01234567") != std::string::npos) return false;
  V = static_cast<int32_t>(std::strtol(S.c_str(), nullptr, 8));
  return true;
}

bool ParseCoreRange(const std::string& S, TRunOptions& O) {
  const size_t Dash = S.find('-');
  // Both ends are octal and belong to the range: 100-177 gives 64 and 127. A range that runs
  // backwards is refused, but CoreFrom and CoreTo have been written by then.
  return Dash != std::string::npos && ParseOctalAddress(S.substr(0, Dash), O.CoreFrom) &&
         ParseOctalAddress(S.substr(Dash + 1), O.CoreTo) && O.CoreFrom <= O.CoreTo;
}

bool ParsePositive(const std::string& S, double& V) {
  char* End = nullptr;
  V = std::strtod(S.c_str(), &End);
  // End must be at the closing zero byte, so 5s is refused although strtod reads a 5 from it.
  return !S.empty() && End && *End == 0 && V > 0;
}

bool ParseOption(TRunOptions& O, const std::string& Name, const std::string& V) {
  double D = 0;
  uint16_t Flags = 0;
  // Names that get past this line must be among those TakesValue lists itself, since one without a
  // branch below would be accepted and have no effect.
  if (MachineOptionTakesValue(Name)) return ParseMachineOption(O, Name, V);
  if (Name == "--ini") O.IniFile = V;
  else if (Name == "--trace") O.TraceFile = V;
  else if (Name == "--print") O.PrintFile = V;
  else if (Name == "--record") {
    // The flags are worked out here only to check the letters; the text is stored and converted
    // again when the machine is started.
    if (!RecordFlags(V, Flags)) return false;
    O.Record = V;
  } else if (Name == "--core") {
    if (!ParseCoreRange(V, O)) return false;
    O.CoreDump = true;
  } else if (Name == "--timeout") {
    if (!ParsePositive(V, D)) return false;
    O.Timeout = D;
  } else if (Name == "--option") {
    if (!ParsePositive(V, D) || D != static_cast<int>(D)) return false;
    O.Option = static_cast<int>(D);
  }
  // Values stored above without a check, such as the file of --ini, are refused here when empty.
  return !V.empty();
}

bool ParseFlag(TRunOptions& O, const std::string& Name) {
  if (Name == "--help") O.Help = true;
  else if (Name == "--state") O.State = true;
  else if (Name == "--mips") O.Mips = true;
  else return false;
  return true;
}

bool TakesValue(const std::string& Name) {
  for (const char* N : {"--ini", "--trace", "--print", "--record", "--core", "--timeout", "--option"})
    if (Name == N) return true;
  return MachineOptionTakesValue(Name);
}

}  // namespace

bool RecordFlags(const std::string& Letters, uint16_t& Flags) {
  Flags = 0;
  for (char C : Letters) {
    const std::string Cats = trace::TICHARS;
    const size_t P = Cats.find(static_cast<char>(C >= 'a' && C <= 'z' ? C - 32 : C));
    if (P == std::string::npos) return false;
    // The letter at position P sets bit P + 1: the first letter of TICHARS gives 2, the second 4,
    // and bit 0 stays clear. A repeated letter changes nothing.
    Flags |= static_cast<uint16_t>(1u << (P + 1));
  }
  return true;
}

// Goes through the arguments once, sorting each into script name, option with a value or flag, so
// options may stand on either side of the script. On false, Error holds the reason and O may be
// partly filled.
bool ParseOptions(const std::vector<std::string>& Args, TRunOptions& O, std::string& Error) {
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    // A word without two leading dashes is the script's name, and so is a bare --.
    if (A.rfind("--", 0) != 0 || A == "--") {
      if (!O.Script.empty()) {
        Error = "more than one script: " + A;
        return false;
      }
      O.Script = A;
      continue;
    }
    // --name, --name VALUE or --name=VALUE.
    const size_t Eq = A.find('=');
    // The first equals sign ends the name, so --tape=A1=x gives --tape and the value A1=x. Without
    // one, Eq is npos and substr keeps the whole word.
    const std::string Name = A.substr(0, Eq);
    bool OK;
    if (TakesValue(Name)) {
      const bool Inline = Eq != std::string::npos;
      // The next word is taken as the value even if it begins with dashes. The bound is tested
      // first, so an option at the very end without a value fails instead of reading past Args.
      OK = (Inline || I + 1 < Args.size()) && ParseOption(O, Name, Inline ? A.substr(Eq + 1) : Args[++I]);
    } else if (Eq == std::string::npos && ParseFlag(O, Name)) {
      OK = true;
    } else {
      Error = "unknown option: " + A;
      return false;
    }
    if (!OK) {
      Error = "bad or missing value for " + Name;
      return false;
    }
  }
  // Left to the end because the answer depends on all the options, in whatever order they came.
  return CheckRunChoice(O, Error);
}

std::string Usage() {
  return "usage: orvix-run [options] SCRIPT\n"
         "       orvix-run [options] --load-card DECK | --load-tape [UNIT=]TAPE\n"
         "       orvix-run [options] --restore-state FILE\n"
         "  --ini FILE         settings file to read (default: Orvix.INI beside the programs)\n"
         "  --record LETTERS   trace categories to record, e.g. GIRMD\n"
         "  --trace FILE       save the trace log to FILE at the end\n"
         "  --state            print the machine state at the end, one NAME=VALUE per line\n"
         "  --core FROM-TO     print core words FROM to TO (octal) at the end\n"
         "  --print FILE       write the printer's page to FILE at the end\n"
         "  --mips             print instructions executed, seconds and MIPS to standard error\n"
         "  --timeout SECONDS  stop the machine and fail when the run takes longer\n"
         "  --option N         the option script dialogs choose (default 1)\n"
         "  --load-card DECK   instead of a script: mount DECK on the card reader and press Load Card\n"
         "  --load-tape [UNIT=]TAPE  instead of a script: mount TAPE on drive UNIT (A1) and load from it\n"
         "  --tape UNIT=FILE[:ro]  first mount FILE on tape drive UNIT, read-only with :ro\n"
         "                     (UNIT=SCRATCH: a scratch tape)\n"
         "  --cpu MODEL        first set the processor model: 704, 709, 7090 or 7094\n"
         "  --channels N       first set the number of channels, 1 to 8\n"
         "  --switches LIST    first turn these sense switches on, e.g. 1,5\n"
         "  --punch FILE       write the punched deck to FILE at the end\n"
         "  --restore-state FILE  start from the machine saved in FILE (alone: press Start)\n"
         "  --save-state FILE  save the whole machine to FILE at the end\n"
         "  --instructions N   stop the machine when its instruction count reaches N\n"
         "exit status: 0 run to its end, 1 script error or error panel, 2 CHKICTR mismatch,\n"
         "             3 timeout, 4 processor or channel check, 64 bad arguments\n";
}

}  // namespace orvix::batch
