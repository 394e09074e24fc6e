// The emulator's settings: the settings file beside the program, the search
// folders and the output folder and the forms of new media (held by the
// machine they are read into), the start-up script, every window's place and
// the trace colours; and the shared file dialogs.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "operator/FormRegistry.h"
#include "base/Folders.h"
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

// The trace window's colours by category (the file's "Trace Colours").
using TTraceColours = std::array<trace::ColorRecd, trace::TraceIDCount>;

// What the session keeps of the settings file besides what it gives the
// machine: the file itself, the start-up script and the trace colours. A
// fresh one is as before the file is read.
struct TSettings {
  TIniFile IniFile;
  std::string IniFileName;
  std::string StartScript;     // the start-up script's name
  bool RunStartScript = true;  // the start-up script is enabled
  bool Initialized = false;    // the file has been read
  TTraceColours TraceColours{};
};

// Reads the settings file (FileName, or the program's own settings file when
// empty) into S, creating it with the defaults when it does not exist, unless
// ReadOnly; the machine M takes its folders and the forms of new media from
// it and the windows of registry F their places. Whatever cannot be read is
// replaced by its default and reported to the operator.
void Initialize(TSettings& S, TMachine& M, forms::TFormRegistry& F, const std::string& FileName = "",
                bool ReadOnly = false);
void SetDefaultConfig(TSettings& S, TMachine& M, forms::TFormRegistry& F);
void LoadConfigData(TSettings& S, TMachine& M, forms::TFormRegistry& F);
// Writes every setting of S, with M's folders and forms of new media and F's
// window places, into S's file image, and to the disk when ToDisk.
void SaveConfigData(TSettings& S, const TMachine& M, forms::TFormRegistry& F, bool ToDisk = true);
// Every window's bounds from the file; a missing value is 0, or with
// KeepMissing the window's present value. A window newer than the file's
// first form (the card punch) that the file does not mention takes its place
// as with no settings file.
void LoadFormData(TSettings& S, forms::TFormRegistry& F, bool KeepMissing = false);
void SaveFormData(TSettings& S, forms::TFormRegistry& F, bool ToDisk = true);
// The trace colours and their file entries.
void LoadTraceColours(TSettings& S);
void SaveTraceColours(TSettings& S);
// The start-up script of S to run, found along the search folders of F, or
// empty (the operator is told when the named script does not exist).
std::string GetStartScript(const TSettings& S, const paths::TFolders& F);

// The shared open/save dialog; FN in/out; SM for saving. It starts in one of
// the folders F (see TFileGroup).
bool OpenFileDialog(const paths::TFolders& F, TFileGroup FG, std::string& FN, bool SM);
// The folder that dialog starts in (ending with a separator).
std::string DialogStartFolder(const paths::TFolders& F, TFileGroup FG, bool SM);
// An open dialog titled TS starting at FN; FN := the chosen full file name.
bool OpenFileDialog2(const std::string& TS, std::string& FN);
// The folder-choice dialog starting at ID; empty when cancelled.
std::string GetFolder(const std::string& ID);

}  // namespace orvix::config
