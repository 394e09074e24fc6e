/*
 * Hands each notification on to the window in the matching slot and drops it when the slot is
 * null, so the core can call before a window exists or after it has gone. The slots are plain
 * pointers that own nothing: a window must clear its slot before it is destroyed. Calls run
 * directly on the caller's thread, with no queue and no switch to the interface thread.
 */
#include "desktop/ui/DesktopHooks.h"

namespace orvix::ui {

// The one object is built at the first call, with its slots null, and every caller shares it.
TDesktopHooks& DesktopHooks() {
  static TDesktopHooks Hooks;
  return Hooks;
}

void TDesktopHooks::UpdateDisplays() {
  if (Console) Console->UpdateDisplays();
}
void TDesktopHooks::SetTraceOn() {
  if (Control) Control->SetTraceOn();
}
void TDesktopHooks::FinishTapeDisplays() {
  if (TapeDrives) TapeDrives->FinishTapeDisplays();
}
void TDesktopHooks::CoreUpdate(int32_t AD) {
  if (CoreView) CoreView->CoreUpdate(AD);
}
void TDesktopHooks::PlotFetch(int32_t AD) {
  if (CorePlot) CorePlot->PlotFetch(AD);
}
void TDesktopHooks::PlotRead(int32_t AD) {
  if (CorePlot) CorePlot->PlotRead(AD);
}
void TDesktopHooks::PlotWrite(int32_t AD) {
  if (CorePlot) CorePlot->PlotWrite(AD);
}
void TDesktopHooks::PlotClear() {
  if (CorePlot) CorePlot->PlotClear();
}
void TDesktopHooks::TraceDisplay() {
  if (Trace) Trace->TraceDisplay();
}
void TDesktopHooks::ShowLastTrace() {
  if (Trace) Trace->ShowLastTrace();
}
void TDesktopHooks::SenseSwitchTested(int SW) {
  if (Console) Console->SenseSwitchTested(SW);
}
void TDesktopHooks::DisplayDrives() {
  if (TapeDrives) TapeDrives->DisplayDrives();
}
void TDesktopHooks::ConsoleChanged() {
  if (Console) Console->ConsoleChanged();
}
void TDesktopHooks::SenseSwitchFlash(int SW, bool Red) {
  if (Console) Console->SenseSwitchFlash(SW, Red);
}
void TDesktopHooks::UpdateWindowCBs() {
  if (Control) Control->UpdateWindowCBs();
}
// Both windows are told, the control panel before the editor; either may be absent without holding
// up the other.
void TDesktopHooks::ScriptRunState(bool Running) {
  if (Control) Control->ScriptRunState(Running);
  if (Editor) Editor->ScriptRunState(Running);
}
void TDesktopHooks::ScriptDialogChanged() {
  if (ScriptDialog) ScriptDialog->ScriptDialogChanged();
}
void TDesktopHooks::TapeViewChanged() {
  if (TapeView) TapeView->TapeViewChanged();
}
void TDesktopHooks::LoadEditorConfig(TIniFile& Ini) {
  if (Editor) Editor->LoadEditorConfig(Ini);
}
// With no editor in the slot, Ini is left as it is.
void TDesktopHooks::SaveEditorConfig(TIniFile& Ini) {
  if (Editor) Editor->SaveEditorConfig(Ini);
}
// The kind of device is not looked at here: all three windows are offered D, and telling whether
// it concerns them is left to each.
void TDesktopHooks::DeviceCreated(chan::TDevice& D) {
  if (Reader) Reader->DeviceCreated(D);
  if (Printer) Printer->DeviceCreated(D);
  if (Punch) Punch->DeviceCreated(D);
}
void TDesktopHooks::ReaderChanged() {
  if (Reader) Reader->ReaderChanged();
}
void TDesktopHooks::PrinterChanged() {
  if (Printer) Printer->PrinterChanged();
}
void TDesktopHooks::PunchChanged() {
  if (Punch) Punch->PunchChanged();
}
void TDesktopHooks::TapeUnitChanged(const tapedrvs::TTapeUnitPanel& P) {
  if (TapeDrives) TapeDrives->TapeUnitChanged(P);
}

void TDesktopHooks::SaveModifiedFiles() {
  if (Editor) Editor->SaveModifiedFiles();
}
void TDesktopHooks::CoreRefresh() {
  if (CoreView) CoreView->CoreRefresh();
}

}  // namespace orvix::ui
