// The machine: everything that decides what it does next, in one object
// (processor, core and its predecoded copy, stops, the kept floating-point
// operand, the trace line being built, the channels with every unit, the
// printed page, the trace log, a script's text list, the totals of the runs
// the console's keys started, the operator console's lamps, keys and status,
// the forms of new media, its folders, its line to its session). Each part keeps its power-on values
// as default member initialisers, so a part's reset is an assignment.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Folders.h"
#include "channels/Channel.h"
#include "channels/MediaForms.h"
#include "channels/PrintedPage.h"
#include "machine/ControlLine.h"
#include "machine/ConsoleState.h"
#include "processor/CoreState.h"
#include "processor/DecodedState.h"
#include "processor/FloatKeptState.h"
#include "processor/ProcessorState.h"
#include "processor/StopsState.h"
#include "processor/TraceTextState.h"
#include "processor/UseCountsState.h"
#include "tracing/TraceLogState.h"

namespace orvix {

// What the runs started by the console's keys from a script (PRESS)
// executed, and how long they took: host seconds, and the machine's own time
// in seconds of the model run.
struct TPressTotals {
  int64_t Instructions = 0;
  double Seconds = 0;
  double MachineSeconds = 0;
};

struct TMachine {
  TMachine() = default;
  // Its channels, units and registry point back to it: a machine stays where
  // it was made.
  TMachine(const TMachine&) = delete;
  TMachine& operator=(const TMachine&) = delete;

  cpu::TProcessorState Proc;
  core::TCoreStorage Storage;
  icache::TDecoded Decoded[MaxCore];
  stops::TStops Stops;
  flt::TFloatKept FloatKept;
  cpu::TInstrTraceText TraceText;
  chan::TChannelRegistry Registry{*this};
  print::TPrintedPage PrintOut;
  trace::TTraceLog Log;
  itab::TUseCounts Uses;          // how often each instruction has run
  bool ErrorFlag = false;         // an emulation failure was raised (Error); the editor's run clears it
  bool InstCountLogging = false;  // the use counts are logged (SaveCountLog)
  // The text lines a script gathers with TEXTLOAD, for the reader's text-list
  // load and the BCD text-list writer.
  std::vector<std::string> TextStringList;
  TPressTotals Pressed;
  // The console: the channel it shows, its lamps, keys and status bar. A
  // fresh machine's is reset when it is built (BuildMachine), not here.
  console::TConsoleState Console;
  // The forms of new media, as the settings give them (Initialize,
  // LoadConfigData); a power-on reset keeps them.
  chan::TMediaForms MediaForms;
  // Where it finds its media and writes its files, as the settings give them
  // (Initialize, LoadConfigData, the configuration window); a power-on reset
  // keeps them.
  paths::TFolders Folders;
  // Where its control messages go and what ends its script before an error
  // panel: its session's handler and script thread (BuildMachine); kept by a
  // power-on reset.
  msg::TControlLine Control;
};

// Every part of M back to its power-on value: no channel and no unit (their
// media are not written: Power Off or the end of the run has done that), the
// registers, modes, stops, counts and kept operand as at power on, an empty
// page and an empty trace log (a view built from the old log starts afresh).
// Core keeps its words; the configuration is set up afterwards.
void ResetMachine(TMachine& M);

}  // namespace orvix
