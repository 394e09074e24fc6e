// The files that act only on the machine they are given: none of them names
// the program's machine object or the old names that refer to its parts.
// (The list grows as modules move over to the machine they are given.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace orvix::test {
namespace {

namespace fs = std::filesystem;

const char* const GivenMachineOnly[] = {
    "src/processor/AccumOps.h",         "src/processor/FCoreView.cpp",
    "src/processor/XInstrArith.cpp",    "src/processor/XInstrArith.h",
    "src/processor/XInstrBasic.cpp",    "src/processor/XInstrConvert.cpp",
    "src/processor/XInstrIndex.cpp",    "src/processor/XInstrLogic.cpp",
    "src/processor/XInstrSense.cpp",    "src/processor/XInstrShift.cpp",
    "src/processor/XInstrSysCom.cpp",   "src/processor/XInstrTransfer.cpp",
    "src/processor/XInstrTransfer.h",   "src/tracing/Errors.cpp",
    "src/processor/IdleSkip.cpp",       "src/processor/InstrTrace.cpp",
    "src/processor/FStops.cpp",         "src/processor/XInstrFloatAdd.h",
    "src/processor/XInstrFloatDbl.cpp", "src/processor/XInstrFloatPnt.h",
    "src/processor/XInstrFloatSgl.cpp",
    "src/tracing/TraceFile.cpp",        "src/processor/XCPU.cpp",
    "src/processor/FastRun.cpp",        "src/processor/FastRun.h",
    "src/channels/XChanDevs.cpp",       "src/channels/Device.cpp",
    "src/channels/DevTAP.cpp",          "src/channels/DevRDR.cpp",
    "src/channels/DevPUN.cpp",          "src/channels/DevLST.cpp",
    "src/channels/CharCodes.cpp",       "src/channels/UnitTiming.cpp",
    "src/channels/PrintOut.cpp",        "src/channels/PrintOut.h",
    "src/channels/XInstrInpOut.cpp",    "src/channels/XInstrInpOut.h",
    "src/channels/Device.h",
    "src/operator/ConsoleActions.cpp",  "src/operator/MachinePower.cpp",
    "src/operator/DeviceMessages.cpp",  "src/operator/TraceMessage.cpp",
    "src/operator/ControlMessages.cpp", "src/scripting/OScripter.cpp",
    "src/scripting/OScripterDevices.cpp", "src/scripting/OScripterMachine.cpp",
    "src/scripting/OScripterState.cpp", "src/scripting/OCLThread.cpp",
    "src/session/ControlActions.cpp",   "src/views/TapeDrives.cpp",
    "src/views/ReaderDeck.cpp",         "src/views/PunchView.cpp",
    "src/views/PrinterView.cpp",
};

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

// The old names: the references to the machine's parts declared in the
// headers of the source tree ("inline T& Name = ...;"), and the object itself.
std::set<std::string> MachineNames(const fs::path& Src) {
  const std::regex Ref(R"(^inline [^=;(]*?(?:&\s*|\(&)(\w+)\)?(?:\[[^\]]*\])*\s*=)");
  std::set<std::string> Names = {"Machine"};
  for (const auto& E : fs::recursive_directory_iterator(Src)) {
    if (E.path().extension() != ".h") continue;
    std::istringstream In(ReadText(E.path()));
    std::string Line;
    std::smatch M;
    while (std::getline(In, Line))
      if (std::regex_search(Line, M, Ref)) Names.insert(M[1]);
  }
  return Names;
}

TEST(MachineReachTest, TheseFilesReachTheMachineOnlyThroughTheOneTheyAreGiven) {
  const fs::path Root = fs::path(ORVIX_SOURCE_DIR);
  const std::set<std::string> Names = MachineNames(Root / "src");
  ASSERT_TRUE(Names.count("RegAC") && Names.count("Core") && Names.count("TraceList"))
      << "the old names were not found";
  const std::regex Word(R"(\b[A-Za-z_]\w*\b)");
  for (const char* File : GivenMachineOnly) {
    const fs::path P = Root / File;
    ASSERT_TRUE(fs::exists(P)) << P;
    const std::string Code = CodeOnly(ReadText(P));
    for (auto It = std::sregex_iterator(Code.begin(), Code.end(), Word); It != std::sregex_iterator(); ++It) {
      const std::string W = It->str();
      if (!Names.count(W)) continue;
      const size_t At = static_cast<size_t>(It->position());
      const bool Member = (At >= 1 && Code[At - 1] == '.') || (At >= 2 && Code.compare(At - 2, 2, "->") == 0);
      if (!Member) {
        const size_t Line = 1 + static_cast<size_t>(std::count(Code.begin(), Code.begin() + At, '\n'));
        ADD_FAILURE() << File << ":" << Line << " names " << W;
      }
    }
  }
}

}  // namespace
}  // namespace orvix::test
