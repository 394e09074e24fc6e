// Built-in variables, expanded inside string literals: &DATE and the folders
// of the installation (&BINPATH, &CARDPATH, &TAPEPATH, &SCRIPTPATH, &OUTPUTPATH).
#include <ctime>
#include <string_view>

#include "base/FilePaths.h"
#include "base/StrUtils.h"
#include "scripting/OScripter.h"

namespace orvix::script {

namespace {

bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// The program's folder without its trailing separator.
std::string ExeFolder() {
  std::string EP = paths::EXEPATH;
  while (!EP.empty() && (EP.back() == '/' || EP.back() == '\\')) EP.pop_back();
  return EP;
}

std::string Today() {
  std::time_t Now = std::time(nullptr);
  std::tm TM{};
#ifdef _WIN32
  localtime_s(&TM, &Now);
#else
  localtime_r(&Now, &TM);
#endif
  // Six digits for month, day and year plus the terminating null fit in the eight bytes.
  char Buf[8];
  std::strftime(Buf, sizeof Buf, "%m%d%y", &TM);
  return Buf;
}

}  // namespace

// The case labels are 1-based offsets into Keys: CARDPATH starts at index 13, hence 14. Renaming,
// inserting or reordering a key shifts the labels after it. An absent name gives npos, which wraps
// to 0 when 1 is added and ends in the default.
std::string BuiltInVariable(const TScripterBase& S, const std::string& NAME) {
  constexpr std::string_view Keys = "DATE BINPATH CARDPATH TAPEPATH SCRIPTPATH OUTPUTPATH";
  const size_t Pos = Keys.find(UpperCase(NAME)) + 1;  // 1-based; 0 when absent
  const std::string EP = ExeFolder();
  switch (Pos) {
    case 1: return Today();
    case 6: return EP;
    case 14: return paths::ReplaceBinFolder(EP, "Files\\Cards");
    case 23: return paths::ReplaceBinFolder(EP, "Files\\Tapes");
    case 32: return paths::ReplaceBinFolder(EP, "Files\\Scripts");
    case 43: return paths::ReplaceBinFolder(EP, "Output");
    default: S.SyntaxError("Unknown Built-In Variable name: &" + NAME);
  }
}

// Replaces each "&" and the letters after it; the name ends at the first other character, so
// "&DATE.TXT" looks up DATE and keeps ".TXT". Inserted text is not scanned again.
std::string ExpandBuiltIns(const TScripterBase& S, const std::string& TEXT) {
  std::string Out;
  size_t I = 0;
  while (I < TEXT.size()) {
    if (TEXT[I] != '&') {
      Out += TEXT[I++];
      continue;
    }
    size_t J = I + 1;
    while (J < TEXT.size() && IsLetter(TEXT[J])) ++J;
    // An ampersand with no letter behind it is ordinary text and is kept.
    if (J == I + 1) {
      Out += '&';
      ++I;
      continue;
    }
    Out += BuiltInVariable(S, TEXT.substr(I + 1, J - I - 1));
    I = J;
  }
  return Out;
}

void TScripter::SubstituteBIVars() { TOKEN = ExpandBuiltIns(*this, TOKEN); }

}  // namespace orvix::script
