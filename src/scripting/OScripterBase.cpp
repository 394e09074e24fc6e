/*
 * Scans a script held in SCRSTREAM by keeping two look-aheads: one character in CURCHAR and one
 * token in TOKEN, TOKTYP and TOKVAL. Loading resets the position and primes both. NextToken then
 * chooses a scanner by the first character of the token and leaves CURCHAR just past what it read.
 * The operand parsers expect their operand to be the current token already and leave the token
 * after it current, so they can be called one after another. Errors leave through EScriptError,
 * not through a return value.
 */
#include "scripting/OScripterBase.h"

#include <cstdio>

#include "operator/ControlMessages.h"
#include "base/FileIO.h"
#include "base/StrUtils.h"

namespace orvix::script {

namespace {

// These tests compare plain ASCII ranges, so an accented letter is not alphabetic and ends up as
// an invalid character in NextToken.
bool IsWhite(char C) { return C == TB || C == LF || C == CR || C == SP; }
bool IsAlpha(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsAlnum(char C) { return IsAlpha(C) || IsDigit(C); }
// Returns -1 for anything that is not a hexadecimal digit; ScanHexNumber uses that to find the end
// of the number.
int HexValue(char C) {
  if (IsDigit(C)) return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// TKNONE means that C is no token by itself. '<' is left out because the next character decides
// between TKLT and TKNE.
TTokTyp OneCharToken(char C) {
  switch (C) {
    case '(': return TKLPREN;
    case ')': return TKRPREN;
    case '+': return TKPLUS;
    case ',': return TKCOMMA;
    case ':': return TKCOLON;
    case '=': return TKEQ;
    case '[': return TKLSQBK;
    case ']': return TKRSQBK;
    default: return TKNONE;
  }
}

}  // namespace

TScripterBase::TScripterBase() = default;

TScripterBase::~TScripterBase() = default;

void TScripterBase::LoadFromFile(const std::string& SP) {
  SCRIPTPATH = SP;
  std::string Text;
  try {
    Text = ReadWholeFile(SP);
  } catch (const std::exception& E) {
    // ScriptError throws, so a file that cannot be read never reaches LoadFromText and the
    // previous SCRSTREAM stays in place.
    ScriptError("Error opening file \"" + SP + "\":-" + CR + E.what());
  }
  LoadFromText(Text, SP);
}

void TScripterBase::LoadFromText(const std::string& Text, const std::string& SP) {
  SCRIPTPATH = SP;
  SCRSTREAM = Text;
  StreamPos = 0;
  LINENUMBER = 1;
  PREVLINE.clear();
  CURRLINE.clear();
  PrimeScanner();
}

// Starts the same text again without reloading it; unlike LoadFromText it keeps PREVLINE.
void TScripterBase::RewindScanner() {
  StreamPos = 0;
  LINENUMBER = 1;
  CURRLINE.clear();
  PrimeScanner();
}

// The order matters: NextToken looks at CURCHAR first, so a character must have been read before
// it. An error in the first token is already raised here.
void TScripterBase::PrimeScanner() {
  NextChar();
  NextToken();
}

void TScripterBase::NextChar() {
  // A stopped script reads nothing more: it sees the end of its file.
  if (!SCANENABLED) {
    CURCHAR = EF;
    return;
  }
  if (StreamPos >= SCRSTREAM.size()) {
    CURCHAR = EF;
  } else {
    CURCHAR = SCRSTREAM[StreamPos++];
  }
  // CURRLINE gathers printable characters only, look-ahead included; line ends, tabs and the EF
  // mark stay out of it.
  if (static_cast<unsigned char>(CURCHAR) >= 32) CURRLINE += CURCHAR;
}

// Moves the stream only. CURCHAR and the current token still belong to the old place until the
// scanner is primed again.
void TScripterBase::SetSrcPosition(int32_t SP) {
  StreamPos = SP < 0 ? 0 : std::min<size_t>(static_cast<size_t>(SP), SCRSTREAM.size());
}

int32_t TScripterBase::LineNumOfSrcPos(int32_t SP) const {
  int32_t N = 1;
  size_t End = SP < 0 ? 0 : std::min<size_t>(static_cast<size_t>(SP) + 1, SCRSTREAM.size());
  for (size_t I = 0; I < End; ++I)
    if (SCRSTREAM[I] == LF) ++N;
  return N;
}

void TScripterBase::SkipWhiteSpace() {
  while (IsWhite(CURCHAR)) {
    if (CURCHAR == LF) {
      ++LINENUMBER;
      // Blank lines do not replace PREVLINE, so it holds the last line that had text.
      if (!Trim(CURRLINE).empty()) PREVLINE = CURRLINE;
      CURRLINE.clear();
    }
    NextChar();
  }
}

void TScripterBase::NextToken() {
  TOKEN.clear();
  TOKTYP = TKNONE;
  SkipWhiteSpace();
  const char C = CURCHAR;
  // EF is not consumed, so further calls keep giving TKEOFIL.
  if (C == EF) {
    TOKTYP = TKEOFIL;
  } else if (C == '$') {
    ScanHexNumber();
  } else if (C == '&') {
    ScanParameter();
  } else if (C == QU) {
    ScanStringLiteral();
  } else if (OneCharToken(C) != TKNONE) {
    TOKTYP = OneCharToken(C);
    TOKEN = C;
    NextChar();
  } else if (C == '<') {
    TOKTYP = TKLT;
    NextChar();
    if (CURCHAR == '>') {
      TOKTYP = TKNE;
      NextChar();
    }
  } else if (C == '*' || C == '/' || C == ';') {
    ScanComment();
  } else if (IsDigit(C)) {
    if (OCTALMODE)
      ScanOctalNumber();
    else
      ScanDecimalNumber();
  } else if (IsAlpha(C)) {
    ScanWord();
  } else {
    char Code[8];
    // The cast to unsigned keeps a character above 127 at two hexadecimal digits instead of a
    // sign-extended value.
    std::snprintf(Code, sizeof Code, "%02X", static_cast<unsigned char>(C));
    SyntaxErrorCh(std::string("Invalid character: \"") + C + "\"($" + Code + ")");
  }
  // The test comes after the scan, so it also covers a string that arrived through a call
  // parameter.
  if (TOKTYP == TKSTRL && TOKEN.find('&') != std::string::npos) SubstituteBIVars();
}

void TScripterBase::ScanHexNumber() {
  TOKEN = "$";
  NextChar();
  uint64_t V = 0;
  int Digits = 0;
  while (HexValue(CURCHAR) >= 0) {
    TOKEN += CURCHAR;
    V = V * 16 + static_cast<uint64_t>(HexValue(CURCHAR));
    if (V > 0xFFFFFFFFull) V = 0x100000000ull;  // too large; stays too large
    ++Digits;
    NextChar();
  }
  if (Digits == 0 || V > 0xFFFFFFFFull) SyntaxErrorCh("Invalid Hexadecimal");
  // The 32 bits are taken as signed: $FFFFFFFF gives -1, $7F gives 127.
  TOKVAL = static_cast<int32_t>(static_cast<uint32_t>(V));
  TOKTYP = TKNUMB;
}

void TScripterBase::ScanParameter() {
  TOKEN = "&";
  NextChar();
  if (!IsDigit(CURCHAR)) SyntaxErrorCh("Invalid Parameter specifier &");
  const int D = CURCHAR - '0';
  TOKEN += CURCHAR;
  TOKVAL = D;
  NextChar();
  TOKTYP = TKPARM;
  // The argument's text, type and value replace the token, so the parsers see it as if it stood in
  // the script. An absent argument yields TKNONE with empty text, which the condition operands
  // accept.
  const TParmRec& P = PARAMETERS[D];
  TOKEN = P.PARMSTR;
  TOKTYP = P.PARMTYP;
  TOKVAL = P.PARMVAL;
}

// A doubled quote stands for one quote: 'IT''S' gives IT'S. The NextChar at the top of the loop
// skips the opening quote on the first pass and the second quote of a pair on later ones.
void TScripterBase::ScanStringLiteral() {
  for (;;) {
    NextChar();
    while (CURCHAR != LF && CURCHAR != CR && CURCHAR != QU && CURCHAR != EF) {
      TOKEN += CURCHAR;
      NextChar();
    }
    if (CURCHAR != QU) SyntaxError("Unterminated string: \"" + TOKEN + "\"");
    NextChar();
    if (CURCHAR != QU) break;
    TOKEN += QU;
  }
  TOKTYP = TKSTRL;
}

void TScripterBase::ScanComment() {
  TOKTYP = TKCOMT;
  while (CURCHAR != LF && CURCHAR != CR && CURCHAR != EF) NextChar();
}

void TScripterBase::ScanDecimalNumber() {
  constexpr uint64_t MaxWord = 68719476735ull;  // all 36 bits of a word
  uint64_t V = 0;
  while (IsDigit(CURCHAR)) {
    TOKEN += CURCHAR;
    // Once V is past the limit it no longer grows, so a long run of digits cannot overflow 64 bits
    // and is still refused below.
    if (V <= MaxWord) V = V * 10 + static_cast<uint64_t>(CURCHAR - '0');
    NextChar();
  }
  if (V > MaxWord) SyntaxErrorCh("Invalid numeric");
  TOKVAL = static_cast<int64_t>(V);
  TOKTYP = TKNUMB;
}

// Reads digits in base 8 while OCTALMODE is on: 377 gives 255.
void TScripterBase::ScanOctalNumber() {
  TOKVAL = 0;
  if (CURCHAR == '8' || CURCHAR == '9') SyntaxErrorCh("Invalid octal digit");
  uint32_t V = 0;
  while (CURCHAR >= '0' && CURCHAR <= '7') {
    TOKEN += CURCHAR;
    V = V * 8 + static_cast<uint32_t>(CURCHAR - '0');
    NextChar();
  }
  TOKVAL = static_cast<int32_t>(V);
  TOKTYP = TKNUMB;
}

void TScripterBase::ScanWord() {
  while (IsAlnum(CURCHAR)) {
    TOKEN += CURCHAR;
    NextChar();
  }
  TOKTYP = TKWORD;
  TOKEN = UpperCase(TOKEN);
  // The index of the matching entry becomes the token type, so Keywords must stay in the order of
  // TTokTyp. Words are compared in upper case, which makes keywords case-insensitive.
  for (int KI = 0; KI < TokTypCount; ++KI) {
    if (TOKEN == Keywords[KI]) {
      TOKTYP = TTokTyp(KI);
      break;
    }
  }
}

bool TScripterBase::GetOnOff() {
  if (TOKTYP == TKEQ) NextToken();
  if (TOKTYP != TKON && TOKTYP != TKOFF) SyntaxErrorEF("ON or OFF");
  const bool Result = TOKTYP == TKON;
  NextToken();
  return Result;
}

std::string TScripterBase::GetStrExpr() {
  std::string Result;
  for (;;) {
    if (TOKTYP != TKNUMB && TOKTYP != TKSTRL && TOKTYP != TKWORD) SyntaxErrorEF("String expression");
    // Adds the token's text, not its value: 'A' + $FF gives A$FF.
    Result += TOKEN;
    NextToken();
    if (TOKTYP != TKPLUS) return Result;
    NextToken();
  }
}

// A bound of 0 means no bound of its own: V1 = 0 skips the lower test, so $FFFFFFFF can come back
// as -1, and V2 = 0 allows up to INT32_MAX.
int32_t TScripterBase::GetNumber(int64_t V1, int64_t V2) {
  if (TOKTYP != TKNUMB) SyntaxErrorEF("Numeric value");
  if (V1 != 0 && TOKVAL < V1) SyntaxErrorTk("Value too small. Min allowed=" + std::to_string(V1));
  if (V2 == 0 || V2 > INT32_MAX) V2 = INT32_MAX;  // only a word takes more
  if (TOKVAL > V2) SyntaxErrorTk("Value too large. Max allowed=" + std::to_string(V2));
  const auto Result = static_cast<int32_t>(TOKVAL);
  NextToken();
  return Result;
}

int64_t TScripterBase::GetWord() {
  if (TOKTYP != TKNUMB) SyntaxErrorEF("Numeric value");
  const int64_t Result = TOKVAL;
  NextToken();
  return Result;
}

std::string TScripterBase::StringOperand() {
  if (TOKTYP != TKSTRL && TOKTYP != TKNONE) SyntaxErrorEF("String Operand");
  // Upper case on both sides of a condition makes string comparison ignore case.
  std::string S = UpperCase(TOKEN);
  NextToken();
  return S;
}

int32_t TScripterBase::NumericOperand() {
  int32_t V = 0;
  switch (TOKTYP) {
    case TKNONE:
      break;
    case TKSTRL:
      if (!StrToInt32(TOKEN, V)) SyntaxErrorTk("Invalid numeric string value");
      break;
    case TKINSTCTR:
      V = InstCtrOperand();
      break;
    case TKOPTNUM:
      V = OptNumOperand();
      break;
    default:
      SyntaxErrorEF("Numeric Operand");
  }
  NextToken();
  return V;
}

int32_t TScripterBase::NumericValue() {
  int32_t V = 0;
  if (TOKTYP == TKNUMB)
    V = TOKVAL;
  else if (TOKTYP != TKNONE)
    SyntaxErrorEF("Numeric Value");
  NextToken();
  return V;
}

bool TScripterBase::GetCondition(bool ST) {
  std::string S1;
  int32_t V1 = 0;
  if (ST)
    S1 = StringOperand();
  else
    V1 = NumericOperand();
  if (TOKTYP != TKEQ && TOKTYP != TKNE) SyntaxErrorEF("\"=\" or \"<>\"");
  const bool NotEqual = TOKTYP == TKNE;
  NextToken();
  // The start value is the neutral one: true for <>, where every value must differ, false for =,
  // where one match is enough. With B on the left and the list A,B, = goes false, true and <> goes
  // true, false.
  bool Result = NotEqual;
  for (;;) {
    bool Same;
    if (ST)
      Same = StringOperand() == S1;
    else
      Same = NumericValue() == V1;
    if (NotEqual)
      Result = Result && !Same;
    else
      Result = Result || Same;
    // The list is read to its end even when the result is settled, so that the scanner stands
    // after the condition.
    if (TOKTYP != TKCOMMA) return Result;
    NextToken();
  }
}

void TScripterBase::ScriptError(const std::string& ES) const { throw EScriptError(ES); }

void TScripterBase::SyntaxError(const std::string& ES) const { ScriptError("Syntax Error: " + ES); }

void TScripterBase::SyntaxErrorCh(const std::string& ES) const {
  ScriptError(ES + " character: \"" + CURCHAR + "\"");
}

void TScripterBase::SyntaxErrorTk(const std::string& ES) const {
  ScriptError(ES + ": \"" + TOKEN + "\"");
}

void TScripterBase::SyntaxErrorEF(const std::string& ES) const {
  ScriptError(ES + " expected, found: \"" + TOKEN + "\"");
}

}  // namespace orvix::script
