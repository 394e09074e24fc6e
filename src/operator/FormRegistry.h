// The window registry: every window by its identifier, with its name, whether
// it is shown and where it stands. The registry keeps this state itself, so
// scripts, the settings file and the batch runner work without any window; a
// window that exists registers a view, which then follows the state.
#pragma once
#include <cstdint>
#include <string>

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

// Every entry back to its start: registered without a view, hidden, with the
// bounds each window is created with.
void ResetForms();
// A window registers itself when it is created; it is left hidden.
void RegisterForm(TFormID FI, TFormView* FM);
const TFormControl& GetFormControl(TFormID FI);
// The entry of the view FM; the entry of FICOREPLOT when none matches.
const TFormControl& GetFormControl(const TFormView* FM);
std::string GetFormName(TFormID FI);
TFormView* GetForm(TFormID FI);
bool FormVisible(TFormID FI);
// The console and the control panel are the windows the machine is driven
// (and powered off) from: true when FI is one of them and the other is
// hidden, so that closing FI would leave the program with neither.
bool LastControlWindow(TFormID FI);

void ShowForm(TFormID FI);
void HideForm(TFormID FI);
void ShowHideForm(TFormID FI);
void ShowHideForm(TFormID FI, bool SH);

TFormBounds GetFormBounds(TFormID FI);
void SetFormBounds(TFormID FI, const TFormBounds& B);

}  // namespace orvix::forms
