#include "operator/Settings.h"

#include "operator/DefaultLayout.h"

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "base/Hooks.h"
#include "base/Host.h"
#include "base/StrUtils.h"
#include "channels/MediaForms.h"
#include "machine/Machine.h"
#include "tracing/TraceLog.h"

namespace orvix::config {

namespace {

const char* const OP = "Operation";
const char* const FORMS = "Forms";
const char* const COLOURS = "Trace Colours";
const int MaxSearchPaths = 100;

std::string WithoutTrailingSeparator(std::string S) {
  while (!S.empty() && (S.back() == '/' || S.back() == '\\')) S.pop_back();
  return S;
}

// Tells the operator what could not be read.
void ReportProblems(const std::string& What) {
  if (What.empty()) return;
  Host().MessageBox("Settings file \"" + IniFileName + "\" could not be read in full; defaults are used for:-" +
                        std::string(1, '\r') + What,
                    "Settings", TMsgButtons::OK, TMsgIcon::Warning);
}

// Is window FI in the settings file's Forms section at all?
bool Mentioned(forms::TFormID FI) {
  const std::string N = forms::GetFormName(FI);
  for (const char* Part : {".Top", ".Lft", ".Wid", ".Hgt"})
    if (IniFile.ValueExists(FORMS, N + Part)) return true;
  return false;
}

// The windows after the core plot came after the settings file's first
// form: a file written before them does not mention them.
bool UnknownToTheFile(forms::TFormID FI) { return FI > forms::FICOREPLOT && !Mentioned(FI); }

// Window FI where it goes with no settings file.
void PlaceAsWithNoFile(forms::TFormRegistry& F, forms::TFormID FI) {
  int SW, SH;
  Host().GetScreenSize(SW, SH);
  forms::SetFormBounds(F, FI, DefaultBounds(F, FI, SW, SH));
}

std::string ProblemList() {
  std::string S;
  const auto& P = IniFile.Problems();
  const size_t Shown = P.size() < 10 ? P.size() : 10;
  for (size_t I = 0; I < Shown; ++I) S += P[I] + "\r";
  if (P.size() > Shown) S += "and " + std::to_string(P.size() - Shown) + " more\r";
  return S;
}

}  // namespace

void Initialize(TMachine& M, forms::TFormRegistry& F, const std::string& FileName, bool ReadOnly) {
  DialogFolder = paths::ReplaceBinFolder(paths::EXEPATH, "Files");
  IniFileName = FileName.empty() ? paths::EXEPATH + paths::EXENAME + ".INI" : FileName;
  IniFile.SetFileName(IniFileName);
  const bool Exists = FileExists(IniFileName);
  std::string LoadFailure;
  try {
    IniFile.Load();
  } catch (const std::exception& E) {
    IniFile.Clear();
    LoadFailure = std::string(E.what()) + "\r";
  }
  // A file with nothing readable in it starts from the defaults, keeping
  // whatever it does hold; only a missing file is written.
  const bool Unreadable = Exists && !IniFile.SectionExists(OP) &&
                          (!IniFile.Problems().empty() || !LoadFailure.empty());
  if (!Exists) {
    SetDefaultConfig(M, F);
    // The defaults are in the file's image in memory before it is written:
    // a file that cannot be written is reported and the emulator starts
    // from them all the same.
    try {
      SaveConfigData(M, F, !ReadOnly);
    } catch (const std::exception& E) {
      Host().MessageBox("Settings file \"" + IniFileName + "\" could not be written (the defaults are used):-\r" +
                            E.what(),
                        "Settings", TMsgButtons::OK, TMsgIcon::Warning);
    }
    LoadConfigData(M, F);
  } else if (Unreadable) {
    SetDefaultConfig(M, F);
    Hooks().LoadEditorConfig(IniFile);
    LoadFormData(F, true);
    LoadTraceColours();
    LoadFailure += "search paths, output path and start-up script\r";
  } else {
    LoadConfigData(M, F);
  }
  ReportProblems(LoadFailure + ProblemList());
  Initialized = true;
}

void SetDefaultConfig(TMachine& M, forms::TFormRegistry& F) {
  for (int I = 0; I < forms::FormCount; ++I) PlaceAsWithNoFile(F, forms::TFormID(I));
  paths::SearchPaths.clear();
  for (const char* P : {"..\\Files", "..\\Files\\Scripts", "..\\Files\\Cards", "..\\Files\\Tapes"})
    paths::SearchPaths.push_back(paths::NativeName(P));
  paths::OutputPath = paths::NativeName("..\\Output");
  StartScript = "OrvDemo.EC7";
  RunStartScript = true;
  M.MediaForms = {};
}

void LoadConfigData(TMachine& M, forms::TFormRegistry& F) {
  paths::SearchPaths.clear();
  for (int I = 1; I <= MaxSearchPaths; ++I) {
    std::string P = IniFile.ReadString(OP, "SearchPath" + std::to_string(I), "");
    if (P.empty()) break;
    paths::SearchPaths.push_back(P);
  }
  paths::OutputPath = WithoutTrailingSeparator(IniFile.ReadString(OP, "OutputPath", ""));
  StartScript = IniFile.ReadString(OP, "StartupScript", "");
  RunStartScript = IniFile.ReadBool(OP, "RunStartUpScript", true);
  M.MediaForms.ScratchTapes = UpperCase(IniFile.ReadString(OP, "ScratchTapeImage", "P7B")) == "FRAMED"
                                  ? chan::TTapeImage::Framed
                                  : chan::TTapeImage::P7B;
  M.MediaForms.MarkedDecks = IniFile.ReadBool(OP, "PunchCardMarks", false);
  Hooks().LoadEditorConfig(IniFile);
  LoadFormData(F);
  LoadTraceColours();
}

void SaveConfigData(const TMachine& M, forms::TFormRegistry& F, bool ToDisk) {
  IniFile.EraseSection(OP);
  StartScript = Trim(StartScript);
  if (!StartScript.empty()) StartScript = paths::ChangeFileExt(StartScript, ".EC7");
  for (size_t I = 0; I < paths::SearchPaths.size(); ++I)
    IniFile.WriteString(OP, "SearchPath" + std::to_string(I + 1), paths::NativeName(paths::SearchPaths[I]));
  IniFile.WriteString(OP, "OutputPath", paths::NativeName(paths::OutputPath));
  IniFile.WriteString(OP, "StartupScript", paths::NativeName(StartScript));
  IniFile.WriteBool(OP, "RunStartUpScript", RunStartScript);
  IniFile.WriteString(OP, "ScratchTapeImage", chan::TapeImageName(M.MediaForms.ScratchTapes));
  IniFile.WriteBool(OP, "PunchCardMarks", M.MediaForms.MarkedDecks);
  if (ToDisk) IniFile.UpdateFile();
  Hooks().SaveEditorConfig(IniFile);
  SaveFormData(F, false);
  SaveTraceColours();
  if (ToDisk) IniFile.UpdateFile();
}

void LoadFormData(forms::TFormRegistry& F, bool KeepMissing) {
  for (int I = 0; I < forms::FormCount; ++I) {
    const auto FI = forms::TFormID(I);
    const std::string N = forms::GetFormName(FI);
    // A window the file does not know goes where it would go with no file
    // (rather than to no size at all).
    const bool Unknown = UnknownToTheFile(FI);
    if (Unknown) PlaceAsWithNoFile(F, FI);
    forms::TFormBounds B = KeepMissing || Unknown ? forms::GetFormBounds(F, FI) : forms::TFormBounds{};
    B.Top = IniFile.ReadInteger(FORMS, N + ".Top", B.Top);
    B.Left = IniFile.ReadInteger(FORMS, N + ".Lft", B.Left);
    B.Width = IniFile.ReadInteger(FORMS, N + ".Wid", B.Width);
    B.Height = IniFile.ReadInteger(FORMS, N + ".Hgt", B.Height);
    forms::ShowForm(F, FI);
    forms::SetFormBounds(F, FI, B);
    if (FI != forms::FICONTROL && FI != forms::FICONSOLE) forms::HideForm(F, FI);
  }
}

void SaveFormData(forms::TFormRegistry& F, bool ToDisk) {
  for (int I = 0; I < forms::FormCount; ++I) {
    const auto FI = forms::TFormID(I);
    const std::string N = forms::GetFormName(FI);
    const forms::TFormBounds B = forms::GetFormBounds(F, FI);
    IniFile.WriteInteger(FORMS, N + ".Top", B.Top);
    IniFile.WriteInteger(FORMS, N + ".Lft", B.Left);
    IniFile.WriteInteger(FORMS, N + ".Wid", B.Width);
    IniFile.WriteInteger(FORMS, N + ".Hgt", B.Height);
  }
  if (ToDisk) IniFile.UpdateFile();
}

void LoadTraceColours() {
  for (int I = 0; I < trace::TraceIDCount; ++I) {
    const std::string K = "TI" + std::to_string(I);
    TraceColours[I].CLBrush = static_cast<uint32_t>(IniFile.ReadInteger(COLOURS, K + ".BGd", 0xFFFFFF));
    TraceColours[I].CLFont = static_cast<uint32_t>(IniFile.ReadInteger(COLOURS, K + ".Txt", 0));
  }
}

void SaveTraceColours() {
  for (int I = 0; I < trace::TraceIDCount; ++I) {
    const std::string K = "TI" + std::to_string(I);
    IniFile.WriteInteger(COLOURS, K + ".BGd", static_cast<int32_t>(TraceColours[I].CLBrush));
    IniFile.WriteInteger(COLOURS, K + ".Txt", static_cast<int32_t>(TraceColours[I].CLFont));
  }
}

std::string GetStartScript() {
  if (!RunStartScript) return "";
  std::string S = Trim(StartScript);
  if (S.empty()) return "";
  if (!paths::CheckSearchPath(S)) {
    Host().MessageBox("Startup script not found:-" + std::string(1, '\r') + S, "Startup",
                      TMsgButtons::OK, TMsgIcon::None);
    return "";
  }
  return S;
}

void ResetSettings() {
  IniFile = TIniFile();
  IniFileName.clear();
  StartScript.clear();
  RunStartScript = true;
  LastFilterIndex = 0;
  DialogFolder.clear();
  SetDefTraceColours();
  Initialized = false;
}

void SetDefTraceColours() {
  for (auto& C : TraceColours) C = trace::ColorRecd{};
}

}  // namespace orvix::config
