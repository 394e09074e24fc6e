// Commands that talk to the operator: DISPLAY, PAUSE, SHOW, HIDE, WINDOW,
// the colour commands and SLEEP.
#include <algorithm>
#include <utility>
#include <vector>

#include "operator/ControlMessages.h"
#include "base/Host.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripter.h"
#include "scripting/ScriptDialogState.h"

namespace orvix::script {

namespace {

// Does nothing when D is null, as for an interpreter run without a script thread.
void Buttons(TScriptDialogState* D, bool Continue, bool Cancel) {
  if (D) OnInterface([=] { SetScriptButtons(*D, Continue, Cancel); });
}

// The colour a colour word names (the platform's standard colours).
bool ColourOfWord(TTokTyp TT, uint32_t& C) {
  // The values hold blue in the high byte and red in the low one, so red is 0x0000FF and blue
  // 0xFF0000. The two decimal values equal 0xC0C0C0 and 0x808080, the same as silver and gray.
  switch (TT) {
    case TKBLACK: C = 0x000000; break;
    case TKWHITE: C = 0xFFFFFF; break;
    case TKMAROON: C = 0x000080; break;
    case TKGREEN: C = 0x008000; break;
    case TKOLIVE: C = 0x008080; break;
    case TKNAVY: C = 0x800000; break;
    case TKPURPLE: C = 0x800080; break;
    case TKTEAL: C = 0x808000; break;
    case TKGRAY: C = 0x808080; break;
    case TKSILVER: C = 0xC0C0C0; break;
    case TKRED: C = 0x0000FF; break;
    case TKLIME: C = 0x00FF00; break;
    case TKYELLOW: C = 0x00FFFF; break;
    case TKBLUE: C = 0xFF0000; break;
    case TKFUCHSIA: C = 0xFF00FF; break;
    case TKAQUA: C = 0xFFFF00; break;
    case TKLTGRAY: C = 12632256; break;
    case TKDKGRAY: C = 8421504; break;
    case TKINFOBK: C = clInfoBk; break;
    // C is left as it was; the caller raises the syntax error.
    default: return false;
  }
  return true;
}

}  // namespace

void TScripter::ShowDialog(bool Wait) {
  // The script waits before the dialog shows, so that an answer that comes
  // at once finds it waiting.
  if (Wait) SetScriptState(SSWAIT);
  msg::EMCMSG(Mach.Control, msg::CCDISPSHOW, 1);
}

void TScripter::ExDisplay() {
  // NOCLEAR keeps the items already in the dialog, so that a DISPLAY can add to an earlier one.
  if (TOKTYP == TKNOCLEAR)
    NextToken();
  else
    msg::EMCMSG(Mach.Control, msg::CCDISPCLEAR, 1);
  const bool NW = TOKTYP == TKNOWAIT;
  if (NW) NextToken();
  // A DISPLAY that waits starts with both buttons on, one with NOWAIT with both off.
  Buttons(DialogOfScript(), !NW, !NW);
  for (bool More = true; More;) {
    switch (TOKTYP) {
      case TKSTRL:
        DISPTEXT = TOKEN;
        FlushDispText();
        NextToken();
        break;
      case TKCOMT:
        NextToken();
        break;
      case TKSPACE:
        AddDispItem(Mach.Control, "", DIBLANKLINE);
        NextToken();
        break;
      case TKOPTION: {
        // Text still pending goes out first, so that the items keep their order in the script.
        FlushDispText();
        NextToken();
        // The parentheses are optional, but once opened they must be closed; the item is the same
        // either way.
        const bool Paren = TOKTYP == TKLPREN;
        if (Paren) NextToken();
        if (TOKTYP != TKSTRL) SyntaxErrorEF("String literal");
        AddDispItem(Mach.Control, TOKEN, DICLIKLABEL);
        if (Paren) {
          NextToken();
          if (TOKTYP != TKRPREN) SyntaxErrorEF("\")\"");
        }
        // One option is enough to turn Continue off and Cancel on, whatever was set above, so that
        // the operator answers by choosing an option or cancelling.
        Buttons(DialogOfScript(), false, true);
        NextToken();
        break;
      }
      case TKDISPEND:
        NextToken();
        More = false;
        break;
      default:
        // Any other token ends the list without being consumed and is left for the command loop;
        // DISPEND is consumed.
        More = false;
    }
  }
  FlushDispText();
  if (!EXECOK) return;
  ScrTrace("  Display Wait");
  ShowDialog(!NW);
}

void TScripter::ExPause() {
  msg::EMCMSG(Mach.Control, msg::CCDISPCLEAR, 1);
  AddDispItem(Mach.Control, "Script Paused.", DICLIKLABEL);
  // A pause can be continued or cancelled, and unlike DISPLAY it has no form that does not wait.
  Buttons(DialogOfScript(), true, true);
  if (TOKTYP == TKSTRL) {
    DISPTEXT = TOKEN;
    NextToken();
  }
  FlushDispText();
  if (!EXECOK) return;
  ScrTrace("  Display Wait");
  ShowDialog(true);
}

void TScripter::ExShowHide(TTokTyp TT) {
  if (TOKTYP == TKWINDOW) {
    NextToken();
    SkipEquals();
  }
  // The whole list is read before any window changes, so an error in a later name leaves all of
  // them as they were.
  std::vector<forms::TFormID> Windows;
  for (;;) {
    Windows.push_back(GetWindowID());
    if (TOKTYP != TKCOMMA) break;
    NextToken();
  }
  if (!EXECOK) return;
  // Raises a script error when no script thread runs this interpreter, which is why it comes after
  // the EXECOK test.
  TOCLThread* T = &ThreadOfScript();
  for (const forms::TFormID FI : Windows) {
    if (TT == TKSHOW)
      OnInterface([T, FI] { T->DoShowWindow(FI); });
    else
      OnInterface([T, FI] { T->DoHideWindow(FI); });
  }
}

void TScripter::ExWindow() {
  forms::TFormID FI;
  const int32_t WH = GetWindowHandle(FI);
  // Changes are kept in script order, so a side named twice takes its last value.
  std::vector<std::pair<TTokTyp, int32_t>> Changes;
  for (;;) {
    const TTokTyp FC = TOKTYP;
    if (FC != TKTOP && FC != TKLEFT && FC != TKWIDTH && FC != TKHEIGHT)
      SyntaxError("Invalid WINDOW function: " + TOKEN);
    NextToken();
    SkipEquals();
    Changes.emplace_back(FC, GetNumber(0, 2000));
    if (TOKTYP != TKCOMMA) break;
    NextToken();
  }
  // A window without a handle is skipped without an error, after its operands have been read.
  if (!EXECOK || WH == 0) return;
  forms::TFormRegistry& Forms = ThreadOfScript().Forms();
  OnInterface([FI, &Changes, &Forms] {
    // Starting from the present bounds keeps the sides that were not named: TOP=10,WIDTH=300
    // leaves Left and Height alone. Setting them together changes the window once.
    forms::TFormBounds B = forms::GetFormBounds(Forms, FI);
    for (const auto& [FC, NV] : Changes)
      (FC == TKTOP ? B.Top : FC == TKLEFT ? B.Left : FC == TKWIDTH ? B.Width : B.Height) = NV;
    forms::SetFormBounds(Forms, FI, B);
  });
}

void TScripter::ExColour(TTokTyp TT) {
  uint32_t C = 0;
  if (TOKTYP == TKNUMB)
    C = static_cast<uint32_t>(TOKVAL);
  else if (!ColourOfWord(TOKTYP, C))
    SyntaxErrorEF("Colour constant or value");
  NextToken();
  if (!EXECOK) return;
  ScrTrace("  Colour");
  TScriptDialogState* D = DialogOfScript();
  // Without a dialog the colour is checked for syntax and then dropped.
  if (!D) return;
  OnInterface([TT, C, D] {
    if (TT == TKBCOLOUR) SetScriptFormColour(*D, C);
    if (TT == TKTCOLOUR) SetScriptTextColour(*D, C);
    if (TT == TKHCOLOUR) SetScriptHiltColour(*D, C);
  });
}

void TScripter::ExSleep() {
  // Without a number the script sleeps one second.
  int32_t MS = 1000;
  if (TOKTYP == TKNUMB) {
    // Capped before the cast: 5000000000 becomes 2147483647 instead of wrapping.
    MS = static_cast<int32_t>(std::min<int64_t>(TOKVAL, INT32_MAX));
    NextToken();
  }
  if (!EXECOK) return;
  ScrTrace("  Sleep");
  // A hexadecimal value can be negative, $FFFFFFFF being -1; it sleeps 0 ms.
  Host().SleepMs(MS > 0 ? MS : 0);
}

}  // namespace orvix::script
