/*
 * Moves settings between the INI image in S.IniFile and their users: the machine's folders and
 * media forms, the window registry, the trace colours and, through hooks, the editor. Initialize
 * has to run first, because it names and loads the file that the other routines work on. It takes
 * one of three ways: defaults saved and read back, defaults overlaid with what is left of a
 * damaged file, or a plain load. Saving fills the image in memory, and the file itself is written
 * at UpdateFile. GetStartScript is asked afterwards for the script to run.
 */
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
// Bounds the numbered search-path keys that LoadConfigData tries.
const int MaxSearchPaths = 100;

std::string WithoutTrailingSeparator(std::string S) {
  while (!S.empty() && (S.back() == '/' || S.back() == '\\')) S.pop_back();
  return S;
}

// Tells the operator what could not be read.
void ReportProblems(const TSettings& S, const std::string& What) {
  if (What.empty()) return;
  Host().MessageBox("Settings file \"" + S.IniFileName + "\" could not be read in full; defaults are used for:-" +
                        std::string(1, '\r') + What,
                    "Settings", TMsgButtons::OK, TMsgIcon::Warning);
}

// Is window FI in the settings file's Forms section at all?
bool Mentioned(const TIniFile& IniFile, forms::TFormID FI) {
  // One of the four keys is enough to count as mentioned.
  const std::string N = forms::GetFormName(FI);
  for (const char* Part : {".Top", ".Lft", ".Wid", ".Hgt"})
    if (IniFile.ValueExists(FORMS, N + Part)) return true;
  return false;
}

// The windows after the core plot came after the settings file's first
// form: a file written before them does not mention them.
bool UnknownToTheFile(const TIniFile& IniFile, forms::TFormID FI) {
  // FICOREPLOT is 12, so of the present identifiers this can hold for FIPUNCH (13) alone.
  return FI > forms::FICOREPLOT && !Mentioned(IniFile, FI);
}

// Window FI where it goes with no settings file.
void PlaceAsWithNoFile(forms::TFormRegistry& F, forms::TFormID FI) {
  int SW, SH;
  Host().GetScreenSize(SW, SH);
  forms::SetFormBounds(F, FI, DefaultBounds(F, FI, SW, SH));
}

// Lists at most ten problems, one to a line, and counts the rest: 12 problems give ten lines and
// "and 2 more".
std::string ProblemList(const TIniFile& IniFile) {
  std::string S;
  const auto& P = IniFile.Problems();
  const size_t Shown = P.size() < 10 ? P.size() : 10;
  for (size_t I = 0; I < Shown; ++I) S += P[I] + "\r";
  if (P.size() > Shown) S += "and " + std::to_string(P.size() - Shown) + " more\r";
  return S;
}

}  // namespace

void Initialize(TSettings& S, TMachine& M, forms::TFormRegistry& F, const std::string& FileName, bool ReadOnly) {
  Host().LastDialog.Folder = paths::ReplaceBinFolder(paths::EXEPATH, "Files");
  S.IniFileName = FileName.empty() ? paths::EXEPATH + paths::EXENAME + ".INI" : FileName;
  TIniFile& IniFile = S.IniFile;
  IniFile.SetFileName(S.IniFileName);
  const bool Exists = FileExists(S.IniFileName);
  std::string LoadFailure;
  try {
    IniFile.Load();
  } catch (const std::exception& E) {
    // Drops whatever a failed load left in the image, so that no half-read values are used; the
    // reason is kept for the report at the end.
    IniFile.Clear();
    LoadFailure = std::string(E.what()) + "\r";
  }
  // A file with nothing readable in it starts from the defaults, keeping
  // whatever it does hold; only a missing file is written.
  const bool Unreadable = Exists && !IniFile.SectionExists(OP) &&
                          (!IniFile.Problems().empty() || !LoadFailure.empty());
  if (!Exists) {
    SetDefaultConfig(S, M, F);
    // The defaults are in the file's image in memory before it is written:
    // a file that cannot be written is reported and the emulator starts
    // from them all the same.
    try {
      // A read-only start still fills the image but leaves the disk alone.
      SaveConfigData(S, M, F, !ReadOnly);
    } catch (const std::exception& E) {
      Host().MessageBox("Settings file \"" + S.IniFileName + "\" could not be written (the defaults are used):-\r" +
                            E.what(),
                        "Settings", TMsgButtons::OK, TMsgIcon::Warning);
    }
    LoadConfigData(S, M, F);
  } else if (Unreadable) {
    // Defaults go in first, and the sections that can still be read are laid over them. The
    // Operation section is absent here, so its settings stay at their defaults and are named in
    // the report.
    SetDefaultConfig(S, M, F);
    Hooks().LoadEditorConfig(IniFile);
    // KeepMissing is true, so a window key that is absent leaves the default placement just made.
    LoadFormData(S, F, true);
    LoadTraceColours(S);
    LoadFailure += "search paths, output path and start-up script\r";
  } else {
    LoadConfigData(S, M, F);
  }
  // Comes after the settings are in place, so the operator is told about defaults already in
  // force; with nothing to tell, no box appears.
  ReportProblems(S, LoadFailure + ProblemList(IniFile));
  S.Initialized = true;
}

void SetDefaultConfig(TSettings& S, TMachine& M, forms::TFormRegistry& F) {
  for (int I = 0; I < forms::FormCount; ++I) PlaceAsWithNoFile(F, forms::TFormID(I));
  M.Folders.Search.clear();
  for (const char* P : {"..\\Files", "..\\Files\\Scripts", "..\\Files\\Cards", "..\\Files\\Tapes"})
    M.Folders.Search.push_back(paths::NativeName(P));
  M.Folders.Output = paths::NativeName("..\\Output");
  S.StartScript = "OrvDemo.EC7";
  S.RunStartScript = true;
  M.MediaForms = {};
}

void LoadConfigData(TSettings& S, TMachine& M, forms::TFormRegistry& F) {
  TIniFile& IniFile = S.IniFile;
  M.Folders.Search.clear();
  // The list ends at the first empty or missing number: with SearchPath1, 2 and 4 in the file, two
  // folders are loaded.
  for (int I = 1; I <= MaxSearchPaths; ++I) {
    std::string P = IniFile.ReadString(OP, "SearchPath" + std::to_string(I), "");
    if (P.empty()) break;
    M.Folders.Search.push_back(P);
  }
  M.Folders.Output = WithoutTrailingSeparator(IniFile.ReadString(OP, "OutputPath", ""));
  S.StartScript = IniFile.ReadString(OP, "StartupScript", "");
  S.RunStartScript = IniFile.ReadBool(OP, "RunStartUpScript", true);
  // Case does not matter, and any value other than FRAMED, even a misspelt one, selects P7B.
  M.MediaForms.ScratchTapes = UpperCase(IniFile.ReadString(OP, "ScratchTapeImage", "P7B")) == "FRAMED"
                                  ? chan::TTapeImage::Framed
                                  : chan::TTapeImage::P7B;
  M.MediaForms.MarkedDecks = IniFile.ReadBool(OP, "PunchCardMarks", false);
  Hooks().LoadEditorConfig(S.IniFile);
  LoadFormData(S, F);
  LoadTraceColours(S);
}

void SaveConfigData(TSettings& S, const TMachine& M, forms::TFormRegistry& F, bool ToDisk) {
  TIniFile& IniFile = S.IniFile;
  // Old keys must go before the new ones are written. If the list shrank from four folders to two,
  // SearchPath3 and SearchPath4 would otherwise remain and be loaded next time.
  IniFile.EraseSection(OP);
  S.StartScript = Trim(S.StartScript);
  // The extension is forced, so "Demo" is saved as "Demo.EC7". An empty name is left alone, as it
  // means that there is no start-up script. S itself is changed, not just the file.
  if (!S.StartScript.empty()) S.StartScript = paths::ChangeFileExt(S.StartScript, ".EC7");
  for (size_t I = 0; I < M.Folders.Search.size(); ++I)
    IniFile.WriteString(OP, "SearchPath" + std::to_string(I + 1), paths::NativeName(M.Folders.Search[I]));
  IniFile.WriteString(OP, "OutputPath", paths::NativeName(M.Folders.Output));
  IniFile.WriteString(OP, "StartupScript", paths::NativeName(S.StartScript));
  IniFile.WriteBool(OP, "RunStartUpScript", S.RunStartScript);
  IniFile.WriteString(OP, "ScratchTapeImage", chan::TapeImageName(M.MediaForms.ScratchTapes));
  IniFile.WriteBool(OP, "PunchCardMarks", M.MediaForms.MarkedDecks);
  // Puts the Operation section on disk before the editor's hook runs; the second update below adds
  // the editor, window and colour sections.
  if (ToDisk) IniFile.UpdateFile();
  Hooks().SaveEditorConfig(IniFile);
  SaveFormData(S, F, false);
  SaveTraceColours(S);
  if (ToDisk) IniFile.UpdateFile();
}

void LoadFormData(TSettings& S, forms::TFormRegistry& F, bool KeepMissing) {
  TIniFile& IniFile = S.IniFile;
  for (int I = 0; I < forms::FormCount; ++I) {
    const auto FI = forms::TFormID(I);
    const std::string N = forms::GetFormName(FI);
    // A window the file does not know goes where it would go with no file
    // (rather than to no size at all).
    const bool Unknown = UnknownToTheFile(IniFile, FI);
    // Placed first, because the next line takes these bounds as the fallback for the keys.
    if (Unknown) PlaceAsWithNoFile(F, FI);
    // B holds the value used for each key that is absent: the window's current bounds when
    // KeepMissing is set or the file does not know the window, zeros otherwise. With KeepMissing
    // and just a ".Top" of 20 in the file, the window moves to 20 and keeps its left edge and
    // size.
    forms::TFormBounds B = KeepMissing || Unknown ? forms::GetFormBounds(F, FI) : forms::TFormBounds{};
    B.Top = IniFile.ReadInteger(FORMS, N + ".Top", B.Top);
    B.Left = IniFile.ReadInteger(FORMS, N + ".Lft", B.Left);
    B.Width = IniFile.ReadInteger(FORMS, N + ".Wid", B.Width);
    B.Height = IniFile.ReadInteger(FORMS, N + ".Hgt", B.Height);
    forms::ShowForm(F, FI);
    forms::SetFormBounds(F, FI, B);
    // Each window was shown above to take its bounds; after the loop just the control panel and
    // the console remain visible.
    if (FI != forms::FICONTROL && FI != forms::FICONSOLE) forms::HideForm(F, FI);
  }
}

void SaveFormData(TSettings& S, forms::TFormRegistry& F, bool ToDisk) {
  TIniFile& IniFile = S.IniFile;
  for (int I = 0; I < forms::FormCount; ++I) {
    const auto FI = forms::TFormID(I);
    const std::string N = forms::GetFormName(FI);
    // Asks the live window where it stands, so a move by the operator since the last save is
    // recorded; this refresh is why F is not const.
    const forms::TFormBounds B = forms::GetFormBounds(F, FI);
    IniFile.WriteInteger(FORMS, N + ".Top", B.Top);
    IniFile.WriteInteger(FORMS, N + ".Lft", B.Left);
    IniFile.WriteInteger(FORMS, N + ".Wid", B.Width);
    IniFile.WriteInteger(FORMS, N + ".Hgt", B.Height);
  }
  if (ToDisk) IniFile.UpdateFile();
}

void LoadTraceColours(TSettings& S) {
  for (int I = 0; I < trace::TraceIDCount; ++I) {
    const std::string K = "TI" + std::to_string(I);
    trace::ColorRecd& C = S.TraceColours[static_cast<size_t>(I)];
    // A missing key gives a white background, and the next line black text.
    C.CLBrush = static_cast<uint32_t>(S.IniFile.ReadInteger(COLOURS, K + ".BGd", 0xFFFFFF));
    C.CLFont = static_cast<uint32_t>(S.IniFile.ReadInteger(COLOURS, K + ".Txt", 0));
  }
}

void SaveTraceColours(TSettings& S) {
  for (int I = 0; I < trace::TraceIDCount; ++I) {
    const std::string K = "TI" + std::to_string(I);
    const trace::ColorRecd& C = S.TraceColours[static_cast<size_t>(I)];
    // Stored as a signed number, so a value with the top bit set is written as negative; the cast
    // in LoadTraceColours turns it back into the same bits.
    S.IniFile.WriteInteger(COLOURS, K + ".BGd", static_cast<int32_t>(C.CLBrush));
    S.IniFile.WriteInteger(COLOURS, K + ".Txt", static_cast<int32_t>(C.CLFont));
  }
}

std::string GetStartScript(const TSettings& S, const paths::TFolders& F) {
  if (!S.RunStartScript) return "";
  // The lookup below works on this copy, so the configured name in S stays as it is.
  std::string Script = Trim(S.StartScript);
  if (Script.empty()) return "";
  if (!paths::CheckSearchPath(F, Script)) {
    Host().MessageBox("Startup script not found:-" + std::string(1, '\r') + Script, "Startup",
                      TMsgButtons::OK, TMsgIcon::None);
    // An empty result means that nothing is to be run, whether the script is switched off, unnamed
    // or not found; only the last is reported to the operator.
    return "";
  }
  return Script;
}

}  // namespace orvix::config
