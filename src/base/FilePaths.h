// Where files are: the program's own folder, and the rules by which a
// machine's search folders and output folder (TFolders) place the files it
// reads and writes.
#pragma once
#include <string>

#include "base/Folders.h"

namespace orvix::paths {

// The running program's own name and folder: one per process, set by main
// before anything runs, and the same for every machine the process holds.
inline std::string EXENAME;   // the executable's name up to its first dot
inline std::string EXEPATH;   // the executable's folder, ending with a separator

// Sets EXEPATH and EXENAME from the running program's path.
void SetProgramPath(const std::string& ExeFile);
// A name read from settings or scripts with both / and \ accepted as separators,
// turned into this host's form.
std::string NativeName(const std::string& FN);
// True when FN names a drive or folder before the file name.
bool HasFolderPart(const std::string& FN);
// A relative folder resolved against the program's folder; absolute ones unchanged.
std::string ResolveFolder(const std::string& Folder);
// The input-file lookup rule: FN becomes the first candidate along F's search
// folders that exists (a name differing only in letter case counts), then the
// one in the program's folder; returns whether FN names an existing file.
bool CheckSearchPath(const TFolders& F, std::string& FN);
// The output placement rule: a bare name goes into F's output folder. Only
// resolves the name: the folder is made when a file is written there.
std::string CheckOutputPath(const TFolders& F, const std::string& FN);
// The place to write FN to: CheckOutputPath's, with the output folder made
// when FN goes there. A named folder that is missing is not made.
std::string OutputFilePath(const TFolders& F, const std::string& FN);
// The folder expressed relative to EXEPATH, ending with a separator.
std::string MakeRelPath(const std::string& PN);
// Path with its folder named Bin (any letter case, the one nearest the end)
// replaced by Replacement (either separator); Path unchanged when it has none.
std::string ReplaceBinFolder(const std::string& Path, const std::string& Replacement);
// The file-name part of FN (after the last separator of either kind).
std::string FileNamePart(const std::string& FN);
// FN with the extension of its file-name part replaced by Ext (added when none).
std::string ChangeFileExt(const std::string& FN, const std::string& Ext);

}  // namespace orvix::paths
