// The program's files reach a machine and its window models only through the
// ones they are given: none holds a machine, a set of views or a view, nor a
// name for one of their parts, and none uses the names the tests give the
// parts of theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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

// The first group of Pattern in each line of Header it matches.
std::set<std::string> MatchesIn(const fs::path& Header, const std::regex& Pattern) {
  std::set<std::string> Found;
  std::istringstream In(ReadText(Header));
  std::string Line;
  std::smatch M;
  while (std::getline(In, Line))
    if (std::regex_search(Line, M, Pattern)) Found.insert(M[1]);
  return Found;
}

std::set<std::string> TestMachineNames(const fs::path& Header) {
  std::set<std::string> Names = MatchesIn(Header, NameRef);
  Names.insert("Machine");
  return Names;
}

// The short names the tests use for the parts of their views
// (support/TestViews.h), by the namespace they are declared in.
std::set<std::pair<std::string, std::string>> TestViewNames(const fs::path& Header) {
  std::set<std::pair<std::string, std::string>> Names;
  const std::regex Namespace(R"(^namespace (\w+) \{)");
  std::istringstream In(ReadText(Header));
  std::string Line, Space;
  std::smatch M;
  while (std::getline(In, Line)) {
    if (std::regex_search(Line, M, Namespace)) Space = M[1];
    if (std::regex_search(Line, M, NameRef)) Names.insert({Space, M[1]});
  }
  return Names;
}

// The view types: TViews and the type of each of its members (views/Views.h).
std::set<std::string> ViewTypes(const fs::path& Header) {
  std::set<std::string> Types = MatchesIn(Header, std::regex(R"(^\s+\w+::(T\w+) \w+;)"));
  Types.insert("TViews");
  return Types;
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

// Each name in file P's code that Qualified matches and Listed picks out fails.
void ExpectNoQualifiedName(const fs::path& P, const std::string& Code, const std::regex& Qualified,
                           const std::function<bool(const std::smatch&)>& Listed) {
  const std::sregex_iterator End;
  for (auto It = std::sregex_iterator(Code.begin(), Code.end(), Qualified); It != End; ++It)
    if (Listed(*It)) ADD_FAILURE() << P << ":" << LineOf(Code, size_t(It->position())) << " names " << It->str();
}

// Each use of the bare name Name in file P's code fails, but a member's (after
// "." or "->") and a call of a method of that name ("Name()").
void ExpectNoBareName(const fs::path& P, const std::string& Code, const std::string& Name) {
  const std::regex Bare("\\b" + Name + "\\b");
  const std::sregex_iterator End;
  for (auto It = std::sregex_iterator(Code.begin(), Code.end(), Bare); It != End; ++It) {
    const size_t At = static_cast<size_t>(It->position());
    const bool Member = (At >= 1 && Code[At - 1] == '.') || (At >= 2 && Code.compare(At - 2, 2, "->") == 0);
    const bool Method = Code.compare(At + Name.size(), 2, "()") == 0;
    if (!Member && !Method) ADD_FAILURE() << P << ":" << LineOf(Code, At) << " names " << Name;
  }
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
  const std::regex Qualified(R"(\b(cpu|core|chan|trace|stops|icache|console|paths|config)::(\w+)\b)");
  for (const fs::path& P : SourceFiles(Root / "src")) {
    const std::string Code = CodeOnly(ReadText(P));
    ExpectNoQualifiedName(P, Code, Qualified, [&](const std::smatch& M) { return Names.count(M[2]) > 0; });
    ExpectNoBareName(P, Code, "Machine");
  }
}

// Nor a set of views, a view or settings at namespace scope, the window
// registry included: the session owns the views and the settings, and each
// window is given its own.
TEST(MachineReachTest, NoProgramFileHoldsViewsOrAView) {
  const fs::path Root = fs::path(ORVIX_SOURCE_DIR);
  std::set<std::string> Types = ViewTypes(Root / "src/views/Views.h");
  ASSERT_TRUE(Types.count("TCoreView") && Types.count("TTraceView") && Types.count("TControlPanel"))
      << "the view types were not found";
  ASSERT_TRUE(Types.count("TFormRegistry") && Types.count("TScriptDialogState") && Types.count("TTextEditor"))
      << "the window registry, the script dialog or the editor is not among the views";
  Types.insert("TSettings");
  std::string Alternatives;
  for (const std::string& T : Types) Alternatives += (Alternatives.empty() ? "" : "|") + T;
  const std::regex Global(R"(^(?:inline |static |extern |thread_local )*(?:\w+::)*(?:)" + Alternatives +
                          R"()\b\s*\**\s*\w+\s*(?:[;={\[]|$))");
  for (const fs::path& P : SourceFiles(Root / "src")) {
    std::istringstream In(CodeOnly(ReadText(P)));
    std::string Line;
    for (size_t N = 1; std::getline(In, Line); ++N)
      if (std::regex_search(Line, Global)) ADD_FAILURE() << P << ":" << N << " holds views or a view";
  }
}

// Nor uses the tests' names of the views: coreview::BaseAddr, control::FormCB,
// tapeview::Listing, forms::Forms, ..., the views "Views" (a session's Views()
// excepted).
TEST(MachineReachTest, NoProgramFileUsesTheTestsNamesOfTheViews) {
  const fs::path Root = fs::path(ORVIX_SOURCE_DIR);
  const auto Names = TestViewNames(Root / "tests/support/TestViews.h");
  ASSERT_TRUE(Names.count({"coreview", "BaseAddr"}) && Names.count({"control", "FormCB"}) &&
              Names.count({"trace", "FilterList"}) && Names.count({"tapeview", "Listing"}))
      << "the tests' names were not found";
  ASSERT_TRUE(Names.count({"forms", "Forms"}) && Names.count({"script", "ScriptDialog"}) &&
              Names.count({"editor", "TextEditor"}))
      << "the tests' names of their window registry, script dialog or editor were not found";
  const std::regex Qualified(R"(\b(\w+)::(\w+)\b)");
  for (const fs::path& P : SourceFiles(Root / "src")) {
    const std::string Code = CodeOnly(ReadText(P));
    ExpectNoQualifiedName(P, Code, Qualified, [&](const std::smatch& M) { return Names.count({M[1], M[2]}) > 0; });
    ExpectNoBareName(P, Code, "Views");
  }
}

// Nor a script thread at namespace scope (a pointer to one, or one owned),
// nor the tests' name of theirs (script::OCLThread): the session owns the
// thread, the views and windows that start or end scripts are given it.
TEST(MachineReachTest, NoProgramFileHoldsAScriptThreadOrUsesTheTestsName) {
  const fs::path Root = fs::path(ORVIX_SOURCE_DIR);
  const std::regex Global(
      R"(^(?:inline |static |extern |thread_local )*(?:\w+::)*(?:TOCLThread\b\s*\*?|unique_ptr<(?:\w+::)*TOCLThread>)\s*\w+\s*(?:[;={]|$))");
  const std::regex Name(R"(\bscript::OCLThread\b)");
  for (const fs::path& P : SourceFiles(Root / "src")) {
    const std::string Code = CodeOnly(ReadText(P));
    std::istringstream In(Code);
    std::string Line;
    for (size_t N = 1; std::getline(In, Line); ++N)
      if (std::regex_search(Line, Global)) ADD_FAILURE() << P << ":" << N << " holds a script thread";
    ExpectNoQualifiedName(P, Code, Name, [](const std::smatch&) { return true; });
  }
  // The check finds what it looks for.
  for (const char* Held : {"inline TOCLThread* OCLThread = nullptr;", "static script::TOCLThread Thread;",
                           "std::unique_ptr<script::TOCLThread> Scripts;"})
    EXPECT_TRUE(std::regex_search(std::string(Held), Global)) << Held;
  for (const char* Given : {"TOCLThread& ThreadOfScript();", "void Run(script::TOCLThread& T);"})
    EXPECT_FALSE(std::regex_search(std::string(Given), Global)) << Given;
}

}  // namespace
}  // namespace orvix::test
