// The script dialog as the core keeps it: the items a script has added, the
// two buttons, the colours and the operator's choice. The dialog window draws
// this state; scripts and the batch runner work on it without any window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvix::forms {
struct TFormRegistry;
}

namespace orvix::script {

class TOCLThread;

enum TDispItemTypes : uint8_t { DIBLANKLINE, DITEXTLABEL, DICLIKLABEL };

// Colours, 0x00BBGGRR.
constexpr uint32_t clBlack = 0x000000;
constexpr uint32_t clWhite = 0xFFFFFF;
constexpr uint32_t clRed = 0x0000FF;
constexpr uint32_t clNavy = 0x800000;
constexpr uint32_t clInfoBk = 0xE1FFFF;

struct TDialogItem {
  std::string Text;
  TDispItemTypes Kind = DITEXTLABEL;
  uint32_t Colour = clBlack;
  bool Bold = false;
  int32_t Tag = 0;  // the number of a clickable item, 0 for text
  int32_t X = 0;
  int32_t Y = 0;
};

class TScriptDialogState {
 public:
  static constexpr int32_t LabelHeight = 16;  // one item line at font size 10

  std::vector<TDialogItem> Items;  // blank lines included; they draw nothing
  int32_t ActiveCtr = 0;
  int32_t XPos = 15;
  int32_t YPos = 15;
  int32_t MaxWid = 300;
  int32_t SelectIndex = 0;
  bool ShowPbContinue = true;
  bool ShowPbCancel = true;
  uint32_t FormColour = clInfoBk;
  uint32_t TColour = clBlack;
  uint32_t HColour = clNavy;
  std::string Caption = "IBM Emulation OCL Script";
  // The registry of the dialog's window and of the console the Cancel
  // button shows, and the script thread whose script it names and Cancel
  // ends (none: no script is named or ended); given when the session builds
  // its machine.
  forms::TFormRegistry* Forms = nullptr;
  TOCLThread* Thread = nullptr;

  void ClearDispItems();
  void AddDialogItem(const std::string& DS, uint8_t DT);
  // Shows (SS) or hides the dialog with the running script's name in its caption.
  void ShowHide(bool SS);
  // The operator's answers.
  void PBContinueClick();
  void ClickHandler(int32_t Tag);
  void PBCancelClick();
  // Background, text and highlight colours back to their defaults.
  void ResetColours();

 private:
  forms::TFormRegistry& Windows() const;
};

// The dialog settings the script thread asks for (through the interface thread).
void SetScriptFormColour(TScriptDialogState& D, uint32_t C);
void SetScriptTextColour(TScriptDialogState& D, uint32_t C);
void SetScriptHiltColour(TScriptDialogState& D, uint32_t C);
void SetScriptButtons(TScriptDialogState& D, bool Continue, bool Cancel);
int32_t GetScriptSelectIndex(const TScriptDialogState& D);

}  // namespace orvix::script
