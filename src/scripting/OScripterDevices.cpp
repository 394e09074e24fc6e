// Commands on the units: MOUNT, LOAD, RELOAD, REWIND, READER, PRINTER, PUNCH,
// SAVE, ZAP, TEXTLOAD, DEBUG and SET TAPE ... PROTECT.
#include "channels/Device.h"
#include "channels/DevTAP.h"
#include "channels/XChanDevs.h"
#include "operator/ControlMessages.h"
#include "operator/DeviceMessages.h"
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OScripter.h"

namespace orvix::script {

namespace {

// The unit table is read on the interface thread; 0 stands for no such unit. The two functions
// below work alike for the printer and the punch.
int32_t ReaderAddress(const TMachine& M) {
  return OnInterface([&M] { return M.Registry.RdrDev ? M.Registry.RdrDev->DevAddr : 0; });
}

int32_t PrinterAddress(const TMachine& M) {
  return OnInterface([&M] { return M.Registry.LstDev ? M.Registry.LstDev->DevAddr : 0; });
}

int32_t PunchAddress(const TMachine& M) {
  return OnInterface([&M] { return M.Registry.PunDev ? M.Registry.PunDev->DevAddr : 0; });
}

void Send(TMachine& M, int32_t DA, uint16_t FC, int32_t P = 0, const std::string& S = "") {
  msg::IOCMSG(M, static_cast<uint16_t>(DA), FC, P, S);
}

}  // namespace

// READER and PUNCH are consumed here, while GetTapeRef is entered with TAPE still the current
// token. Without Punch, the word PUNCH is a syntax error.
int32_t TScripter::GetDeviceAddr(const std::string& Expected, bool Punch) {
  if (TOKTYP == TKREADER) {
    NextToken();
    return ReaderAddress(Mach);
  }
  if (Punch && TOKTYP == TKPUNCH) {
    NextToken();
    return PunchAddress(Mach);
  }
  if (TOKTYP != TKTAPE) SyntaxErrorEF(Expected);
  return GetTapeRef();
}

void TScripter::ExLoad(TTokTyp TT) {
  // The punch takes a deck too: the cards it punches go after it.
  const int32_t DA = GetDeviceAddr("TAPE or READER", true);
  std::string FN;
  // RELOAD takes no file name; its message goes out without one.
  if (TT != TKRELOAD) FN = GetFileSpec();
  // The operands are read before this test, so a command that is not to be executed still leaves
  // the scanner at the next command. The other commands here follow the same order.
  if (!EXECOK) return;
  if (TT == TKRELOAD)
    Send(Mach, DA, chan::FCRELOAD);
  else
    Send(Mach, DA, chan::FCOPEN, 0, FN);
}

void TScripter::ExRewind() {
  const int32_t DA = GetDeviceAddr("TAPE or READER");
  if (EXECOK) Send(Mach, DA, chan::FCREWIND);
}

void TScripter::ExReader() {
  uint16_t FC;
  std::string S;
  switch (TOKTYP) {
    case TKCLEAR:
      NextToken();
      FC = chan::FCCLOSE;
      break;
    case TKCARD:
      NextToken();
      FC = chan::FCLODREC;
      S = GetStrExpr();
      break;
    case TKLOAD:
      NextToken();
      FC = chan::FCLODFIL;
      S = GetFileSpec();
      break;
    default:
      // This call throws, so FC has a value whenever the switch is left.
      SyntaxErrorEF("CLEAR, CARD or LOAD");
  }
  if (EXECOK) Send(Mach, ReaderAddress(Mach), FC, 0, S);
}

void TScripter::ExPrinter() { ExClearOrSave(PrinterAddress); }

void TScripter::ExPunch() { ExClearOrSave(PunchAddress); }

// Address is called only when the command is executed, so a skipped one makes no call to the
// interface thread for it.
void TScripter::ExClearOrSave(int32_t (*Address)(const TMachine&)) {
  uint16_t FC;
  std::string S;
  if (TOKTYP == TKSAVE) {
    NextToken();
    if (TOKTYP == TKTO) NextToken();
    FC = chan::FCSAVFIL;
    S = GetFileSpec();
  } else if (TOKTYP == TKCLEAR) {
    NextToken();
    FC = chan::FCCLEAR;
  } else {
    SyntaxErrorEF("CLEAR or SAVE");
  }
  if (EXECOK) Send(Mach, Address(Mach), FC, 0, S);
}

void TScripter::ExSave() {
  int32_t DA;
  if (TOKTYP == TKSTATE) {
    // STATE is still the current token when ExSaveState starts.
    ExSaveState();
    return;
  }
  if (TOKTYP == TKPRINTR) {
    NextToken();
    DA = PrinterAddress(Mach);
  } else if (TOKTYP == TKPUNCH) {
    NextToken();
    DA = PunchAddress(Mach);
  } else if (TOKTYP == TKTAPE) {
    DA = GetTapeRef();
  } else {
    SyntaxErrorEF("PUNCH, PRINTER or TAPE");
  }
  // With no file given, the message carries an empty name.
  const std::string FN = GetSaveFileSpec();
  if (!EXECOK) return;
  ScrTrace("  Save");
  Send(Mach, DA, chan::FCSAVE, 0, FN);
}

void TScripter::SetTapeProtect() {
  const int32_t DA = GetTapeRef();
  if (TOKTYP != TKWRPROT) SyntaxErrorEF("WRPROT");
  NextToken();
  const bool B = GetOnOff();
  // The message parameter is 1 for ON and 0 for OFF.
  if (EXECOK) Send(Mach, DA, chan::FCWRPROT, B ? 1 : 0);
}

void TScripter::ExZap() {
  const int32_t DA = GetDeviceAddr("TAPE or READER");
  if (TOKTYP == TKLSQBK) NextToken();
  const int32_t N = GetNumber(0, 2147483647);
  if (TOKTYP != TKRSQBK) SyntaxErrorEF("]");
  NextToken();
  if (TOKTYP != TKEQ) SyntaxErrorEF("=");
  NextToken();
  const int32_t V = GetNumber(0, 255);
  if (!EXECOK) return;
  ScrTrace("  Zap");
  // One change takes two messages, first the number in brackets and then the value. READER [10] =
  // 255 sends FCZAPA with 10, then FCZAPV with 255.
  Send(Mach, DA, chan::FCZAPA, N);
  // Keeps the low byte: $FFFFFFFF passes GetNumber as -1 and is sent as 255.
  Send(Mach, DA, chan::FCZAPV, V & 255);
}

// Appends strings and included files to the machine's list in script order until the closing
// TEXTLOAD, which it consumes. Lines from an earlier command stay in front unless CLEAR came
// first.
void TScripter::TextLoadCollect() {
  for (;;) {
    switch (TOKTYP) {
      case TKSTRL:
        // The call reads TOKEN itself, so it must be finished before NextToken replaces the text.
        if (EXECOK) OnInterface([this] { Mach.TextStringList.push_back(TOKEN); });
        NextToken();
        break;
      case TKCOMT:
        NextToken();
        break;
      case TKINCLUDE: {
        NextToken();
        std::string FN = GetFileSpec();
        if (EXECOK) {
          paths::CheckSearchPath(Mach.Folders, FN);
          std::vector<std::string> Lines;
          try {
            // The file is read before the list is touched, so a failed INCLUDE adds none of its
            // lines and keeps those already collected.
            Lines = ReadLines(FN);
          } catch (const std::exception& E) {
            ScriptError(std::string("TEXTLOAD INCLUDE: ") + E.what());
          }
          OnInterface([this, &Lines] {
            std::vector<std::string>& List = Mach.TextStringList;
            List.insert(List.end(), Lines.begin(), Lines.end());
          });
        }
        break;
      }
      case TKTEXTLOAD:
        NextToken();
        return;
      default:
        SyntaxErrorEF("String, INCLUDE or TEXTLOAD");
    }
  }
}

// Runs after the closing TEXTLOAD, or at once when the command names only a destination. It does
// not empty the list, so a later TEXTLOAD SAVE can write what an earlier one sent to the reader.
void TScripter::TextLoadFinish() {
  switch (TOKTYP) {
    case TKREADER:
      NextToken();
      // The message holds no text; the lines themselves are in TextStringList.
      if (EXECOK) Send(Mach, ReaderAddress(Mach), chan::FCLODTSL);
      break;
    case TKSAVE: {
      NextToken();
      bool BM = false;
      if (TOKTYP == TKBCD) {
        BM = true;
        NextToken();
      }
      const std::string FN = GetFileSpec();
      if (!EXECOK) break;
      OnInterface([this, FN, BM] {
        const std::string Out = paths::OutputFilePath(Mach.Folders, FN);
        // With BCD the list goes through the channel code's converter, otherwise it is written as
        // plain lines.
        if (BM)
          chan::SaveTextListToBCD(Mach.TextStringList, Out);
        else
          WriteLinesAtomic(Out, Mach.TextStringList);
      });
      break;
    }
    case TKEND:
      NextToken();
      break;
    case TKEOFIL:
      SyntaxError("TEXTLOAD command must be terminated by another TEXTLOAD");
    default:
      SyntaxErrorEF("READER or SAVE");
  }
}

void TScripter::ExTextLoad() {
  if (TOKTYP == TKCLEAR) {
    if (EXECOK) OnInterface([this] { Mach.TextStringList.clear(); });
    NextToken();
  }
  // SAVE or READER at this point means there is nothing to collect: the list goes out as it
  // stands.
  if (TOKTYP != TKSAVE && TOKTYP != TKREADER) TextLoadCollect();
  TextLoadFinish();
}

void TScripter::ExDebug() {
  // The name is the text of whatever token follows, copied because NextToken overwrites TOKEN.
  // With no reader nothing is written, but the token is still consumed.
  const std::string FN = TOKEN;
  if (EXECOK)
    OnInterface([this, FN] {
      if (Mach.Registry.RdrDev) Mach.Registry.RdrDev->DumpToFile(FN);
    });
  NextToken();
}

}  // namespace orvix::script
