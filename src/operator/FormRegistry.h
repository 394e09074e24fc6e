// The window registry: every window by its identifier, with its name, whether
// it is shown and where it stands. The registry keeps this state itself, so
// scripts, the settings file and the batch runner work without any window; a
// window that exists registers a view, which then follows the state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace orvix::msg {
struct TControlLine;
}

namespace orvix::forms {

enum TFormID : uint8_t {
  FICONTROL,
  FICONSOLE,
  FIREADER,
  FIPRINTER,
  FITAPEDRVS,
  FICONFIG,
  FITEXTEDIT,
  FISCRIPT,
  FITAPEVIEW,
  FISTOPS,
  FITRACE,
  FICOREVIEW,
  FICOREPLOT,
  FIPUNCH
};
constexpr int FormCount = 14;

extern const char* const FormNames[FormCount];

struct TFormBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const TFormBounds&) const = default;
};

// What a real window gives the registry.
class TFormView {
 public:
  virtual ~TFormView() = default;
  virtual void SetViewVisible(bool Visible) = 0;
  virtual void SetViewBounds(const TFormBounds& B) = 0;
  // The window's bounds as they are on the screen now.
  virtual TFormBounds ViewBounds() const = 0;
};

struct TFormControl {
  TFormID FCFormID = FICONTROL;
  TFormView* FCFormPtr = nullptr;
  int32_t FCFormHandle = 0;  // non-zero once the window is registered
  bool Visible = false;
  TFormBounds Bounds;
};

// The bounds each window has when it is created, before the settings file
// places it (left, top, width, height).
inline constexpr TFormBounds CreatedBounds[FormCount] = {
    {0, 0, 500, 187},       // Control
    {0, 0, 510, 501},       // Console
    {0, 0, 550, 350},       // Reader
    {0, 0, 550, 500},       // Printer
    {0, 0, 525, 150},       // TapeDrives
    {0, 0, 574, 377},       // Config
    {0, 0, 650, 900},       // TextEdit
    {0, 0, 500, 210},       // Script
    {0, 0, 680, 700},       // TapeView
    {481, 343, 427, 96},    // Stops
    {699, 291, 555, 355},   // Trace
    {948, 138, 515, 120},   // CoreView
    {1050, 575, 256, 512},  // CorePlot (its drawing area)
    {0, 0, 550, 350},       // Punch
};

// Every entry as it starts: registered without a view, hidden, with the
// bounds its window is created with.
constexpr std::array<TFormControl, FormCount> StartingForms() {
  std::array<TFormControl, FormCount> L{};
  for (int I = 0; I < FormCount; ++I) L[I] = TFormControl{TFormID(I), nullptr, I + 1, false, CreatedBounds[I]};
  return L;
}

// The registry of one session (its views hold it). A fresh registry is the
// one a session starts with, so a reset is an assignment. A window shown or
// hidden is told down Line, the line of the session's machine (BuildMachine;
// none: nobody is told).
struct TFormRegistry {
  std::array<TFormControl, FormCount> Entries = StartingForms();
  const msg::TControlLine* Line = nullptr;
};

// A window registers itself when it is created; it is left hidden.
void RegisterForm(TFormRegistry& R, TFormID FI, TFormView* FM);
const TFormControl& GetFormControl(const TFormRegistry& R, TFormID FI);
// The entry of the view FM; the entry of FICOREPLOT when none matches.
const TFormControl& GetFormControl(const TFormRegistry& R, const TFormView* FM);
std::string GetFormName(TFormID FI);
TFormView* GetForm(const TFormRegistry& R, TFormID FI);
bool FormVisible(const TFormRegistry& R, TFormID FI);
// The console and the control panel are the windows the machine is driven
// (and powered off) from: true when FI is one of them and the other is
// hidden, so that closing FI would leave the program with neither.
bool LastControlWindow(const TFormRegistry& R, TFormID FI);

void ShowForm(TFormRegistry& R, TFormID FI);
void HideForm(TFormRegistry& R, TFormID FI);
void ShowHideForm(TFormRegistry& R, TFormID FI);
void ShowHideForm(TFormRegistry& R, TFormID FI, bool SH);

TFormBounds GetFormBounds(TFormRegistry& R, TFormID FI);
void SetFormBounds(TFormRegistry& R, TFormID FI, const TFormBounds& B);

}  // namespace orvix::forms
