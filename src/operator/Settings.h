// The emulator's settings: the settings file beside the program, the search
// folders and the output folder (held in orvix::paths), the start-up script,
// every window's place and the trace colours; and the shared file dialogs.
#pragma once
#include <cstdint>
#include <string>

#include "operator/FormRegistry.h"
#include "base/IniFile.h"
#include "tracing/TraceLogState.h"

namespace orvix {
struct TMachine;
}

namespace orvix::config {

// Which file type an open or save dialog offers first, and where it starts:
// scripts in the search folder named ...Scripts, decks in ...Cards, tapes in
// ...Tapes, what the machine wrote (saved decks, pages, traces) in the output
// folder; any file where the last dialog ended. FGSAM offers the filter the
// last dialog ended with; FGDECK every kind of card deck; FGPRN printed pages.
enum TFileGroup : uint8_t { FGANY, FGSAM, FGCRD, FGTAP, FGCBN, FGSCR, FGTRC, FGDECK, FGPRN };
constexpr int FileGroupCount = FGPRN + 1;

inline TIniFile IniFile;
inline std::string IniFileName;
inline std::string StartScript;      // the start-up script's name
inline bool RunStartScript = true;   // the start-up script is enabled
inline int32_t LastFilterIndex = 0;  // the filter the open/save dialog ended with
inline std::string DialogFolder;     // where the open/save dialog starts
inline bool Initialized = false;
// The trace window's colours by category (the file's "Trace Colours").
inline trace::ColorRecd TraceColours[trace::TraceIDCount];

// Reads the settings file (FileName, or the program's own settings file when
// empty), creating it with the defaults when it does not exist, unless
// ReadOnly; the machine M takes the forms of new media from it and the
// windows of registry F their places. Whatever cannot be read is replaced by
// its default and reported to the operator.
void Initialize(TMachine& M, forms::TFormRegistry& F, const std::string& FileName = "", bool ReadOnly = false);
void SetDefaultConfig(TMachine& M, forms::TFormRegistry& F);
void LoadConfigData(TMachine& M, forms::TFormRegistry& F);
// Writes every setting, with M's forms of new media and F's window places,
// into IniFile, and to the disk when ToDisk.
void SaveConfigData(const TMachine& M, forms::TFormRegistry& F, bool ToDisk = true);
// Every window's bounds from the file; a missing value is 0, or with
// KeepMissing the window's present value. A window newer than the file's
// first form (the card punch) that the file does not mention takes its place
// as with no settings file.
void LoadFormData(forms::TFormRegistry& F, bool KeepMissing = false);
void SaveFormData(forms::TFormRegistry& F, bool ToDisk = true);
// The trace colours and their file entries.
void SetDefTraceColours();
void LoadTraceColours();
void SaveTraceColours();
// The start-up script to run, or empty (the operator is told when the
// named script does not exist).
std::string GetStartScript();
// The settings as before Initialize.
void ResetSettings();

// The shared open/save dialog; FN in/out; SM for saving.
bool OpenFileDialog(TFileGroup FG, std::string& FN, bool SM);
// The folder that dialog starts in (ending with a separator).
std::string DialogStartFolder(TFileGroup FG, bool SM);
// An open dialog titled TS starting at FN; FN := the chosen full file name.
bool OpenFileDialog2(const std::string& TS, std::string& FN);
// The folder-choice dialog starting at ID; empty when cancelled.
std::string GetFolder(const std::string& ID);

}  // namespace orvix::config
