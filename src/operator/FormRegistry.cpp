/*
 * Keeps the shown state and bounds of each window in a fixed table and passes changes on to the
 * window's view when there is one. Showing, hiding and toggling all go through SetVisible, which
 * also tells the machine's line. Bounds flow both ways: setting them moves the view, and asking
 * for them first refreshes the stored copy from it.
 */
#include "operator/FormRegistry.h"

#include "operator/ControlMessages.h"

namespace orvix::forms {

const char* const FormNames[FormCount] = {"Control", "Console",  "Reader",   "Printer",
                                          "TapeDrives", "Config", "TextEdit", "Script",
                                          "TapeView", "Stops",    "Trace",    "CoreView",
                                          "CorePlot", "Punch"};

namespace {

// The remainder keeps an out-of-range identifier inside the table: 14 would land on entry 0.
TFormControl& Entry(TFormRegistry& R, TFormID FI) { return R.Entries[FI % FormCount]; }
const TFormControl& Entry(const TFormRegistry& R, TFormID FI) { return R.Entries[FI % FormCount]; }

void SetVisible(TFormRegistry& R, TFormID FI, bool Visible) {
  TFormControl& E = Entry(R, FI);
  // Stored before the view and the line are told, so code they run already reads the new state.
  E.Visible = Visible;
  if (E.FCFormPtr) E.FCFormPtr->SetViewVisible(Visible);
  if (R.Line) msg::EMCMSG(*R.Line, msg::CCUPDATECBS);
}

}  // namespace

void RegisterForm(TFormRegistry& R, TFormID FI, TFormView* FM) {
  TFormControl& E = Entry(R, FI);
  E.FCFormID = FI;
  E.FCFormPtr = FM;
  E.FCFormHandle = FI + 1;
  E.Visible = false;
  if (FM) {
    FM->SetViewVisible(false);
    // The window's own bounds replace the created ones; with a null view the entry keeps what it
    // had.
    E.Bounds = FM->ViewBounds();
  }
}

const TFormControl& GetFormControl(const TFormRegistry& R, TFormID FI) { return Entry(R, FI); }

const TFormControl& GetFormControl(const TFormRegistry& R, const TFormView* FM) {
  for (const auto& E : R.Entries)
    if (FM && E.FCFormPtr == FM) return E;
  return R.Entries[FICOREPLOT];
}

std::string GetFormName(TFormID FI) { return FormNames[FI % FormCount]; }

TFormView* GetForm(const TFormRegistry& R, TFormID FI) { return Entry(R, FI).FCFormPtr; }

bool FormVisible(const TFormRegistry& R, TFormID FI) { return Entry(R, FI).Visible; }

bool LastControlWindow(const TFormRegistry& R, TFormID FI) {
  if (FI == FICONSOLE) return !FormVisible(R, FICONTROL);
  if (FI == FICONTROL) return !FormVisible(R, FICONSOLE);
  return false;
}

void ShowForm(TFormRegistry& R, TFormID FI) { SetVisible(R, FI, true); }

void HideForm(TFormRegistry& R, TFormID FI) { SetVisible(R, FI, false); }

void ShowHideForm(TFormRegistry& R, TFormID FI) { SetVisible(R, FI, !FormVisible(R, FI)); }

void ShowHideForm(TFormRegistry& R, TFormID FI, bool SH) { SetVisible(R, FI, SH); }

TFormBounds GetFormBounds(TFormRegistry& R, TFormID FI) {
  TFormControl& E = Entry(R, FI);
  // The window may have moved since the last call, so the stored bounds are refreshed first.
  if (E.FCFormPtr) E.Bounds = E.FCFormPtr->ViewBounds();
  return E.Bounds;
}

void SetFormBounds(TFormRegistry& R, TFormID FI, const TFormBounds& B) {
  TFormControl& E = Entry(R, FI);
  E.Bounds = B;
  if (E.FCFormPtr) E.FCFormPtr->SetViewBounds(B);
}

}  // namespace orvix::forms
