/*
 * Turns file names as given into paths for the host, with the program's folder as the base for
 * relative ones. SetProgramPath has to run first, since the other routines build on EXEPATH, which
 * it leaves ending in a separator. Bare names go through the search or output folders; names with
 * a folder part only get native separators.
 */
#include "interface/FilePaths.h"

#include <algorithm>
#include <filesystem>

#include "interface/FileIO.h"

namespace orvix::paths {

namespace fs = std::filesystem;

namespace {
const char Sep = static_cast<char>(fs::path::preferred_separator);
}

void SetProgramPath(const std::string& ExeFile) {
  std::error_code EC;
  fs::path P = fs::absolute(fs::path(ExeFile), EC);
  EXEPATH = P.parent_path().string();
  if (EXEPATH.empty() || EXEPATH.back() != Sep) EXEPATH += Sep;
  std::string Name = P.filename().string();
  // Cuts at the first dot, not the last: "emu.v2.exe" gives "emu".
  EXENAME = Name.substr(0, Name.find('.'));
}

std::string NativeName(const std::string& FN) {
  std::string S = FN;
  std::replace(S.begin(), S.end(), Sep == '/' ? '\\' : '/', Sep);
  return S;
}

// A drive prefix counts as a folder, so "C:deck.txt" is not looked for in the search folders.
bool HasFolderPart(const std::string& FN) {
  return FN.find_first_of("/\\") != std::string::npos ||
         (FN.size() >= 2 && FN[1] == ':');
}

std::string ResolveFolder(const std::string& Folder) {
  std::string F = NativeName(Folder);
  if (F.empty() || fs::path(F).is_absolute()) return F;
  return EXEPATH + F;
}

// The first folder in SearchPaths that has the file wins. A bare name is changed only when found
// in a folder; one with a folder part is rewritten with native separators even when the result is
// false.
bool CheckSearchPath(std::string& FN) {
  if (!HasFolderPart(FN)) {
    for (const auto& Folder : SearchPaths) {
      std::string Dir = ResolveFolder(Folder);
      // An empty entry must be skipped, as back() on an empty string is undefined.
      if (Dir.empty()) continue;
      if (Dir.back() != Sep) Dir += Sep;
      if (FileExists(Dir + FN)) {
        FN = Dir + FN;
        return true;
      }
    }
    // A bare name found nowhere is looked for in the program's own folder.
    if (!EXEPATH.empty() && FileExists(EXEPATH + FN)) {
      FN = EXEPATH + FN;
      return true;
    }
    return FileExists(FN);
  }
  FN = NativeName(FN);
  return FileExists(FN);
}

std::string CheckOutputPath(const std::string& FN) {
  if (!HasFolderPart(FN) && !OutputPath.empty()) {
    std::string Dir = ResolveFolder(OutputPath);
    MakeFolders(Dir);
    return Dir + Sep + FN;
  }
  if (!HasFolderPart(FN)) return EXEPATH + FN;
  return NativeName(FN);
}

std::string MakeRelPath(const std::string& PN) {
  std::error_code EC;
  fs::path Target = fs::absolute(fs::path(NativeName(PN)), EC).lexically_normal();
  fs::path Base = fs::path(EXEPATH).lexically_normal();
  fs::path Rel = Target.lexically_relative(Base);
  // The relative path is empty when none exists, as between two Windows drives; the absolute one
  // is kept then. With the program in /opt/emu/, "/opt/media" becomes "../media/".
  std::string S = (Rel.empty() ? Target : Rel).string();
  if (S.empty() || S.back() != Sep) S += Sep;
  return S;
}

}  // namespace orvix::paths
