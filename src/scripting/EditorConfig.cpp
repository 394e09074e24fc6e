// The script editor's section of the settings file: its open files in tab
// order and the active tab.
#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "base/IniFile.h"
#include "scripting/TextEditor.h"

namespace orvix::editor {

namespace {
constexpr int MaxEditFiles = 99;
std::string FileKey(size_t I) { return "File" + std::to_string(I); }
}  // namespace

void TTextEditor::SaveConfig(TIniFile& Ini) {
  Ini.EraseSection(EditFilesSection);
  for (size_t I = 0; I < Tabs.size(); ++I) Ini.WriteString(EditFilesSection, FileKey(I + 1), Tabs[I].FileName);
  Ini.WriteInteger(EditFilesSection, "Current", ActivePage);
}

void TTextEditor::LoadConfig(TIniFile& Ini) {
  for (int I = 1; I <= MaxEditFiles; ++I) {
    std::string FN = paths::NativeName(Ini.ReadString(EditFilesSection, FileKey(I), ""));
    if (FN.empty()) break;
    if (!ResolveEditFile(DrivenFolders(), FN)) continue;
    try {
      LoadEditFile(FN, false);
    } catch (const EFileError&) {
      // A file that exists but cannot be read is passed over like a missing one.
    }
  }
  SetActivePage(Ini.ReadInteger(EditFilesSection, "Current", 0));
}

}  // namespace orvix::editor
