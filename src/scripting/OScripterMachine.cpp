// Commands that configure and operate the machine: CONFIG, PRESS, CHKICTR,
// CORE, SET, ENTER and ADRSTOP.
#include "channels/CharCodes.h"
#include "channels/XChanDevs.h"
#include "operator/ControlMessages.h"
#include "base/StrUtils.h"
#include "processor/FCoreView.h"
#include "processor/FStops.h"
#include "processor/XCPU.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripter.h"
#include "scripting/ScriptDialogState.h"

namespace orvix::script {

namespace {
// Read on the interface thread and afresh for each command, because CORE SIZE can change it
// between two commands.
int32_t CoreSizeNow(const TMachine& M) { return OnInterface([&M] { return M.Storage.CoreSize; }); }
}  // namespace

void TScripter::ExConfig() {
  const TTokTyp FT = TOKTYP;
  if (FT != TKADD && FT != TKDEL && FT != TKSET)
    SyntaxErrorEF("\"ADD\" \"DEL\" or \"SET\" Config function type");
  NextToken();
  // Carries the one operand to the message: a channel count of at most 8, a tape address, or 0 for
  // ALL, so CONFIG DEL ALL sends CCTAPEDEL with 0.
  int32_t DA = 0;
  if (TOKTYP == TKCHANS) {
    if (FT != TKSET) ScriptError("CONFIG CHANNELS function must be \"SET\"");
    NextToken();
    SkipEquals();
    if (TOKTYP != TKNUMB) SyntaxErrorEF("Channel count value");
    if (TOKVAL > 8) SyntaxErrorTk("Invalid channel");
    DA = TOKVAL;
    NextToken();
  } else if (TOKTYP == TKTAPE) {
    DA = GetTapeRef();
  } else if (TOKTYP == TKALL) {
    if (FT != TKDEL) ScriptError("\"ALL\" valid only for CONFIG DEL");
    NextToken();
  } else {
    SyntaxErrorTk("Invalid CONFIG operand");
  }
  if (EXECOK) {
    ScrTrace(std::string("  Config ") + Keywords[FT]);
    msg::EMCMSG(Mach.Control, FT == TKADD ? msg::CCTAPEDEF : FT == TKDEL ? msg::CCTAPEDEL : msg::CCGENCHNS, DA);
  }
  CFGFLAG = true;
}

void TScripter::ExPress() {
  int32_t Code;
  switch (TOKTYP) {
    case TKRESET: Code = msg::CTRESET; break;
    case TKCLEAR: Code = msg::CTCLEAR; break;
    case TKLODCRD: Code = msg::CTLODCRD; break;
    case TKLODTAP: Code = msg::CTLODTAP; break;
    case TKSTART: Code = msg::CTSTART; break;
    default: SyntaxErrorTk("Invalid PRESS option:");
  }
  NextToken();
  // PRESS LOADTAPE B1: the load sequence from another drive than A1.
  int32_t Unit = 0;
  // A following word counts as the drive only if TapeUnitAddress accepts it. Any other word is
  // left for the next command; GetTapeUnit would have raised a syntax error on it. Unit stays 0
  // when no drive is given.
  if (Code == msg::CTLODTAP && (TOKTYP == TKNUMB || (TOKTYP == TKWORD && chan::TapeUnitAddress(TOKEN) >= 0)))
    Unit = GetTapeUnit();
  if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCPRESS, Code, Unit);
}

void TScripter::ExChkICtr() {
  if (TOKTYP != TKNUMB) SyntaxErrorEF("Address value");
  const int32_t SA = GetNumber(0, CoreSizeNow(Mach));
  std::string MS;
  if (TOKTYP == TKSTRL) {
    MS = Trim(TOKEN);
    NextToken();
  }
  if (!EXECOK) return;
  ScrTrace("  IARCheck");
  // One reading serves both the comparison and the text, so the message shows the very value that
  // was judged.
  const int32_t IC = OnInterface([this] { return Mach.Proc.InstCtr; });
  if (SA != IC) {
    if (Thread) ++Thread->ChkICtrMismatches;
    if (TScriptDialogState* D = DialogOfScript()) {
      // The colours are set before the items are added, because AddDialogItem copies TColour into
      // each text item as it is made.
      OnInterface([D] {
        SetScriptFormColour(*D, clRed);
        SetScriptTextColour(*D, clWhite);
      });
    }
    msg::EMCMSG(Mach.Control, msg::CCDISPCLEAR, 1);
    if (TScriptDialogState* D = DialogOfScript()) OnInterface([D] { SetScriptButtons(*D, true, true); });
    AddDispItem(Mach.Control, MS.empty() ? "Unexpected Error:-" : MS, DITEXTLABEL);
    AddDispItem(Mach.Control, "", DIBLANKLINE);
    // Five octal digits hold every address up to 32767: a counter of 9 against an expected 8 is
    // shown as 00011 and 00010.
    AddDispItem(Mach.Control, "The emulator has stopped at address " + codes::IntToOct(IC, 5) + CR +
                    ", but a stop at address " + codes::IntToOct(SA, 5) + " was expected.",
                DITEXTLABEL);
    AddDispItem(Mach.Control, "", DIBLANKLINE);
  }
  ShowDialog(true);
}

void TScripter::ExCore() {
  if (TOKTYP == TKSIZE) {
    NextToken();
    SkipEquals();
    const int32_t N = GetNumber(4096, 32768);
    if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCSETCORSIZ, N);
  } else if (TOKTYP == TKLSQBK) {
    NextToken();
    const int32_t AD = GetNumber(0, CoreSizeNow(Mach));
    if (TOKTYP != TKRSQBK) SyntaxErrorEF("]");
    NextToken();
    // The equals sign is required here, while SIZE takes it as optional through SkipEquals.
    if (TOKTYP != TKEQ) SyntaxErrorEF("=");
    NextToken();
    const int64_t V = GetWord();
    if (EXECOK) OnInterface([this, AD, V] { core::SetCore(Mach, AD, V); });
  } else {
    SyntaxErrorEF("SIZE or \"[\"");
  }
}

void TScripter::ExSet() {
  switch (TOKTYP) {
    case TKSENSW: {
      NextToken();
      if (TOKTYP == TKALL) {
        NextToken();
        // Read once, ahead of the EXECOK test, so that the operand is consumed even when the six
        // messages are not sent.
        const bool B = GetOnOff();
        if (EXECOK)
          for (int I = 1; I <= 6; ++I) msg::EMCMSG(Mach.Control, msg::CCSETSENSW, I, B);
      } else {
        const int32_t N = GetNumber(1, 6);
        const bool B = GetOnOff();
        if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCSETSENSW, N, B);
      }
      break;
    }
    case TKTAPE:
      SetTapeProtect();
      break;
    case TKCPU:
      NextToken();
      SkipEquals();
      if (TOKTYP == TKNUMB) {
        // TOKVAL has to be sent before NextToken replaces it. Without a number the command changes
        // nothing.
        if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCSETCPUTYPE, TOKVAL);
        NextToken();
      }
      break;
    case TKLOG: {
      NextToken();
      const bool B = GetOnOff();
      if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCSETLOG, B);
      break;
    }
    default:
      SyntaxErrorEF("SET command option");
  }
}

void TScripter::ExEnter() {
  if (TOKTYP != TKKEYS) SyntaxErrorEF("SET command option");
  // OCTALMODE has to be on before the number is scanned, which happens in this NextToken or, after
  // an equals sign, in SkipEquals. It is off again before the last NextToken reads what follows
  // the number.
  OCTALMODE = true;
  NextToken();
  SkipEquals();
  OCTALMODE = false;
  if (TOKTYP != TKNUMB) return;
  if (EXECOK) msg::EMCMSG(Mach.Control, msg::CCENTERKEYS, TOKVAL);
  NextToken();
}

void TScripter::ExAdrStop() {
  // 32768 is one past the last address of the largest core ExCore accepts, so OFF moves the stop
  // outside the core while FetchStopStop is still set. A COUNT left out means 1.
  int32_t AD = 32768, SC = 1;
  if (TOKTYP == TKOFF) {
    NextToken();
  } else {
    SkipEquals();
    AD = GetNumber(0, CoreSizeNow(Mach));
    if (TOKTYP == TKCOUNT) {
      NextToken();
      SkipEquals();
      SC = GetNumber(1, 2147483647);
    }
  }
  if (!EXECOK) return;
  // All four fields are written in one call on the interface thread, so address, count and action
  // change together.
  OnInterface([this, AD, SC] {
    stops::TStops& S = Mach.Stops;
    S.FetchStopAddr = static_cast<uint16_t>(AD);
    S.FetchStopCount = static_cast<uint16_t>(SC);
    S.FetchStopStop = true;
    S.FetchStopTrace = false;
  });
}

}  // namespace orvix::script
