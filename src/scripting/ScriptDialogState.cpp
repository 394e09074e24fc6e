/*
 * Lays out a script's dialog as a list of positioned items and turns the operator's answer into a
 * message or a stop for the script thread. Adding an item advances the layout position and resizes
 * the window to fit. Showing the dialog clears the last choice; an answer then hides the window,
 * and Continue or a clicked item resumes the script, which can read the choice from SelectIndex.
 * Colours are copied into items as they are added, so they have to be set first.
 */
#include "scripting/ScriptDialogState.h"

#include <cmath>
#include <stdexcept>

#include "operator/ControlMessages.h"
#include "operator/FormRegistry.h"
#include "base/Hooks.h"
#include "base/Host.h"
#include "scripting/OCLThread.h"

namespace orvix::script {

using forms::FISCRIPT;

namespace {
void Resize(const TScriptDialogState& D, forms::TFormRegistry& F) {
  forms::TFormBounds B = forms::GetFormBounds(F, FISCRIPT);
  B.Width = D.MaxWid + 20;
  B.Height = D.YPos + 80;
  forms::SetFormBounds(F, FISCRIPT, B);
}
}  // namespace

forms::TFormRegistry& TScriptDialogState::Windows() const {
  if (!Forms) throw std::logic_error("The script dialog has no window registry");
  return *Forms;
}

void TScriptDialogState::ClearDispItems() {
  Items.clear();
  ActiveCtr = 0;
  MaxWid = 300;
  XPos = 15;
  YPos = 15;
  Hooks().ScriptDialogChanged();
}

// Places the item at the current position and then moves down, 20 for a blank line and 16 for a
// label. From a cleared dialog, label, blank, label get Y 15, 31 and 51. An unknown type adds
// nothing.
void TScriptDialogState::AddDialogItem(const std::string& DS, uint8_t DT) {
  TDialogItem Item{DT == DIBLANKLINE ? std::string() : DS, TDispItemTypes(DT), TColour, false, 0, XPos, YPos};
  switch (DT) {
    case DIBLANKLINE:
      YPos += 20;
      break;
    case DITEXTLABEL:
      break;
    case DICLIKLABEL:
      Item.Colour = HColour;
      Item.Bold = true;
      // Numbering starts at 1, so a SelectIndex of 0 can mean that no item was clicked.
      Item.Tag = ++ActiveCtr;
      break;
    default:
      return;
  }
  Host().ProcessMessages();
  Items.push_back(Item);
  if (DT != DIBLANKLINE) {
    // Estimates the width from the text length: 60 characters give 393, while 45 give 295 and
    // leave the minimum of 300.
    int32_t W = static_cast<int32_t>(std::lround(DS.size() * 6.55));
    if (W > MaxWid) MaxWid = W;
    YPos += LabelHeight;
  }
  Resize(*this, Windows());
  Hooks().ScriptDialogChanged();
}

void TScriptDialogState::ShowHide(bool SS) {
  Caption = "IBM 7094 Scripter: " + (Thread ? Thread->ScriptPath() : std::string("**NONE**"));
  SelectIndex = 0;
  forms::ShowHideForm(Windows(), FISCRIPT, SS);
  Hooks().ScriptDialogChanged();
  if (SS) Host().ScriptDialogShown(*this);
}

void TScriptDialogState::PBContinueClick() {
  forms::HideForm(Windows(), FISCRIPT);
  if (Thread) msg::EMCMSG(Thread->DrivenMachine().Control, msg::CCSCRIPTRESUME);
}

void TScriptDialogState::ClickHandler(int32_t Tag) {
  forms::HideForm(Windows(), FISCRIPT);
  // Stored before the resume message is sent, so the script finds the choice when it goes on. The
  // window is hidden through HideForm because ShowHide would set SelectIndex to 0.
  SelectIndex = Tag;
  if (Thread) msg::EMCMSG(Thread->DrivenMachine().Control, msg::CCSCRIPTRESUME);
}

void TScriptDialogState::PBCancelClick() {
  forms::HideForm(Windows(), FISCRIPT);
  forms::ShowForm(Windows(), forms::FICONSOLE);
  if (Thread) Thread->TerminateScript();
}

void TScriptDialogState::ResetColours() {
  FormColour = clInfoBk;
  TColour = clBlack;
  HColour = clNavy;
  Hooks().ScriptDialogChanged();
}

void SetScriptFormColour(TScriptDialogState& D, uint32_t C) { D.FormColour = C; }
void SetScriptTextColour(TScriptDialogState& D, uint32_t C) { D.TColour = C; }
void SetScriptHiltColour(TScriptDialogState& D, uint32_t C) { D.HColour = C; }

void SetScriptButtons(TScriptDialogState& D, bool Continue, bool Cancel) {
  D.ShowPbContinue = Continue;
  D.ShowPbCancel = Cancel;
}

int32_t GetScriptSelectIndex(const TScriptDialogState& D) { return D.SelectIndex; }

}  // namespace orvix::script
