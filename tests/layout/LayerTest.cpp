// The source folders are layers: a file may include headers of its own layer
// and of those below it, and no Qt header outside the ui folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace orvix::test {
namespace {

namespace fs = std::filesystem;

// Lowest first. A folder's ui/ subfolder is the ui layer.
const std::map<std::string, int> Layers = {
    {"base", 0},                                                   // files, host, hooks, utilities
    {"machine", 1}, {"processor", 1}, {"channels", 1}, {"tracing", 1},  // the machine
    {"operator", 2}, {"state", 2},                                 // messages, actions, settings, save/restore
    {"scripting", 3},                                              // the script language
    {"views", 4},                                                  // window models
    {"session", 5}, {"batch", 5}, {"host", 5},                     // start-up, the batch runner
    {"ui", 6},                                                     // Qt windows
    {"app", 7},                                                    // the programs
};


std::string LayerOf(const fs::path& Rel) {
  std::string First;
  for (const auto& Part : Rel) {
    if (Part == "ui") return "ui";
    if (First.empty() && Part != "src") First = Part.string();
  }
  return First;
}

TEST(LayerTest, NoFileIncludesAHeaderOfAHigherLayerOrQtBelowTheWindows) {
  const fs::path Root = fs::path(ORVIX_SOURCE_DIR);
  const std::regex Local(R"(^\s*#\s*include\s*"(\w+)/([^"]+)\")");
  const std::regex Qt(R"(^\s*#\s*include\s*<Q)");
  int Files = 0;
  for (const auto& E : fs::recursive_directory_iterator(Root / "src")) {
    if (!E.is_regular_file()) continue;
    const fs::path Rel = fs::relative(E.path(), Root);
    const std::string L = LayerOf(Rel);
    ASSERT_TRUE(Layers.count(L)) << "a folder of no layer: " << Rel;
    ++Files;
    std::ifstream In(E.path());
    std::string Line;
    while (std::getline(In, Line)) {
      std::smatch M;
      if (std::regex_search(Line, Qt) && L != "ui" && L != "app") ADD_FAILURE() << Rel << " includes Qt: " << Line;
      if (!std::regex_search(Line, M, Local) || !Layers.count(M[1])) continue;
      const std::string Header = M[1].str() + "/" + M[2].str();
      const std::string Target = Header.find("/ui/") != std::string::npos ? "ui" : M[1].str();
      const std::string Edge = Rel.generic_string() + " -> " + Header;
      if (Layers.at(Target) > Layers.at(L))
        ADD_FAILURE() << Edge << ": " << L << " may not include " << Target;
    }
  }
  EXPECT_GT(Files, 100);
}

}  // namespace
}  // namespace orvix::test
