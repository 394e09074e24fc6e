// The script scanner: holds a whole script file in memory and delivers it one
// token at a time, one token ahead of the command being interpreted. It keeps
// the line number and the text of the current and previous line for error
// reports, substitutes call parameters, and parses the operands every command
// uses (numbers within bounds, ON/OFF, string expressions, conditions).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "scripting/ScriptTokens.h"

namespace orvix::script {

// Character constants.
constexpr char TB = 9;
constexpr char LF = 10;
constexpr char CR = 13;
constexpr char EF = 26;
constexpr char SP = 32;
constexpr char QU = 39;

// A script error: its message is the full text shown to the operator.
class EScriptError : public std::runtime_error {
 public:
  explicit EScriptError(const std::string& Message) : std::runtime_error(Message), FMessage(Message) {}
  // The whole message, even one that holds a NUL character.
  const std::string& Message() const { return FMessage; }

 private:
  std::string FMessage;
};

// One call parameter; all zero (empty, TKNONE, 0) is an absent parameter.
struct TParmRec {
  std::string PARMSTR;
  TTokTyp PARMTYP = TKNONE;
  int64_t PARMVAL = 0;
};
// Index 0: the called label or script; 1 to 9: the arguments.
using TParmList = std::array<TParmRec, 10>;

class TScripterBase {
 public:
  TScripterBase();
  virtual ~TScripterBase();
  TScripterBase(const TScripterBase&) = delete;
  TScripterBase& operator=(const TScripterBase&) = delete;

  // Loads the script file SP and primes the scanner.
  void LoadFromFile(const std::string& SP);
  // The same for script text already in memory, named SP.
  void LoadFromText(const std::string& Text, const std::string& SP);
  void RewindScanner();
  void PrimeScanner();
  void NextChar();
  void NextToken();
  void NextTokenSkipFluff() { NextToken(); }
  int32_t GetSrcPosition() const { return static_cast<int32_t>(StreamPos); }
  void SetSrcPosition(int32_t SP);
  int32_t LineNumOfSrcPos(int32_t SP) const;
  // Expands built-in variables in a string token; nothing here.
  virtual void SubstituteBIVars() {}

  bool GetOnOff();
  std::string GetStrExpr();
  int32_t GetNumber(int64_t V1, int64_t V2);
  // A machine word: a decimal number up to 68719476735 (all 36 bits), or a
  // hexadecimal or negative one as its 32-bit value.
  int64_t GetWord();
  bool GetCondition(bool ST);

  [[noreturn]] void ScriptError(const std::string& ES) const;
  [[noreturn]] void SyntaxError(const std::string& ES) const;
  [[noreturn]] void SyntaxErrorCh(const std::string& ES) const;
  [[noreturn]] void SyntaxErrorTk(const std::string& ES) const;
  [[noreturn]] void SyntaxErrorEF(const std::string& ES) const;

  std::string SCRSTREAM;  // the whole script file
  char CURCHAR = 0;
  std::string TOKEN;
  TTokTyp TOKTYP = TKNONE;
  int64_t TOKVAL = 0;  // a number token's value (a decimal reaches 36 bits)
  std::atomic<bool> SCANENABLED{true};
  TParmList PARAMETERS;
  std::string SCRIPTPATH;
  bool OCTALMODE = false;
  int32_t LINENUMBER = 0;
  std::string PREVLINE;
  std::string CURRLINE;

 protected:
  // A place in the script to come back to: the stream position and the
  // look-ahead character.
  struct TScanMark {
    size_t Pos = 0;
    char Ch = 0;
  };
  TScanMark Mark() const { return {StreamPos, CURCHAR}; }
  void BackTo(const TScanMark& M) {
    StreamPos = M.Pos;
    CURCHAR = M.Ch;
  }
  // The numeric left operand of a condition for INSTCTR and OPTNUM.
  virtual int32_t InstCtrOperand() { return 0; }
  virtual int32_t OptNumOperand() { return 0; }

 private:
  void ScanHexNumber();
  void ScanParameter();
  void ScanStringLiteral();
  void ScanComment();
  void ScanDecimalNumber();
  void ScanOctalNumber();
  void ScanWord();
  void SkipWhiteSpace();
  int32_t NumericOperand();
  int32_t NumericValue();
  std::string StringOperand();

  size_t StreamPos = 0;
};

}  // namespace orvix::script
