// The program's files reach a machine only through the one they are given:
// none holds a machine or a name for one of its parts, none uses the names
// the tests give the parts of theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvix::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& P) {
  std::ifstream In(P);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// The text without its comments and the contents of its string and character literals.
std::string CodeOnly(const std::string& T) {
  std::string Out;
  for (size_t I = 0; I < T.size(); ++I) {
    if (T.compare(I, 2, "//") == 0) {
      while (I < T.size() && T[I] != '\n') ++I;
      Out += '\n';
    } else if (T.compare(I, 2, "/*") == 0) {
      I = T.find("*/", I + 2);
      if (I == std::string::npos) break;
      ++I;
    } else if (T[I] == '"' || T[I] == '\'') {
      const char Q = T[I];
      Out += Q;
      for (++I; I < T.size() && T[I] != Q; ++I)
        if (T[I] == '\\') ++I;
      Out += Q;
    } else {
      Out += T[I];
    }
  }
  return Out;
}

// The short names the tests use for the parts of their machine
// (support/TestMachine.h: "inline T& Name = ...;"), with the machine itself.
const std::regex NameRef(R"(^inline [^=;(]*?(?:&\s*|\(&)(\w+)\)?(?:\[[^\]]*\])*\s*=)");

std::set<std::string> TestMachineNames(const fs::path& Header) {
  std::set<std::string> Names = {"Machine"};
  std::istringstream In(ReadText(Header));
  std::string Line;
  std::smatch M;
  while (std::getline(In, Line))
    if (std::regex_search(Line, M, NameRef)) Names.insert(M[1]);
  return Names;
}

std::vector<fs::path> SourceFiles(const fs::path& Src) {
  std::vector<fs::path> Files;
  for (const auto& E : fs::recursive_directory_iterator(Src))
    if (E.path().extension() == ".h" || E.path().extension() == ".cpp") Files.push_back(E.path());
  std::sort(Files.begin(), Files.end());
  return Files;
}

size_t LineOf(const std::string& Code, size_t At) {
  const auto End = Code.begin() + static_cast<std::ptrdiff_t>(At);
  return 1 + static_cast<size_t>(std::count(Code.begin(), End, '\n'));
}

// No program file holds a machine at namespace scope or a reference to one
// of a machine's parts: the programs own theirs in a session and hand it down.
TEST(MachineReachTest, NoProgramFileHoldsAMachineOrANameForOneOfItsParts) {
  const fs::path Root = fs::path(ORVIX_SOURCE_DIR);
  const std::regex Global(R"(^(?:inline |static |extern |thread_local )*(?:orvix::)?TMachine\s+\**\w+)");
  for (const fs::path& P : SourceFiles(Root / "src")) {
    std::istringstream In(CodeOnly(ReadText(P)));
    std::string Line;
    for (size_t N = 1; std::getline(In, Line); ++N) {
      if (std::regex_search(Line, NameRef)) ADD_FAILURE() << P << ":" << N << " names a part at namespace scope";
      if (std::regex_search(Line, Global)) ADD_FAILURE() << P << ":" << N << " holds a machine";
    }
  }
}

// Nor does one use the tests' names: cpu::RegAC, chan::RdrDev, trace::Log,
// core::Core, the machine "Machine" (a session's Machine() excepted), ...
TEST(MachineReachTest, NoProgramFileUsesTheTestsNamesOfTheMachine) {
  const fs::path Root = fs::path(ORVIX_SOURCE_DIR);
  const std::set<std::string> Names = TestMachineNames(Root / "tests/support/TestMachine.h");
  ASSERT_TRUE(Names.count("RegAC") && Names.count("Core") && Names.count("TraceList") && Names.count("RdrDev"))
      << "the tests' names were not found";
  const std::regex Qualified(R"(\b(cpu|core|chan|trace|stops|icache|console)::(\w+)\b)");
  const std::regex Bare(R"(\bMachine\b)");
  for (const fs::path& P : SourceFiles(Root / "src")) {
    const std::string Code = CodeOnly(ReadText(P));
    const std::sregex_iterator End;
    for (auto It = std::sregex_iterator(Code.begin(), Code.end(), Qualified); It != End; ++It)
      if (Names.count((*It)[2]))
        ADD_FAILURE() << P << ":" << LineOf(Code, size_t(It->position())) << " names " << It->str();
    for (auto It = std::sregex_iterator(Code.begin(), Code.end(), Bare); It != End; ++It) {
      const size_t At = static_cast<size_t>(It->position());
      const bool Member = (At >= 1 && Code[At - 1] == '.') || (At >= 2 && Code.compare(At - 2, 2, "->") == 0);
      const bool Method = Code.compare(At + 7, 2, "()") == 0;
      if (!Member && !Method) ADD_FAILURE() << P << ":" << LineOf(Code, At) << " names Machine";
    }
  }
}

}  // namespace
}  // namespace orvix::test
