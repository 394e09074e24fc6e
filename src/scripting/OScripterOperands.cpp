// Operands shared by the commands: tape references, file specifications,
// window words.
#include "channels/XChanDevs.h"
#include "operator/Settings.h"
#include "scripting/InterfaceCall.h"
#include "scripting/OCLThread.h"
#include "scripting/OScripter.h"

namespace orvix::script {

// Makes the equals sign optional: with or without it the scanner ends on the value.
void TScripter::SkipEquals() {
  if (TOKTYP == TKEQ) NextToken();
}

int32_t TScripter::GetTapeRef() {
  if (TOKTYP != TKTAPE) SyntaxErrorEF("TAPE");
  NextToken();
  SkipEquals();
  return GetTapeUnit();
}

// Takes a plain number as the address unchanged, or a channel letter A to H with a unit 0 to 9.
// For "B1", C is 'B' and U is 1, and TapeUnitAddress turns "B1" into the address.
int32_t TScripter::GetTapeUnit() {
  int32_t Result = 0;
  if (TOKTYP == TKNUMB) {
    if (TOKVAL > INT32_MAX) SyntaxErrorTk("Invalid tape address");
    Result = static_cast<int32_t>(TOKVAL);
  } else if (TOKTYP == TKWORD) {
    const char C = TOKEN[0];
    if (C < 'A' || C > 'H') SyntaxError(std::string("Invalid tape channel: ") + C);
    const std::string Rest = TOKEN.substr(1);
    int U = -1;
    // At most eight digits reach stoi, so 99999999 still fits an int and cannot overflow. An empty
    // or non-numeric rest leaves U at -1, which the range test rejects. Leading zeros drop out:
    // "B01" also becomes "B1".
    if (!Rest.empty() && Rest.size() < 9 && Rest.find_first_not_of("0123456789") == std::string::npos)
      U = std::stoi(Rest);
    if (U < 0 || U > 9) SyntaxError("Invalid tape unit number: " + Rest);
    Result = chan::TapeUnitAddress(std::string{C, static_cast<char>('0' + U)});
  } else {
    SyntaxErrorEF("Tape address");
  }
  NextToken();
  return Result;
}

// An empty result stands for the scratch choice; the state commands refuse it because they need a
// real file.
std::string TScripter::GetFileSpec() {
  if (TOKTYP == TKSCRTCH) {
    NextToken();
    return "";
  }
  if (TOKTYP != TKFILE) SyntaxErrorEF("FILE");
  NextToken();
  SkipEquals();
  if (TOKTYP == TKSTRL) return GetStrExpr();
  if (TOKTYP != TKOPNDLG) SyntaxErrorEF("File Name");
  NextToken();
  std::string FN = GetStrExpr();
  // The configuration window's dialog; its starting name stays when cancelled.
  return OnInterface([this, FN] {
    std::string S = FN;
    config::OpenFileDialog(Mach.Folders, config::FGSAM, S, false);
    return S;
  });
}

std::string TScripter::GetSaveFileSpec() {
  if (TOKTYP == TKTO) {
    NextToken();
    return GetFileSpec();
  }
  // With neither TO nor FILE no token is consumed and the name is empty, so the file operand may
  // be left out. After TO it is compulsory.
  return TOKTYP == TKFILE ? GetFileSpec() : std::string();
}

forms::TFormID TScripter::GetWindowID() {
  forms::TFormID FI;
  switch (TOKTYP) {
    case TKMAIN: FI = forms::FICONSOLE; break;
    case TKREADER: FI = forms::FIREADER; break;
    case TKPRINTR: FI = forms::FIPRINTER; break;
    case TKPUNCH: FI = forms::FIPUNCH; break;
    case TKTAPE: FI = forms::FITAPEDRVS; break;
    case TKTAPVIEW: FI = forms::FITAPEVIEW; break;
    case TKTRACE: FI = forms::FITRACE; break;
    case TKCORE: FI = forms::FICOREVIEW; break;
    case TKPLOT: FI = forms::FICOREPLOT; break;
    default: SyntaxErrorTk("Unknown window ID");
  }
  NextToken();
  return FI;
}

// Hands back the window's ID through FI along with its handle. The registry is fetched before the
// lookup is passed to the interface thread.
int32_t TScripter::GetWindowHandle(forms::TFormID& FI) {
  FI = GetWindowID();
  const forms::TFormID ID = FI;
  const forms::TFormRegistry& Forms = ThreadOfScript().Forms();
  return OnInterface([ID, &Forms] { return forms::GetFormControl(Forms, ID).FCFormHandle; });
}

}  // namespace orvix::script
