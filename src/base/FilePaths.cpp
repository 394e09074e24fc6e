/*
 * Turns names from settings and scripts into paths, anchored at the program's folder kept in
 * EXEPATH. SetProgramPath has to run first, since relative folders, bare output names and
 * MakeRelPath build on that value. Input names go through CheckSearchPath, which tests the disk;
 * output names go through CheckOutputPath, which only composes text, or OutputFilePath, which may
 * make the output folder as well.
 */
#include "base/FilePaths.h"

#include <algorithm>
#include <filesystem>

#include "base/FileIO.h"
#include "base/StrUtils.h"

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
  // Without a dot, find gives npos and substr keeps the whole name.
  EXENAME = Name.substr(0, Name.find('.'));
}

std::string NativeName(const std::string& FN) {
  std::string S = FN;
  std::replace(S.begin(), S.end(), Sep == '/' ? '\\' : '/', Sep);
  return S;
}

bool HasFolderPart(const std::string& FN) {
  // A drive prefix counts even without a separator, so "C:X" has a folder part.
  return FN.find_first_of("/\\") != std::string::npos ||
         (FN.size() >= 2 && FN[1] == ':');
}

std::string ResolveFolder(const std::string& Folder) {
  std::string F = NativeName(Folder);
  if (F.empty() || fs::path(F).is_absolute()) return F;
  return EXEPATH + F;
}

// The file Name in folder Dir (ending with a separator): the exact name, or
// on a file system that tells letter cases apart the one entry whose name
// differs only in case. Empty when there is none.
std::string FindInFolder(const std::string& Dir, const std::string& Name) {
  // The exact name is tried first, so of two entries differing only in case the one asked for
  // wins.
  if (FileExists(Dir + Name)) return Dir + Name;
  std::error_code EC;
  // Dir is empty for a name such as "C:X", which has no separator; the scan then takes the current
  // folder.
  fs::directory_iterator It(Dir.empty() ? fs::path(".") : fs::path(Dir), EC);
  if (EC) return "";
  for (const auto& E : It) {
    const std::string Entry = E.path().filename().string();
    if (SameText(Entry, Name) && FileExists(Dir + Entry)) return Dir + Entry;
  }
  return "";
}

bool CheckSearchPath(const TFolders& F, std::string& FN) {
  if (FN.empty()) return false;
  if (HasFolderPart(FN)) {
    FN = NativeName(FN);
    const std::string Name = FileNamePart(FN);
    // A name with a folder is looked for only there: "Decks/A.BIN" splits into "Decks/" and
    // "A.BIN", and the search folders play no part.
    const std::string Found = FindInFolder(FN.substr(0, FN.size() - Name.size()), Name);
    if (!Found.empty()) FN = Found;
    return !Found.empty();
  }
  std::vector<std::string> Dirs;
  for (const auto& Folder : F.Search) {
    std::string Dir = ResolveFolder(Folder);
    if (Dir.empty()) continue;
    if (Dir.back() != Sep) Dir += Sep;
    Dirs.push_back(Dir);
  }
  // A bare name found nowhere is looked for in the program's own folder.
  if (!EXEPATH.empty()) Dirs.push_back(EXEPATH);
  for (const auto& Dir : Dirs) {
    const std::string Found = FindInFolder(Dir, FN);
    if (!Found.empty()) {
      FN = Found;
      return true;
    }
  }
  return false;
}

std::string CheckOutputPath(const TFolders& F, const std::string& FN) {
  if (!HasFolderPart(FN) && !F.Output.empty()) return ResolveFolder(F.Output) + Sep + FN;
  if (!HasFolderPart(FN)) return EXEPATH + FN;
  return NativeName(FN);
}

std::string OutputFilePath(const TFolders& F, const std::string& FN) {
  // The folder has to exist before the write, because WriteFileAtomic creates none.
  if (!HasFolderPart(FN) && !F.Output.empty()) MakeFolders(ResolveFolder(F.Output));
  return CheckOutputPath(F, FN);
}

std::string MakeRelPath(const std::string& PN) {
  std::error_code EC;
  fs::path Target = fs::absolute(fs::path(NativeName(PN)), EC).lexically_normal();
  fs::path Base = fs::path(EXEPATH).lexically_normal();
  fs::path Rel = Target.lexically_relative(Base);
  // Rel is empty when no relative path exists, as between two drives; the absolute path then
  // stands in.
  std::string S = (Rel.empty() ? Target : Rel).string();
  if (S.empty() || S.back() != Sep) S += Sep;
  return S;
}

std::string ReplaceBinFolder(const std::string& Path, const std::string& Replacement) {
  // The component nearest the end that is exactly "Bin", ignoring case.
  size_t End = Path.size();
  // End is one past the current component. In "/opt/orvix/Bin/" the first pass sees the empty
  // piece after the last separator (15 to 15), the second sees 11 to 14, which is "Bin", and only
  // those three characters are replaced.
  while (End > 0) {
    size_t Start = Path.find_last_of("/\\", End - 1);
    Start = Start == std::string::npos ? 0 : Start + 1;
    if (End - Start == 3 && SameText(Path.substr(Start, 3), "Bin"))
      return Path.substr(0, Start) + NativeName(Replacement) + Path.substr(End);
    if (Start == 0) break;
    End = Start - 1;
  }
  return Path;
}

std::string FileNamePart(const std::string& FN) {
  size_t S = FN.find_last_of("/\\");
  return S == std::string::npos ? FN : FN.substr(S + 1);
}

std::string ChangeFileExt(const std::string& FN, const std::string& Ext) {
  size_t NameStart = FN.size() - FileNamePart(FN).size();
  size_t Dot = FN.find_last_of('.');
  // A dot in a folder name is no extension: "Run.1/DECK" gets Ext added at its end.
  if (Dot == std::string::npos || Dot < NameStart) return FN + Ext;
  return FN.substr(0, Dot) + Ext;
}

}  // namespace orvix::paths
