// The shared file dialogs, through the host.
#include <filesystem>
#include <iterator>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "base/Host.h"
#include "operator/Settings.h"
#include "base/StrUtils.h"

namespace orvix::config {

namespace {

// One entry of the dialogs' filter list: what the operator reads, and the
// patterns, which the entry shows once, in its brackets.
struct TFilter {
  const char* Text;
  const char* Patterns;
};

// Entry N (from 1) is the one offered first to file group N (FGCRD on);
// FGANY and FGSAM offer the first or the last one chosen.
const TFilter Filters[] = {
    {"Any file", "*.*"},
    {"ASCII text card files", "*.CRD *.JOB"},
    {"Binary and BCD tape files", "*.BIN *.BCD *.TAP"},
    {"Column Binary card files", "*.CBN"},
    {"Orvix Script Language files", "*.EC7"},
    {"Orvix Trace files", "*.TRC"},
    {"Card decks", "*.CBN *.CRD *.JOB"},
    {"Printer pages", "*.PRN *.TXT"},
};
static_assert(std::size(Filters) == FileGroupCount - 1, "a filter entry for each group from FGCRD");

// Where a dialog starts: where the last one ended, a search folder by the
// end of its name, or the output folder.
enum TStart : uint8_t { AtLast, InScripts, InCards, InTapes, InOutput };

// A group's dialog: where it starts to open and to save, and the extension a
// name typed without one is given.
struct TGroupDialog {
  TStart Open, Save;
  const char* Ext;
};

const TGroupDialog GroupDialogs[FileGroupCount] = {
    {AtLast, AtLast, ".BIN"},        // FGANY
    {AtLast, AtLast, ".BIN"},        // FGSAM
    {InCards, InOutput, ".CRD"},     // FGCRD
    {InTapes, InOutput, ".BIN"},     // FGTAP
    {InCards, InOutput, ".CBN"},     // FGCBN
    {InScripts, InScripts, ".EC7"},  // FGSCR
    {InOutput, InOutput, ".TRC"},    // FGTRC
    {InCards, InOutput, ".CBN"},     // FGDECK
    {InOutput, InOutput, ".PRN"},    // FGPRN
};

std::string Entry(const TFilter& F) { return std::string(F.Text) + " (" + F.Patterns + ")"; }

std::string FilterList() {
  std::string L;
  for (const TFilter& F : Filters) L += (L.empty() ? "" : ";;") + Entry(F);
  return L;
}

std::string FolderPart(const std::string& FN) {
  return FN.substr(0, FN.size() - paths::FileNamePart(FN).size());
}

// Folder as a dialog starts in it: resolved, tidied, ending with a separator;
// empty when there is no such folder.
std::string DialogFolderOf(const std::string& Folder) {
  if (Folder.empty()) return "";
  const std::filesystem::path P = std::filesystem::path(paths::ResolveFolder(Folder)).lexically_normal();
  const std::string Dir = P.string();
  if (!FolderExists(Dir)) return "";
  return Dir.back() == std::filesystem::path::preferred_separator ? Dir : paths::NativeName(Dir + "/");
}

bool NameEndsWith(std::string Folder, const std::string& End) {
  while (!Folder.empty() && (Folder.back() == '/' || Folder.back() == '\\')) Folder.pop_back();
  return Folder.size() >= End.size() && SameText(Folder.substr(Folder.size() - End.size()), End);
}

// The first search folder whose name ends in End and that exists.
std::string SearchFolderNamed(const paths::TFolders& F, const std::string& End) {
  for (const std::string& Folder : F.Search) {
    if (!NameEndsWith(Folder, End)) continue;
    const std::string Dir = DialogFolderOf(Folder);
    if (!Dir.empty()) return Dir;
  }
  return "";
}

std::string FolderOf(const paths::TFolders& F, TStart S) {
  switch (S) {
    case InScripts: return SearchFolderNamed(F, "Scripts");
    case InCards: return SearchFolderNamed(F, "Cards");
    case InTapes: return SearchFolderNamed(F, "Tapes");
    case InOutput: return DialogFolderOf(F.Output);
    case AtLast: break;
  }
  return "";
}

}  // namespace

std::string DialogStartFolder(const paths::TFolders& F, TFileGroup FG, bool SM) {
  const TGroupDialog& G = GroupDialogs[FG];
  const std::string Folder = FolderOf(F, SM ? G.Save : G.Open);
  return Folder.empty() ? Host().LastDialog.Folder : Folder;
}

bool OpenFileDialog(const paths::TFolders& F, TFileGroup FG, std::string& FN, bool SM) {
  TFileDialogRequest R;
  R.Title = SM ? "Save file as" : "Open file";
  R.Folder = DialogStartFolder(F, FG, SM);
  R.FileName = FN;
  R.Filters = FilterList();
  R.FilterIndex = FG == FGSAM ? Host().LastDialog.FilterIndex : FG;
  R.Save = SM;
  R.DefaultExt = GroupDialogs[FG].Ext;
  const bool OK = Host().FileDialog(R);
  if (OK) {
    FN = R.FileName;
    Host().LastDialog.Folder = FolderPart(FN);
    if (SameText(paths::NativeName(Host().LastDialog.Folder), paths::NativeName(paths::EXEPATH)))
      FN = paths::FileNamePart(FN);
  }
  Host().LastDialog.FilterIndex = R.FilterIndex;
  return OK;
}

bool OpenFileDialog2(const std::string& TS, std::string& FN) {
  TFileDialogRequest R;
  R.Title = TS;
  R.Folder = FolderPart(FN);
  R.FileName = paths::FileNamePart(FN);
  R.Filters = Entry(Filters[0]);
  if (!Host().FileDialog(R)) return false;
  FN = R.FileName;
  return true;
}

std::string GetFolder(const std::string& ID) {
  TFileDialogRequest R;
  R.Title = "Choose folder";
  R.Folder = Trim(ID);
  R.ChooseFolder = true;
  if (!Host().FileDialog(R)) return "";
  std::string F = Trim(R.FileName);
  while (F.size() > 1 && (F.back() == '/' || F.back() == '\\')) F.pop_back();
  return F;
}

}  // namespace orvix::config
