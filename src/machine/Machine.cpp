/*
 * Puts a machine's parts back to power-on values in place, channels first; Console, MediaForms,
 * Folders, Control and the words in core stay as they were.
 */
#include "machine/Machine.h"

namespace orvix {

void ResetMachine(TMachine& M) {
  M.Registry.Clear();
  M.Proc = cpu::TProcessorState{};
  M.TraceText = cpu::TInstrTraceText{};
  M.Stops = stops::TStops{};
  M.FloatKept = flt::TFloatKept{};
  M.Storage.PlotDisp = false;
  M.PrintOut.Clear();
  M.Log.Reset();
  M.ErrorFlag = false;
  M.InstCountLogging = false;
  M.Uses = itab::TUseCounts{};
  M.TextStringList.clear();
  M.Pressed = TPressTotals{};
}

}  // namespace orvix
