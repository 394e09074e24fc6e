#include "operator/FormRegistry.h"

#include "operator/ControlMessages.h"

namespace orvix::forms {

const char* const FormNames[FormCount] = {"Control", "Console",  "Reader",   "Printer",
                                          "TapeDrives", "Config", "TextEdit", "Script",
                                          "TapeView", "Stops",    "Trace",    "CoreView",
                                          "CorePlot", "Punch"};

namespace {

TFormControl FormList[FormCount];

// The bounds each window has when it is created, before the settings file
// places it (left, top, width, height).
const TFormBounds CreatedBounds[FormCount] = {
    {0, 0, 500, 187},     // Control
    {0, 0, 510, 501},     // Console
    {0, 0, 550, 350},     // Reader
    {0, 0, 550, 500},     // Printer
    {0, 0, 525, 150},     // TapeDrives
    {0, 0, 574, 377},     // Config
    {0, 0, 650, 900},     // TextEdit
    {0, 0, 500, 210},     // Script
    {0, 0, 680, 700},     // TapeView
    {481, 343, 427, 96},  // Stops
    {699, 291, 555, 355}, // Trace
    {948, 138, 515, 120}, // CoreView
    {1050, 575, 256, 512}, // CorePlot (its drawing area)
    {0, 0, 550, 350},     // Punch
};

TFormControl& Entry(TFormID FI) { return FormList[FI % FormCount]; }

// The registry is usable before the first machine is built.
const bool Started = (ResetForms(), true);

void SetVisible(TFormID FI, bool Visible) {
  TFormControl& E = Entry(FI);
  E.Visible = Visible;
  if (E.FCFormPtr) E.FCFormPtr->SetViewVisible(Visible);
  msg::EMCMSG(msg::CCUPDATECBS);
}

}  // namespace

void ResetForms() {
  (void)Started;
  for (int I = 0; I < FormCount; ++I) {
    TFormControl& E = FormList[I];
    E.FCFormID = TFormID(I);
    E.FCFormPtr = nullptr;
    E.FCFormHandle = I + 1;
    E.Visible = false;
    E.Bounds = CreatedBounds[I];
  }
}

void RegisterForm(TFormID FI, TFormView* FM) {
  TFormControl& E = Entry(FI);
  E.FCFormID = FI;
  E.FCFormPtr = FM;
  E.FCFormHandle = FI + 1;
  E.Visible = false;
  if (FM) {
    FM->SetViewVisible(false);
    E.Bounds = FM->ViewBounds();
  }
}

const TFormControl& GetFormControl(TFormID FI) { return Entry(FI); }

const TFormControl& GetFormControl(const TFormView* FM) {
  for (const auto& E : FormList)
    if (FM && E.FCFormPtr == FM) return E;
  return FormList[FICOREPLOT];
}

std::string GetFormName(TFormID FI) { return FormNames[FI % FormCount]; }

TFormView* GetForm(TFormID FI) { return Entry(FI).FCFormPtr; }

bool FormVisible(TFormID FI) { return Entry(FI).Visible; }

bool LastControlWindow(TFormID FI) {
  if (FI == FICONSOLE) return !FormVisible(FICONTROL);
  if (FI == FICONTROL) return !FormVisible(FICONSOLE);
  return false;
}

void ShowForm(TFormID FI) { SetVisible(FI, true); }

void HideForm(TFormID FI) { SetVisible(FI, false); }

void ShowHideForm(TFormID FI) { SetVisible(FI, !FormVisible(FI)); }

void ShowHideForm(TFormID FI, bool SH) { SetVisible(FI, SH); }

TFormBounds GetFormBounds(TFormID FI) {
  TFormControl& E = Entry(FI);
  if (E.FCFormPtr) E.Bounds = E.FCFormPtr->ViewBounds();
  return E.Bounds;
}

void SetFormBounds(TFormID FI, const TFormBounds& B) {
  TFormControl& E = Entry(FI);
  E.Bounds = B;
  if (E.FCFormPtr) E.FCFormPtr->SetViewBounds(B);
}

}  // namespace orvix::forms
