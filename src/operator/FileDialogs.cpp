// The shared file dialogs, through the host.
#include "base/FilePaths.h"
#include "base/Host.h"
#include "operator/Settings.h"
#include "base/StrUtils.h"

namespace orvix::config {

namespace {

const char* const FilterList =
    "Any file (*.*) (*.*);;"
    "ASCII text card files (*.CRD,*.JOB) (*.CRD *.JOB);;"
    "Binary and BCD tape files (*.BIN,*.BCD) (*.BIN *.BCD);;"
    "Column Binary card files (*.CBN) (*.CBN);;"
    "Orvix Script Language files (*.EC7) (*.EC7);;"
    "Orvix Trace files (*.TRC) (*.TRC)";

std::string FolderPart(const std::string& FN) {
  return FN.substr(0, FN.size() - paths::FileNamePart(FN).size());
}

}  // namespace

bool OpenFileDialog(TFileGroup FG, std::string& FN, bool SM) {
  TFileDialogRequest R;
  R.Title = SM ? "Save file as" : "Open file";
  R.Folder = DialogFolder;
  R.FileName = FN;
  R.Filters = FilterList;
  R.FilterIndex = FG == FGSAM ? LastFilterIndex : FG;
  R.Save = SM;
  R.DefaultExt = ".BIN";
  const bool OK = Host().FileDialog(R);
  if (OK) {
    FN = R.FileName;
    DialogFolder = FolderPart(FN);
    if (SameText(paths::NativeName(DialogFolder), paths::NativeName(paths::EXEPATH)))
      FN = paths::FileNamePart(FN);
  }
  LastFilterIndex = R.FilterIndex;
  return OK;
}

bool OpenFileDialog2(const std::string& TS, std::string& FN) {
  TFileDialogRequest R;
  R.Title = TS;
  R.Folder = FolderPart(FN);
  R.FileName = paths::FileNamePart(FN);
  R.Filters = "Any file (*.*) (*.*)";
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
