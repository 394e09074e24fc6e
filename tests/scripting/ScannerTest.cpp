// The script scanner: token streams, operand parsers and error texts.
#include <cctype>
#include <string>
#include <vector>

#include "processor/XCPU.h"
#include "scripting/OScripter.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::script;

// Helpers that turn a scan into plain text, so a whole token stream or an error message can be
// compared with one string.
class ScannerTest : public MachineTest {
 protected:
  // The tokens of Text, each as its keyword text, with "=value" for numbers,
  // strings and words, up to and including the end of file.
  static std::string Tokens(const std::string& Text, bool Octal = false) {
    TScripterBase S;
    // The mode is set before the load because LoadFromText already scans the first token.
    S.OCTALMODE = Octal;
    S.LoadFromText(Text, "T.EC7");
    std::string Out;
    // The bound ends the loop even if the scanner never delivers the end of the file. A text of
    // more than 100 tokens would be cut off here.
    for (int Guard = 0; Guard < 100; ++Guard) {
      if (!Out.empty()) Out += ' ';
      Out += Describe(S);
      // The end of the file is described before the loop stops, so EOF closes each expected
      // string.
      if (S.TOKTYP == TKEOFIL) break;
      S.NextToken();
    }
    return Out;
  }
  static std::string Describe(const TScripterBase& S) {
    // TKNONE is handled apart and does not index Keywords. The end of the file gets a short name
    // in place of its keyword text.
    std::string D = S.TOKTYP == TKNONE ? "none" : Keywords[S.TOKTYP];
    if (S.TOKTYP == TKEOFIL) D = "EOF";
    if (S.TOKTYP == TKNUMB) D += "=" + std::to_string(S.TOKVAL);
    if (S.TOKTYP == TKSTRL || S.TOKTYP == TKWORD) D += "=" + S.TOKEN;
    return D;
  }
  // The message of the error that scanning Text to its end raises.
  static std::string ScanError(const std::string& Text, bool Octal = false) {
    try {
      // The token text is thrown away, since only the exception matters. It may come from the load
      // itself when the first token is the bad one.
      Tokens(Text, Octal);
    } catch (const EScriptError& E) {
      return E.what();
    }
    return "(no error)";
  }
};

// The error tests use the same pair, with the expected message in the Tokens field.
struct TTokenCase {
  const char* Text;
  const char* Tokens;
};

TEST_F(ScannerTest, TokenStreams) {
  const TTokenCase Cases[] = {
      {"config add tape a1", "CONFIG ADD TAPE word=A1 EOF"},
      {"12AB A12", "number=12 word=AB word=A12 EOF"},
      {"$ff $FFFFFFFF $0", "number=255 number=-1 number=0 EOF"},
      {"2147483647", "number=2147483647 EOF"},
      {"'It''s' '' 'a b'", "string=It's string= string=a b EOF"},
      {"<> < = ( ) [ ] , : +", "<> < = ( ) [ ] , : + EOF"},
      {"* all this\n/ and this\n; and this\nEND", "comment comment comment END EOF"},
      {"IF*x", "IF comment EOF"},
      {"PARM punch Eof bin", "PARM PUNCH EOF BIN EOF"},
      {"label1:label2", "word=LABEL1 : word=LABEL2 EOF"},
      {"\t\r\n  ", "EOF"},
      {"", "EOF"},
      {"GOTO X", "GOTO word=X EOF"},
  };
  // A number ends at the first character that is no digit, so 12AB gives 12 and AB, while A12 is
  // one word. A doubled quote stands for one quote inside a string. $FFFFFFFF fills 32 bits and
  // reads as -1. Comments run to the end of their line and count as tokens.
  for (const auto& C : Cases) EXPECT_EQ(Tokens(C.Text), C.Tokens) << C.Text;
}

TEST_F(ScannerTest, EveryKeywordIsFoundInAnyLetterCase) {
  for (int KI = 0; KI < TokTypCount; ++KI) {
    const std::string K = Keywords[KI];
    // Descriptive entries and punctuation do not begin with a capital letter and are left out
    // here. The index is also the token type, so Keywords must keep the order of the token
    // constants.
    if (K.empty() || !std::isupper(static_cast<unsigned char>(K[0]))) continue;
    std::string Lower = K;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& Ch : Lower) Ch = static_cast<char>(std::tolower(static_cast<unsigned char>(Ch)));
    TScripterBase S;
    S.LoadFromText(Lower, "T");
    EXPECT_EQ(S.TOKTYP, KI) << K;
    EXPECT_EQ(S.TOKEN, K);
  }
  // The descriptive entries and punctuation never match a word.
  EXPECT_EQ(Tokens("number string word comment endoffile"),
            "word=NUMBER word=STRING word=WORD word=COMMENT word=ENDOFFILE EOF");
}

TEST_F(ScannerTest, OctalModeReadsOctalDigitsOnly) {
  // 7 * 64 + 7 * 8 + 7 = 511.
  EXPECT_EQ(Tokens("777", true), "number=511 EOF");
  TScripterBase S;
  S.OCTALMODE = true;
  S.LoadFromText("18", "T");
  // The octal number ends before the 8 without an error. The mode is switched off before the next
  // token, since an 8 at the start of an octal token is invalid.
  EXPECT_EQ(S.TOKVAL, 1);
  S.OCTALMODE = false;
  S.NextToken();
  EXPECT_EQ(Describe(S), "number=8");
  // Octal values wrap at 32 bits.
  EXPECT_EQ(Tokens("77777777777", true), "number=-1 EOF");
}

TEST_F(ScannerTest, ParametersBecomeTheTokensPassed) {
  TScripterBase S;
  // The parameters are set before the load, because the first token, &1, is already replaced
  // during it.
  S.PARAMETERS[1] = TParmRec{"5", TKNUMB, 5};
  S.PARAMETERS[2] = TParmRec{"yes", TKSTRL, 0};
  S.LoadFromText("&1 &2 &3 '&1'", "T");
  EXPECT_EQ(Describe(S), "number=5");
  S.NextToken();
  EXPECT_EQ(Describe(S), "string=yes");
  S.NextToken();
  // A parameter that was never set gives an empty token of no type rather than an error.
  EXPECT_EQ(S.TOKTYP, TKNONE);
  EXPECT_EQ(S.TOKEN, "");
  S.NextToken();
  EXPECT_EQ(Describe(S), "string=&1");  // parameters are not expanded inside strings
}

TEST_F(ScannerTest, ErrorTexts) {
  const TTokenCase Cases[] = {
      {"?", "Invalid character: \"?\"($3F) character: \"?\""},
      {">", "Invalid character: \">\"($3E) character: \">\""},
      {"-", "Invalid character: \"-\"($2D) character: \"-\""},
      {"a.b", "Invalid character: \".\"($2E) character: \".\""},
      {"\x01", "Invalid character: \"\x01\"($01) character: \"\x01\""},
      {"\xE9", "Invalid character: \"\xE9\"($E9) character: \"\xE9\""},
      {"$ 1", "Invalid Hexadecimal character: \" \""},
      {"$123456789;", "Invalid Hexadecimal character: \";\""},
      {"68719476736 ", "Invalid numeric character: \" \""},  // one more than 36 bits
      {"99999999999999999999x", "Invalid numeric character: \"x\""},
      {"&A", "Invalid Parameter specifier & character: \"A\""},
      {"'abc\nX", "Syntax Error: Unterminated string: \"abc\""},
      {"'abc''d\rX", "Syntax Error: Unterminated string: \"abc'd\""},
      {"'abc", "Syntax Error: Unterminated string: \"abc\""},
  };
  // An oversized number is reported by the character after its digits: the blank after
  // 68719476736, which is 2 to the 36th, and the semicolon after nine hexadecimal digits. An open
  // string shows the text gathered up to the CR, the LF or the end, with doubled quotes already
  // reduced.
  for (const auto& C : Cases) EXPECT_EQ(ScanError(C.Text), C.Tokens) << C.Text;
  EXPECT_EQ(ScanError("8", true), "Invalid octal digit character: \"8\"");
}

TEST_F(ScannerTest, EndOfFileIsDeliveredAgainAndAgain) {
  TScripterBase S;
  S.LoadFromText("X", "T");
  // Three steps go beyond the end of this one-word text, so the later ones ask again after the end
  // was delivered.
  for (int I = 0; I < 3; ++I) S.NextToken();
  EXPECT_EQ(S.TOKTYP, TKEOFIL);
}

TEST_F(ScannerTest, LineNumbersAndLineTexts) {
  TScripterBase S;
  S.LoadFromText("ONE\n\n  TWO 2\nTHREE", "T");
  EXPECT_EQ(S.LINENUMBER, 1);
  S.NextToken();
  EXPECT_EQ(S.TOKEN, "TWO");
  EXPECT_EQ(S.LINENUMBER, 3);
  EXPECT_EQ(S.PREVLINE, "ONE");  // the blank line 2 does not count
  S.NextToken();
  S.NextToken();
  EXPECT_EQ(S.LINENUMBER, 4);
  EXPECT_EQ(S.PREVLINE, "  TWO 2");
  EXPECT_EQ(S.LineNumOfSrcPos(0), 1);
  EXPECT_EQ(S.LineNumOfSrcPos(4), 3);
  S.LoadFromText("\nX", "T");
  EXPECT_EQ(S.LineNumOfSrcPos(0), 2);
}

TEST_F(ScannerTest, RewindAndPositionsResumeScanning) {
  TScripterBase S;
  S.LoadFromText("A B\nC D", "T");
  S.NextToken();
  S.NextToken();  // C current
  // The position is taken while C is current and lies behind it, so scanning resumed from here
  // delivers D.
  const int32_t Pos = S.GetSrcPosition();
  S.NextToken();
  S.RewindScanner();
  EXPECT_EQ(S.TOKEN, "A");
  EXPECT_EQ(S.LINENUMBER, 1);
  S.SetSrcPosition(Pos);
  // Setting the position does not change the current token. Priming reads on from the new place
  // and makes its first token current.
  S.PrimeScanner();
  EXPECT_EQ(S.TOKEN, "D");
}

TEST_F(ScannerTest, AStoppedScannerReadsNothingMore) {
  TScripterBase S;
  // The load has already scanned ALPHA, so only BETA is left for the stopped scanner to hold back.
  S.LoadFromText("ALPHA BETA", "T");
  S.SCANENABLED = false;
  S.NextToken();  // the look-ahead blank
  S.NextToken();
  EXPECT_EQ(S.TOKTYP, TKEOFIL);
}

struct TOperandCase {
  const char* Text;
  const char* Result;  // the value, or the error message
};

TEST_F(ScannerTest, OperandParsers) {
  // Runs one operand parser on a fresh scanner and returns its value or its error message as text,
  // so both kinds of result fit one table.
  auto Run = [](const std::string& Text, auto Parse) {
    TScripterBase S;
    S.LoadFromText(Text, "T");
    try {
      return Parse(S);
    } catch (const EScriptError& E) {
      return std::string(E.what());
    }
  };
  auto OnOff = [](TScripterBase& S) { return std::string(S.GetOnOff() ? "on" : "off"); };
  // A string expression joins the texts of its operands. A number adds its written form, not its
  // value, so $1F stays $1F.
  auto StrExpr = [](TScripterBase& S) { return S.GetStrExpr(); };
  // Both limits belong to the range: 1 and 6 are accepted, while 0 and 7 are refused, each with
  // its own message.
  auto Number = [](TScripterBase& S) { return std::to_string(S.GetNumber(1, 6)); };
  auto Any = [](TScripterBase& S) { return std::to_string(S.GetNumber(0, 2000)); };
  const std::vector<std::pair<TOperandCase, std::function<std::string(TScripterBase&)>>> Cases = {
      {{"ON", "on"}, OnOff},
      {{"= off", "off"}, OnOff},
      {{"YES", "ON or OFF expected, found: \"YES\""}, OnOff},
      {{"'A' + 'B' + $1F + X", "AB$1FX"}, StrExpr},
      {{"'A' +", "String expression expected, found: \"\""}, StrExpr},
      {{"(", "String expression expected, found: \"(\""}, StrExpr},
      {{"6", "6"}, Number},
      {{"0", "Value too small. Min allowed=1: \"0\""}, Number},
      {{"7", "Value too large. Max allowed=6: \"7\""}, Number},
      {{"X", "Numeric value expected, found: \"X\""}, Number},
      {{"2500", "Value too large. Max allowed=2000: \"2500\""}, Any},
      {{"$FFFFFFFF", "-1"}, Any},
  };
  for (const auto& [C, Parse] : Cases) EXPECT_EQ(Run(C.Text, Parse), C.Result) << C.Text;
}

TEST_F(ScannerTest, Conditions) {
  // Octal 0144 is 100 in decimal, the value the INSTCTR cases compare with.
  cpu::InstCtr = 0144;
  auto Eval = [](const std::string& Text, bool ST) {
    TScripter S(Machine);
    S.LoadFromText(Text, "T");
    try {
      // The flag chooses string comparison when true and number comparison when false.
      return std::string(S.GetCondition(ST) ? "true" : "false");
    } catch (const EScriptError& E) {
      return std::string(E.what());
    }
  };
  const TOperandCase Numeric[] = {
      {"'3' = 1, 2, 3", "true"},
      {"'3' <> 1, 2, 3", "false"},
      {"'3' <> 1, 2", "true"},
      {"'$10' = 16", "true"},
      {"'-5' = $FFFFFFFB", "true"},
      {"INSTCTR = 100", "true"},
      {"INSTCTR <> 100, 200", "false"},
      {"OPTNUM = 0", "true"},
      {"&1 = 0", "true"},  // an absent parameter is 0
      {"'1' = &2", "false"},
      {"5 = 5", "Numeric Operand expected, found: \"5\""},
      {"'x' = 1", "Invalid numeric string value: \"x\""},
      {"'' = 1", "Invalid numeric string value: \"\""},
      {"'1' < 1", "\"=\" or \"<>\" expected, found: \"\""},
      {"'1' = 'A'", "Numeric Value expected, found: \"A\""},
  };
  // An equals sign is true if one value of the list matches, and <> is true only if none does: '3'
  // <> 1, 2 holds, but '3' <> 1, 2, 3 does not. The left side must be a quoted number, a parameter
  // or a machine value, so a bare 5 is refused.
  for (const auto& C : Numeric) EXPECT_EQ(Eval(C.Text, false), C.Result) << C.Text;
  const TOperandCase Strings[] = {
      {"'Yes' = 'yes', 'y'", "true"},
      {"'n' <> 'yes', 'y'", "true"},
      {"&1 = ''", "true"},
      {"1 = '1'", "String Operand expected, found: \"1\""},
      {"'a' = B", "String Operand expected, found: \"B\""},
  };
  // String comparison ignores letter case, and an absent parameter equals the empty string.
  // Numbers and bare words are refused on either side.
  for (const auto& C : Strings) EXPECT_EQ(Eval(C.Text, true), C.Result) << C.Text;
}

TEST_F(ScannerTest, ErrorShapes) {
  TScripterBase S;
  S.LoadFromText("FOO", "T");
  auto Message = [](auto Raise) {
    try {
      Raise();
    } catch (const EScriptError& E) {
      return std::string(E.what());
    }
    return std::string();
  };
  EXPECT_EQ(Message([&] { S.ScriptError("X"); }), "X");
  EXPECT_EQ(Message([&] { S.SyntaxError("X"); }), "Syntax Error: X");
  EXPECT_EQ(Message([&] { S.SyntaxErrorTk("X"); }), "X: \"FOO\"");
  EXPECT_EQ(Message([&] { S.SyntaxErrorEF("X"); }), "X expected, found: \"FOO\"");
  // FOO ends the text, so the character the scanner holds after it is the end-of-file mark.
  EXPECT_EQ(Message([&] { S.SyntaxErrorCh("X"); }), std::string("X character: \"") + EF + "\"");
  // The message of the failed open is wrapped in the scanner's own, so the path appears twice,
  // with a CR between the parts.
  EXPECT_EQ(Message([&] { S.LoadFromFile(Temp.File("none.EC7")); }),
            "Error opening file \"" + Temp.File("none.EC7") + "\":-\rCannot open file \"" +
                Temp.File("none.EC7") + "\"");
}

TEST_F(ScannerTest, DestroyingAScannerHidesTheScriptDialog) {
  // The form is shown first, or the check below would pass without the destructor doing anything.
  forms::ShowForm(forms::FISCRIPT);
  { TScripter S(Machine); }
  EXPECT_FALSE(forms::FormVisible(forms::FISCRIPT));
}

}  // namespace
}  // namespace orvix::test
